/*
 * Turns terminal output into text that tests can compare, with colours and escape sequences as
 * visible marks. One pass keeps the current SGR state and writes a {number} mark only when a
 * character's colour differs from the last one shown, starting from 7.
 */
#include "tests/support/colour_marked.h"

#include "terminal/ansi_color.h"

namespace zorb {

std::string ColourMarked(const std::string& bytes) {
  int sgrFore = 7;
  bool bold = false;
  bool blink = false;
  int shown = 7;
  std::string marked;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
      const std::string params = bytes.substr(i + 2, end - i - 2);
      // A sequence cut off by the end of the input gets '?' as its final byte.
      const char final = end < bytes.size() ? bytes[end] : '?';
      if (final == 'm') {
        size_t pos = 0;
        do {
          const size_t next = params.find(';', pos);
          const std::string p = params.substr(pos, next == std::string::npos ? next : next - pos);
          // An empty parameter counts as 0, so "ESC[m" resets like "ESC[0m".
          const int n = p.empty() ? 0 : std::stoi(p);
          if (n == 0) {
            sgrFore = 7;
            bold = false;
            blink = false;
          } else if (n == 1) {
            bold = true;
          } else if (n == 5) {
            blink = true;
          } else if (n >= 30 && n <= 37) {
            sgrFore = n - 30;
          }
          pos = next == std::string::npos ? next : next + 1;
        } while (pos != std::string::npos);
      } else if (params == "2" && final == 'J' && bytes.compare(end + 1, 3, "\x1b[H") == 0) {
        marked += "<CLS>";
        // Skips the three bytes of the cursor-home sequence, which is part of the <CLS> mark.
        end += 3;
      } else {
        marked += "<ESC[" + params + final + ">";
      }
      i = end;
      continue;
    }
    // Line ends get no mark, so a pending colour change appears before the next other character.
    if (c != '\r' && c != '\n') {
      const int colour = AnsiColorNumber(sgrFore) + (bold ? 8 : 0) + (blink ? 16 : 0);
      if (colour != shown) marked += "{" + std::to_string(colour) + "}";
      shown = colour;
    }
    marked += c;
  }
  return marked;
}

}  // namespace zorb
