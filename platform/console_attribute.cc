/*
 * Replaces only the low four foreground bits: colour 20 over 0x17 gives 0x14, the background kept.
 */
#include "platform/console_attribute.h"

uint16_t ConsoleAttribute(int pcColor, uint16_t current) {
  if (pcColor < 0 || pcColor > 31) return current;
  return static_cast<uint16_t>((current & 0xFFF0) | (pcColor & 0x0F));
}
