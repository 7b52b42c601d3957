/*
 * Converts text between code page 437 and UTF-8. Bytes below 127 are taken as their own code
 * points and the rest go through kHigh, which the way back searches in reverse. Both conversions
 * to UTF-8 build their output with AppendUtf8; the one for showing text also replaces most control
 * bytes with the glyphs in kLow. The way back drops whatever has no byte in the code page.
 */
#include "dos/cp437.h"

namespace zorb {

namespace {

// Bytes 127 to 255.
const uint16_t kHigh[129] = {
    0x2302,                                                          // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// The glyphs a PC screen shows for bytes 0 to 31.
const uint16_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
};

}  // namespace

// The table starts at 127, so byte 176 reads kHigh[49], U+2591.
uint32_t Cp437CodePoint(unsigned char byte) { return byte < 127 ? byte : kHigh[byte - 127]; }

// Returns -1 when no byte matches. That includes code point 127, whose byte stands for U+2302
// here, and the glyphs in kLow, which are not searched.
int Cp437FromCodePoint(uint32_t codePoint) {
  if (codePoint < 127) return static_cast<int>(codePoint);
  for (int i = 0; i < 129; ++i)
    if (kHigh[i] == codePoint) return 127 + i;
  return -1;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, Cp437CodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // Unsigned, because a plain char may be negative and would then pass the test for a one-byte
    // character.
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80                   ? 1
                 : lead >= 0xF0 && lead < 0xF8 ? 4
                 : lead >= 0xE0                ? 3
                 : lead >= 0xC0                ? 2
                                               : 0;
    if (length == 0) {  // a stray continuation byte
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    size_t j = 1;
    for (; j < static_cast<size_t>(length) && i + j < text.size(); ++j) {
      unsigned char next = static_cast<unsigned char>(text[i + j]);
      // The byte that breaks a sequence is not consumed, so it is read afresh as a lead: C3 41
      // loses the C3 but keeps the "A".
      if ((next & 0xC0) != 0x80) break;
      // Each continuation byte adds six bits: C3 BC gives 3, then 3 * 64 + 0x3C = 0xFC, which is
      // byte 129.
      cp = (cp << 6) | (next & 0x3F);
    }
    // An over-long form of a character below 128 is no character.
    if (j == static_cast<size_t>(length) && (length == 1 || cp >= 0x80)) {
      int byte = Cp437FromCodePoint(cp);
      if (byte >= 0) out += static_cast<char>(byte);
    }
    // `j` is at least 1, so the loop moves on even after a broken sequence.
    i += j;
  }
  return out;
}

std::string Cp437ToUtf8Shown(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    // Bell, backspace, tab, LF and CR keep their effect. Other control bytes become glyphs, so ESC
    // (27) shows as a left arrow, U+2190, and starts no escape sequence.
    bool acts = byte == 7 || byte == 8 || byte == 9 || byte == 10 || byte == 13;
    AppendUtf8(out, byte < 32 && !acts ? kLow[byte] : Cp437CodePoint(byte));
  }
  return out;
}

// Picks the shortest form for the code point: U+2591 becomes E2 96 91. The tables hold 16-bit
// values, so the conversions above need three bytes at most.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace zorb
