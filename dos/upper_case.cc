#include "dos/upper_case.h"

#include <algorithm>
#include <cstring>

namespace zorb {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

bool HoldsUpperCase(std::string_view text, std::string_view upper) {
  if (upper.empty()) return true;
  // Candidates are found by the first character in either case (memchr runs
  // far faster than a loop over every byte), then compared in full.
  const char first = upper[0];
  const char small = (first >= 'A' && first <= 'Z') ? static_cast<char>(first - 'A' + 'a') : first;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); static_cast<std::size_t>(end - at) >= upper.size();) {
    const std::size_t rest = static_cast<std::size_t>(end - at);
    const char* big = static_cast<const char*>(std::memchr(at, first, rest));
    const char* little =
        small == first ? nullptr : static_cast<const char*>(std::memchr(at, small, rest));
    const char* found = !big ? little : !little ? big : std::min(big, little);
    if (!found || static_cast<std::size_t>(end - found) < upper.size()) return false;
    std::size_t i = 1;
    while (i < upper.size() && UpperCase(found[i]) == upper[i]) ++i;
    if (i == upper.size()) return true;
    at = found + 1;
  }
  return false;
}

}  // namespace zorb
