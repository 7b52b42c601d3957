#pragma once
// The colour state of a door screen and the ANSI SGR bytes that change it.
#include <string>
#include <string_view>

namespace zorb {

// What the screen draws new text in: PC foreground 0-15 (8-15 bold), the
// blink attribute and PC background 0-7.
struct DoorAttr {
  int fore = 7;
  bool blink = false;
  int back = 0;
};

// The PC colour number 0-31 of the attribute (16-31 blinking).
int PcColorOf(const DoorAttr& attr);

// The SGR sequence that turns `attr` into PC colour `pcColor` and updates
// `attr`: empty for the current colour or a number outside 0-31. Dropping
// bold or blink resets first (0) and sends a non-black background again.
std::string SgrForColor(DoorAttr& attr, int pcColor);

// The SGR sequence that sets foreground and background from scratch.
std::string SgrAbsolute(int fore, int back);

// The one rule of what an SGR parameter does to the colours, for the door's
// screens and the Windows console alike: 0 light grey on black, 1 and 22
// bright on and off, 5 or 6 and 25 blinking on and off, 30-37 and 40-47 the
// colours, 39 and 49 their defaults. False, and `attr` unchanged, for any
// other parameter (a screen that knows more, as 7 reverse video on the
// console, applies it itself).
bool ApplySgrParameter(DoorAttr& attr, int parameter);

// Applies the parameters of an SGR sequence found in text ("1;33", "" = 0)
// to `attr`, so the current colour follows what the screen shows.
void ApplySgrParameters(DoorAttr& attr, std::string_view params);

}  // namespace zorb
