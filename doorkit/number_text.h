#pragma once
// Numbers inside the texts of control and drop files.
#include <optional>
#include <string_view>

namespace zorb {

// The leading decimal integer of `text` (spaces before it and an optional
// sign allowed; whatever follows the digits ignored); none when there are no
// digits. Values beyond the range of long are clamped.
std::optional<long> LeadingInteger(std::string_view text);

// The range of a number field in a control or drop file.
struct FieldRange {
  long low;
  long high;
};
constexpr FieldRange kSigned16Range{-32768, 32767};  // minutes, the graphics mode
constexpr FieldRange kByteRange{0, 255};             // port numbers, colours, interrupt lines
constexpr FieldRange kWordRange{0, 0xFFFF};          // I/O addresses
constexpr FieldRange kSpeedRange{
    0, 2147483647L};  // bits per second: a long holds 32 bits on every host

// `value` held within `range`: a number beyond its field counts as the
// field's end and never wraps round.
long Saturate(long value, FieldRange range);

// As LeadingInteger, 0 when there is none.
long LeadingIntegerOr0(std::string_view text);

// The leading hexadecimal number of `text`; none when there is none.
std::optional<long> LeadingHex(std::string_view text);

// `text` less trailing CR, LF, spaces and NULs.
std::string_view TrimFieldEnd(std::string_view text);

// `text` less leading and trailing spaces.
std::string_view TrimSpaces(std::string_view text);

// The port number of a text such as "COM2:", "COM0" or "2"; 0 when none,
// held to 0 to 255.
int PortNumber(std::string_view text);

}  // namespace zorb
