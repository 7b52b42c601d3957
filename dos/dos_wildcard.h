#pragma once
// DOS's directory-search match: names are 8.3 (a name part of 1 to 8
// characters, at most one dot, an extension of up to 3), compared without
// regard to case. In the pattern "?" matches any one character or none at
// the end of a part, and "*" the rest of its part: it never crosses the dot.
// A name DOS could not hold is never matched. Pure.
#include <string_view>

namespace zorb {

// True when `name` (a bare file name) matches `pattern` (a bare pattern).
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace zorb
