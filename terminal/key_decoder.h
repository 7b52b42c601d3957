#pragma once
// Turns the bytes a terminal sends for keys into PC keys: function and
// cursor keys (escape sequences) become 0 followed by the PC scan code,
// typed UTF-8 characters that code page 437 has become their byte, the
// terminal's Backspace (127) becomes 8, a NUL (Ctrl-Space) gives no key. Pure: the caller reads the
// bytes and tells the decoder when about 50 ms passed without one.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zorb {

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

// The key table: a row for each key sent as an escape sequence ending in a
// letter, the letter and the key's PC scan code.
struct KeyRow {
  char final;
  int scan;
};

// ESC [ x or ESC O x, on every terminal: A-D cursor, H Home, F End, P-S F1-F4.
inline constexpr KeyRow kLetterKeys[] = {
    {'A', 72}, {'B', 80}, {'C', 77}, {'D', 75},  // Up, Down, Right, Left
    {'H', 71}, {'F', 79},                        // Home, End
    {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62},  // F1 .. F4
};

// ESC [ [ x: the Linux console's F1 .. F5.
inline constexpr KeyRow kLinuxConsoleKeys[] = {
    {'A', 59}, {'B', 60}, {'C', 61}, {'D', 62}, {'E', 63},
};

// ESC [ x as ANSI-BBS terminals send them on a player's line (the player's
// line reads these before kLetterKeys, and F1-F4 there only as ESC O P-S).
inline constexpr KeyRow kBbsLetterKeys[] = {
    {'K', 79},  // End
    {'V', 73},  // PgUp
    {'U', 81},  // PgDn
};

// The scan code of `final` in `table`, 0 for none.
int ScanInTable(std::span<const KeyRow> table, char final);

// The PC scan code of a cursor or function key by the final letter of its
// sequence (kLetterKeys), 0 for none. Shared with the player's line, which
// sends the same sequences.
int ScanForLetter(char final);

// The PC scan code of ESC [ n ~ by its number n, 0 for none.
int ScanForNumber(int n);

}  // namespace zorb
