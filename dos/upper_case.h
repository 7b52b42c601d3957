#pragma once
// DOS names and keywords compare without regard to case, in plain ASCII.
#include <string>
#include <string_view>

namespace zorb {

// A copy with a-z turned into A-Z and nothing else changed.
std::string UpperCase(std::string_view text);

// The one character as UpperCase turns it.
char UpperCase(char c);

// True when the upper-case copy of `text` holds `upper` (given in capitals),
// found without making the copy.
bool HoldsUpperCase(std::string_view text, std::string_view upper);

}  // namespace zorb
