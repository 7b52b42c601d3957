/*
 * Case-sensitive substring checks for captured text.
 */
#include "tests/support/text_search.h"

namespace zorb {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // Moving on by one character finds "aa" twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace zorb
