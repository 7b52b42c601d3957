#pragma once
// PC text colours as Windows console attributes, for a console that takes no
// VT sequences. Pure, so it is tested on every host.
#include <cstdint>
#include <string_view>

namespace zorb {

// The attribute that shows PC colour `pcColor` (0-31; 16-31 blinking, which a
// console cannot show, so they show as 0-15) over the background of
// `current`. The PC colour bits (1 blue, 2 green, 4 red, 8 bright) are the
// console's foreground bits. A colour above 31 leaves `current` as it is.
uint16_t ConsoleAttribute(int pcColor, uint16_t current);

// The attribute after an SGR sequence's parameters `params` ("1;33", "" is
// 0) over `current`: 0 light grey on black, 1 and 22 bright on and off, 7
// reverse video, 30-37 and 40-47 the colours (39 and 49 their defaults).
// Blinking, which a console cannot show, is left out.
uint16_t ConsoleAttributeAfterSgr(uint16_t current, std::string_view params);

}  // namespace zorb
