#pragma once
// PC text colours as ANSI (ECMA-48 SGR) sequences: the one mapping used on
// the local terminal and on the player's line. Pure.
#include <string>

namespace zorb {

// The sequence that changes the colour from PC colour `current` to `next`
// (0-31, 16-31 blinking) over a PC background `background` (0-7). Colours 0-7
// map to SGR 30, 34, 32, 36, 31, 35, 33, 37; 8-15 are the same with bold (1).
// A change that drops bold or blinking resets the attributes first (0) and
// sends the background again when it is not black. "" when `next` equals
// `current` or is above 31.
std::string AnsiColorChange(int current, int next, int background);

// The ANSI colour number (0-7: black, red, green, yellow, blue, magenta,
// cyan, white; SGR 30-37 and 40-47) of PC colour `pcColor` (0-7: black,
// blue, green, cyan, red, magenta, brown, light grey; the bits above are
// ignored). The two orders differ only in blue and red changing places, so
// the same mapping takes an ANSI number back to its PC colour.
int AnsiColorNumber(int pcColor);

}  // namespace zorb
