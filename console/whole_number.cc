/*
 * Reads decimal digits after optional leading spaces as a number, and gives no value for other
 * text.
 */
#include "console/whole_number.h"

std::optional<long> ParseWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Empty text or spaces alone are no number, not 0.
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    // This refuses signs and trailing spaces too: "12 " gives nothing.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 999999999L) return std::nullopt;
  }
  return value;
}
