/*
 * Reads numbers leniently from the start of a text: what follows the digits is ignored and values
 * too large are clamped instead of wrapping. Decimal goes through ReadDecimal, hexadecimal through
 * the local LeadingNumber, and PortNumber chains the trimming, reading and range helpers.
 */
#include "doorkit/number_text.h"

#include <climits>

#include "dos/decimal_number.h"

namespace zorb {

namespace {

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal numbers (decimal ones are read by ReadDecimal).
std::optional<long> LeadingNumber(std::string_view text, int base) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t first = i;
  long value = 0;
  bool clamped = false;
  for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i) {
    int d = DigitValue(text[i], base);
    // Tested before multiplying, so the sum cannot overflow. Once clamped, the remaining digits
    // are still consumed but no longer change the value.
    if (value > (LONG_MAX - d) / base) clamped = true;
    if (!clamped) value = value * base + d;
  }
  if (i == first) return std::nullopt;
  if (clamped) value = LONG_MAX;
  // "-1Fh" gives 31, then -31; the clamped maximum can be negated without overflow.
  return negative ? -value : value;
}

}  // namespace

long Saturate(long value, FieldRange range) {
  return value < range.low ? range.low : value > range.high ? range.high : value;
}

std::optional<long> LeadingInteger(std::string_view text) {
  return ReadDecimal(text, {.sign = true, .digitsEnd = false});
}

long LeadingIntegerOr0(std::string_view text) { return LeadingInteger(text).value_or(0); }

std::optional<long> LeadingHex(std::string_view text) { return LeadingNumber(text, 16); }

std::string_view TrimFieldEnd(std::string_view text) {
  while (!text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\0'))
    text.remove_suffix(1);
  return text;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Line ends and spaces go first so that the prefix test sees the first letter. "COM2:" becomes
// "2:" and gives 2, "com300" is held to 255, and a text without digits gives 0.
int PortNumber(std::string_view text) {
  text = TrimSpaces(TrimFieldEnd(text));
  if (text.size() >= 3 && (text[0] == 'C' || text[0] == 'c') &&
      (text[1] == 'O' || text[1] == 'o') && (text[2] == 'M' || text[2] == 'm'))
    text.remove_prefix(3);
  return static_cast<int>(Saturate(LeadingIntegerOr0(text), kByteRange));
}

}  // namespace zorb
