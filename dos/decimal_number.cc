/*
 * Reads a number in one pass: blanks, sign, digits; the rule then settles trailing text and a
 * value above the limit.
 */
#include "dos/decimal_number.h"

namespace zorb {

std::optional<long> ReadDecimal(std::string_view text, const DecimalRule& rule) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (rule.sign && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t first = i;
  long value = 0;
  bool over = false;  // the digits so far are above the limit
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (rule.reduction == Reduction::kModulo256) {
      // Reduced at each digit, so no length of input overflows: 259 goes 2, 25, then 259 % 256 =
      // 3.
      value = (value * 10 + digit) % 256;
    } else if (const long room = rule.limit - digit; !over && room >= 0 && value <= room / 10) {
      value = value * 10 + digit;
    } else {
      // Later digits are still passed over, so the end check sees what follows the number. With
      // limit 10, "12" lands here at the 2: room is 8, and 1 > 8 / 10.
      over = true;
    }
  }
  if (i == first) return std::nullopt;
  if (rule.digitsEnd && i != text.size()) return std::nullopt;
  if (over) {
    if (rule.reduction == Reduction::kReject) return std::nullopt;
    value = rule.limit;
  }
  return negative ? -value : value;
}

bool IsPlainDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace zorb
