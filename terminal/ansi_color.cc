/*
 * Builds colour sequences that send bold and blinking again only when needed.
 */
#include "terminal/ansi_color.h"

namespace zorb {

int AnsiColorNumber(int pcColor) {
  static const int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The mask keeps bright and blinking colours inside the table: 12 becomes 4, which gives 1.
  return kAnsiOfPc[pcColor & 7];
}

std::string AnsiColorChange(int current, int next, int background) {
  if (next == current || next < 0 || next > 31) return "";
  bool bold = (next & 8) != 0, blink = next >= 16;
  bool wasBold = current >= 0 && (current & 8) != 0, wasBlink = current >= 16;
  std::string codes;
  auto add = [&](const std::string& code) {
    if (!codes.empty()) codes += ';';
    codes += code;
  };
  // Code 0 clears everything, so what is still wanted follows it: 31 to 15 on background 1 gives
  // 0;44;1;37.
  bool reset = (wasBold && !bold) || (wasBlink && !blink);
  if (reset) {
    add("0");
    if ((background & 7) != 0) add(std::to_string(40 + AnsiColorNumber(background)));
  }
  if (bold && (reset || !wasBold)) add("1");
  if (blink && (reset || !wasBlink)) add("5");
  add(std::to_string(30 + AnsiColorNumber(next)));
  return "\x1b[" + codes + "m";
}

}  // namespace zorb
