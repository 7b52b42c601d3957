#include "terminal/console_attribute.h"

#include "terminal/ansi_color.h"

uint16_t ConsoleAttribute(int pcColor, uint16_t current) {
  if (pcColor < 0 || pcColor > 31) return current;
  return static_cast<uint16_t>((current & 0xFFF0) | (pcColor & 0x0F));
}

uint16_t ConsoleAttributeAfterSgr(uint16_t current, std::string_view params) {
  int fore = current & 0x0F;
  int back = (current >> 4) & 0x0F;
  size_t at = 0;
  do {
    size_t end = params.find(';', at);
    std::string_view word = params.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? params.size() + 1 : end + 1;
    int n = 0;
    for (char c : word) n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : n;
    if (n == 0) {
      fore = 7;
      back = 0;
    } else if (n == 1) {
      fore |= 8;
    } else if (n == 22) {
      fore &= 7;
    } else if (n == 7) {
      int formerFore = fore;
      fore = back & 7;
      back = formerFore & 7;
    } else if (n >= 30 && n <= 37) {
      fore = (fore & 8) | AnsiColorNumber(n - 30);
    } else if (n == 39) {
      fore = (fore & 8) | 7;
    } else if (n >= 40 && n <= 47) {
      back = AnsiColorNumber(n - 40);
    } else if (n == 49) {
      back = 0;
    }
  } while (at <= params.size());
  return static_cast<uint16_t>((current & 0xFF00) | (back << 4) | fore);
}
