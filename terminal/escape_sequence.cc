/*
 * Builds each CSI number digit by digit in the vector's last element.
 */
#include "terminal/escape_sequence.h"

namespace zorb {

constexpr int kLargestParameter = 9999;

std::vector<int> CsiParameters(std::string_view params) {
  std::vector<int> values(1, 0);
  for (char c : params) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& value = values.back();
      value = value * 10 + (c - '0');
      // Capping after each digit keeps the next product at 99999 or less.
      if (value > kLargestParameter) value = kLargestParameter;
    }
  }
  return values;
}

}  // namespace zorb
