#include "terminal/key_decoder.h"

#include <algorithm>

#include "dos/cp437.h"

namespace zorb {

namespace {

using State = KeyDecoder::State;

void ScanKey(std::vector<int>& keys, int scan) {
  keys.push_back(0);
  keys.push_back(scan);
}

// A finished CSI sequence (the bytes after ESC [ including the final byte).
// Modifier parameters (ESC [ 1 ; 5 A) are ignored; unknown sequences give no
// key at all.
void FinishCsi(const std::string& body, std::vector<int>& keys) {
  char final = body.back();
  if (body.size() == 2 && body[0] == '[') {
    if (int scan = ScanInTable(kLinuxConsoleKeys, final)) {
      ScanKey(keys, scan);
      return;
    }
  }
  int first = 0;
  size_t i = 0;
  // No key number has more than two digits; a longer run is held at 1000
  // (no key) rather than overflowing.
  for (; i + 1 < body.size() && body[i] >= '0' && body[i] <= '9'; ++i)
    first = std::min(first * 10 + (body[i] - '0'), 1000);
  int scan = final == '~' ? ScanForNumber(first) : ScanForLetter(final);
  if (scan != 0) ScanKey(keys, scan);
}

void Ground(KeyDecoder& d, unsigned char byte, std::vector<int>& keys) {
  if (byte == 27) {
    d.state = State::Escape;
    d.sequence.clear();
  } else if (byte == 0) {
    // Ctrl-Space: read as a key it would start a function key and take the
    // next key as its scan code.
  } else if (byte == 127) {
    keys.push_back(8);
  } else if (byte < 0x80) {
    keys.push_back(byte);
  } else if (byte >= 0xC0 && byte < 0xF8) {
    d.state = State::Utf8;
    d.utf8Left = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    d.codePoint = byte & (0x3F >> d.utf8Left);
  }
  // a stray continuation byte or 0xF8-0xFF: not a character, dropped
}

}  // namespace

void DecodeKeyByte(KeyDecoder& d, unsigned char byte, std::vector<int>& keys) {
  switch (d.state) {
    case State::Ground:
      Ground(d, byte, keys);
      return;
    case State::Escape:
      if (byte == '[') {
        d.state = State::Csi;
        d.sequence.assign(1, '[');
      } else if (byte == 'O') {
        d.state = State::Ss3;
      } else {
        // ESC and then an ordinary key: both are keys.
        keys.push_back(27);
        d.state = State::Ground;
        Ground(d, byte, keys);
      }
      return;
    case State::Ss3: {
      d.state = State::Ground;
      int scan = ScanForLetter(static_cast<char>(byte));
      if (scan != 0) ScanKey(keys, scan);
      return;
    }
    case State::Csi:
      d.sequence += static_cast<char>(byte);
      // ESC [ [ x (Linux console F keys) carries its letter after a second
      // "["; any other byte from 0x40 to 0x7E ends the sequence.
      if (d.sequence == "[[") return;
      if (byte >= 0x40 && byte <= 0x7E) {
        d.state = State::Ground;
        FinishCsi(d.sequence.substr(1), keys);
      } else if (byte < 0x20 || d.sequence.size() > 16) {
        d.state = State::Ground;  // not a sequence after all: dropped
      }
      return;
    case State::Utf8:
      if ((byte & 0xC0) != 0x80) {  // cut short: drop it, take the new byte
        d.state = State::Ground;
        Ground(d, byte, keys);
        return;
      }
      d.codePoint = (d.codePoint << 6) | (byte & 0x3F);
      if (--d.utf8Left == 0) {
        d.state = State::Ground;
        // An over-long form of a character below 128 is no character: taken
        // as one it could give a stray 0, the start of a function key.
        int cp437 = d.codePoint >= 0x80 ? Cp437FromCodePoint(d.codePoint) : -1;
        if (cp437 >= 0) keys.push_back(cp437);
      }
      return;
  }
}

void DecodeKeyTimeout(KeyDecoder& d, std::vector<int>& keys) {
  switch (d.state) {
    case State::Escape:
      keys.push_back(27);
      break;
    case State::Ss3:
      keys.push_back(27);
      keys.push_back('O');
      break;
    case State::Csi:
      keys.push_back(27);
      for (char c : d.sequence) keys.push_back(static_cast<unsigned char>(c));
      break;
    default:
      break;
  }
  d.state = State::Ground;
  d.sequence.clear();
}

bool KeyDecoderIdle(const KeyDecoder& d) { return d.state == State::Ground; }

int ScanInTable(std::span<const KeyRow> table, char final) {
  for (const KeyRow& row : table)
    if (row.final == final) return row.scan;
  return 0;
}

int ScanForLetter(char final) { return ScanInTable(kLetterKeys, final); }

int ScanForNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return 71;  // Home
    case 2:
      return 82;  // Ins
    case 3:
      return 83;  // Del
    case 4:
    case 8:
      return 79;  // End
    case 5:
      return 73;  // PgUp
    case 6:
      return 81;  // PgDn
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return 59 + (n - 11);  // F1 .. F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return 64 + (n - 17);  // F6 .. F10
    case 23:
      return 133;  // F11
    case 24:
      return 134;  // F12
    default:
      return 0;
  }
}

}  // namespace zorb
