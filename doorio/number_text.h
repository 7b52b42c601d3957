#pragma once
// Numbers inside the texts of control and drop files.
#include <optional>
#include <string_view>

// The leading decimal integer of `text` (spaces before it and an optional
// sign allowed; whatever follows the digits ignored); none when there are no
// digits. Values beyond the range of long are clamped.
std::optional<long> LeadingInteger(std::string_view text);

// As LeadingInteger, 0 when there is none.
long LeadingIntegerOr0(std::string_view text);

// The leading hexadecimal number of `text`; none when there is none.
std::optional<long> LeadingHex(std::string_view text);

// `text` less trailing CR, LF, spaces and NULs.
std::string_view TrimFieldEnd(std::string_view text);

// `text` less leading and trailing spaces.
std::string_view TrimSpaces(std::string_view text);

// The port number of a text such as "COM2:", "COM0" or "2"; 0 when none.
int PortNumber(std::string_view text);
