#pragma once
// Code page 437, the PC's character set, against UTF-8 for the local
// terminal. Pure conversions; no I/O.
#include <cstdint>
#include <string>
#include <string_view>

namespace zorb {

// The Unicode code point of a CP437 byte: bytes 0-126 are taken as they are
// (control characters stay controls), 127-255 as their PC glyphs.
uint32_t Cp437CodePoint(unsigned char byte);

// The CP437 byte for a code point, or -1 when code page 437 has none.
int Cp437FromCodePoint(uint32_t codePoint);

// CP437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

// CP437 bytes as UTF-8 for a screen: as Cp437ToUtf8, but every control byte
// other than bell, backspace, tab, line feed and carriage return becomes the
// glyph a PC shows for it (ESC the left arrow). Text from outside (a player's
// name, a module's display line) can so never drive the terminal.
std::string Cp437ToUtf8Shown(std::string_view bytes);

// UTF-8 text as CP437 bytes; characters CP437 lacks and malformed bytes are
// dropped.
std::string Utf8ToCp437(std::string_view text);

// Appends the UTF-8 form of one code point (up to U+10FFFF) to `out`.
void AppendUtf8(std::string& out, uint32_t codePoint);

}  // namespace zorb
