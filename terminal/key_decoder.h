#pragma once
// Turns the bytes a terminal sends for keys into PC keys: function and
// cursor keys (escape sequences) become 0 followed by the PC scan code,
// typed UTF-8 characters that code page 437 has become their byte, the
// terminal's Backspace (127) becomes 8, a NUL (Ctrl-Space) gives no key. Pure: the caller reads the
// bytes and tells the decoder when about 50 ms passed without one.
#include <cstdint>
#include <string>
#include <vector>

// Where the decoder stands between bytes. A sequence may arrive split over
// several reads.
struct KeyDecoder {
  enum class State { Ground, Escape, Csi, Ss3, Utf8 } state = State::Ground;
  std::string sequence;  // bytes after ESC (or of a UTF-8 character) so far
  int utf8Left = 0;      // continuation bytes still expected
  uint32_t codePoint = 0;
};

// How long a lone ESC waits for the rest of a sequence.
constexpr int kLoneEscapeMs = 50;

// Feeds one byte; the keys it completes are appended to `keys`.
void DecodeKeyByte(KeyDecoder& decoder, unsigned char byte, std::vector<int>& keys);

// No byte came within kLoneEscapeMs: a pending ESC is key 27 (followed by
// what came after it as plain keys); a cut UTF-8 character is dropped.
void DecodeKeyTimeout(KeyDecoder& decoder, std::vector<int>& keys);

// True when no sequence is under way.
bool KeyDecoderIdle(const KeyDecoder& decoder);

// The PC scan code of a cursor or function key by the final letter of its
// sequence (ESC [ x or ESC O x: A-D cursor, H Home, F End, P-S F1-F4), 0 for
// none. Shared with the player's line, which sends the same sequences.
int ScanForLetter(char final);

// The PC scan code of ESC [ n ~ by its number n, 0 for none.
int ScanForNumber(int n);
