#include "dos/dos_wildcard.h"

#include <array>

namespace zorb {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A name or pattern as DOS held it: 8 characters of name, 3 of extension,
// blank-filled ("*" in a pattern becomes "?" to the end of its part).
using Fields = std::array<char, 11>;

void FillPart(std::string_view part, char* field, size_t width) {
  size_t i = 0;
  for (; i < width && i < part.size(); ++i) {
    if (part[i] == '*') {
      for (; i < width; ++i) field[i] = '?';
      return;
    }
    field[i] = Upper(part[i]);
  }
  for (; i < width; ++i) field[i] = ' ';
}

// A pattern's parts longer than their field are cut, as DOS cut them.
Fields PatternFields(std::string_view pattern) {
  Fields fields;
  size_t dot = pattern.find('.');
  FillPart(pattern.substr(0, dot), fields.data(), 8);
  FillPart(dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1),
           fields.data() + 8, 3);
  return fields;
}

// False for a name DOS could not hold.
bool NameFields(std::string_view name, Fields& fields) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string_view::npos) return false;
  // Blanks, control characters and the characters DOS reserves never stood
  // in a DOS name (the dot only as the one separator).
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
    if (std::string_view("\"*+,/:;<=>?[\\]|").find(c) != std::string_view::npos) return false;
  }
  FillPart(base, fields.data(), 8);
  FillPart(ext, fields.data() + 8, 3);
  return true;
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  Fields want = PatternFields(pattern);
  Fields have;
  if (!NameFields(name, have)) return false;
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != '?' && want[i] != have[i]) return false;
  return true;
}

}  // namespace zorb
