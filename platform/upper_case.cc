/*
 * Upper-cases ASCII letters byte by byte, so bytes above 127 pass unchanged.
 */
#include "platform/upper_case.h"

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}
