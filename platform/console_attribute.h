#pragma once
// PC text colours as Windows console attributes, for a console that takes no
// VT sequences. Pure, so it is tested on every host.
#include <cstdint>

// The attribute that shows PC colour `pcColor` (0-31; 16-31 blinking, which a
// console cannot show, so they show as 0-15) over the background of
// `current`. The PC colour bits (1 blue, 2 green, 4 red, 8 bright) are the
// console's foreground bits. A colour above 31 leaves `current` as it is.
uint16_t ConsoleAttribute(int pcColor, uint16_t current);
