#pragma once
// Numbers as the sysop types them at the console's prompts.
#include <optional>
#include <string_view>

namespace zorb {

// The value of a typed whole decimal number: leading blanks allowed, then at
// least one digit and nothing after the digits. Empty for anything else, and
// for a number too large to be any answer ZORB asks for (above 999999999).
std::optional<long> ParseWholeNumber(std::string_view text);

}  // namespace zorb
