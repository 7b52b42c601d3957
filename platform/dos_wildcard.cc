/*
 * Decides whether a name fits the 8.3 form and whether a pattern matches it. Both public functions
 * cut their text at the last dot, and matching checks the name first, so a pattern only ever meets
 * parts within the limits. The pattern itself is not checked.
 */
#include "platform/dos_wildcard.h"

namespace {

constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool DosCharacter(char c) {
  // The cast keeps bytes from 0x80 up, negative where char is signed, from passing for control
  // characters.
  if (static_cast<unsigned char>(c) <= ' ') return false;
  for (char reserved : std::string_view("\"*+,./:;<=>?[\\]|"))
    if (c == reserved) return false;
  return true;
}

bool AllDosCharacters(std::string_view part) {
  for (char c : part)
    if (!DosCharacter(c)) return false;
  return true;
}

// Splits at the last dot: the name part and the extension ("" without a dot).
void Split(std::string_view text, std::string_view& name, std::string_view& extension) {
  const size_t dot = text.rfind('.');
  name = dot == std::string_view::npos ? text : text.substr(0, dot);
  extension = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
}

// "*" any run, "?" exactly one character, the rest case-blind.
bool PartMatches(std::string_view pattern, std::string_view part) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < part.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(part[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Back to the last star, which now takes one more character: "zo*b" against "zorbb" first
      // gives the star "r", then "rb", so that the final "b" fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool IsDosName(std::string_view name) {
  std::string_view base, extension;
  Split(name, base, extension);
  // Split gives "NAME" and "NAME." the same empty extension; only this tells them apart.
  const bool hasDot = name.find('.') != std::string_view::npos;
  return !base.empty() && base.size() <= kNameLength && extension.size() <= kExtensionLength &&
         (!hasDot || !extension.empty()) && AllDosCharacters(base) && AllDosCharacters(extension);
}

bool MatchesDosWildcard(std::string_view pattern, std::string_view name) {
  if (!IsDosName(name)) return false;
  std::string_view patternBase, patternExtension, base, extension;
  Split(pattern, patternBase, patternExtension);
  Split(name, base, extension);
  return PartMatches(patternBase, base) && PartMatches(patternExtension, extension);
}
