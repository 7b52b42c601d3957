/*
 * Replaces only the colour bits of a console attribute, the low four for a PC colour or the low
 * eight after SGR parameters applied in order.
 */
#include "terminal/console_attribute.h"

#include "terminal/escape_sequence.h"
#include "terminal/sgr_color.h"

namespace zorb {

uint16_t ConsoleAttribute(int pcColor, uint16_t current) {
  if (pcColor < 0 || pcColor > 31) return current;
  return static_cast<uint16_t>((current & 0xFFF0) | (pcColor & 0x0F));
}

uint16_t ConsoleAttributeAfterSgr(uint16_t current, std::string_view params) {
  // The console has no blinking: the attribute's blink is never shown.
  DoorAttr attr{current & 0x0F, false, (current >> 4) & 0x0F};
  for (int p : CsiParameters(params)) {
    if (p == 7) {  // reverse video
      // Both sides lose their bright bit in the swap: 0x1E becomes 0x61, not 0xE1.
      const int formerFore = attr.fore;
      attr.fore = attr.back & 7;
      attr.back = formerFore & 7;
    } else {
      ApplySgrParameter(attr, p);
    }
  }
  return static_cast<uint16_t>((current & 0xFF00) | (attr.back << 4) | attr.fore);
}

}  // namespace zorb
