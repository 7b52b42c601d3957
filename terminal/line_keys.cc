#include "terminal/line_keys.h"

#include <algorithm>

#include "terminal/key_decoder.h"

namespace zorb {

namespace {

constexpr size_t kLongestSequence = 16;

// The scan code of a complete sequence's body (what follows ESC); 0 for
// none.
int ScanCode(std::string_view body) {
  if (body.size() == 2 && body[0] == 'O') return ScanForLetter(body[1]);
  if (body.size() == 3 && body[1] == '[') return ScanInTable(kLinuxConsoleKeys, body[2]);
  char final = body.back();
  if (int scan = ScanInTable(kBbsLetterKeys, final)) return scan;
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return 0;  // F1-F4 come as ESC O P-S only
    case '~':
      break;
    default:
      return ScanForLetter(final);
  }
  int n = 0;
  for (char c : body.substr(1, body.size() - 2)) {
    if (c == ';') break;
    // No key number is longer than two digits: a longer run is held in range
    // (and names no key) instead of overflowing.
    n = std::clamp(n * 10 + (c - '0'), -1000, 1000);
  }
  return ScanForNumber(n);
}

enum class Scan { Incomplete, Complete, NotASequence };

// Where the sequence that starts at pending[0] (an ESC) stands; `length` is
// the length of a complete one.
Scan ScanSequence(std::string_view s, size_t& length) {
  if (s.size() < 2) return Scan::Incomplete;
  if (s[1] == 'O') {
    if (s.size() < 3) return Scan::Incomplete;
    length = 3;
    return Scan::Complete;
  }
  if (s[1] != '[') return Scan::NotASequence;
  if (s.size() < 3) return Scan::Incomplete;
  if (s[2] == '[') {
    if (s.size() < 4) return Scan::Incomplete;
    length = 4;
    return Scan::Complete;
  }
  for (size_t i = 2; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7E) {
      length = i + 1;
      return Scan::Complete;
    }
    if (!((c >= '0' && c <= '9') || c == ';' || c == '?')) return Scan::NotASequence;
    if (i + 1 >= kLongestSequence) return Scan::NotASequence;
  }
  return Scan::Incomplete;
}

// One byte from the line.
void FeedByte(LineKeys& decoder, char byte, std::deque<int>& keys) {
  const int key = static_cast<unsigned char>(byte);
  if (decoder.scanNext) {
    // DoorWay: the NUL and its scan code are one key, whatever the byte (PgDn
    // is NUL and 81, the letter Q).
    decoder.scanNext = false;
    keys.push_back(0);
    keys.push_back(key);
    return;
  }
  if (decoder.pending.empty()) {
    const bool afterCr = decoder.afterCr;
    decoder.afterCr = byte == '\r';
    if (byte == '\0') {
      // Telnet pads a CR with a NUL; any other NUL leads a DoorWay key.
      decoder.scanNext = !afterCr;
      return;
    }
    if (byte != '\x1b') {
      keys.push_back(key);
      return;
    }
  }
  decoder.afterCr = false;
  decoder.pending += byte;
  size_t length = 0;
  Scan scan = ScanSequence(decoder.pending, length);
  if (scan == Scan::Incomplete) return;
  if (scan == Scan::Complete) {
    int code = ScanCode(std::string_view(decoder.pending).substr(1, length - 1));
    if (code) {
      keys.push_back(0);
      keys.push_back(code);
    }
    decoder.pending.clear();
    return;
  }
  // ESC followed by something that starts no sequence: the ESC is a key of
  // its own, and what follows it is read afresh.
  keys.push_back(27);
  const std::string rest = decoder.pending.substr(1);
  decoder.pending.clear();
  for (char c : rest) FeedByte(decoder, c, keys);
}

}  // namespace

void FeedLineKeys(LineKeys& decoder, std::string_view bytes, std::deque<int>& keys) {
  for (char byte : bytes) FeedByte(decoder, byte, keys);
}

bool LineKeysWaiting(const LineKeys& decoder) {
  return !decoder.pending.empty() || decoder.scanNext;
}

void FlushLineKeys(LineKeys& decoder, std::deque<int>& keys) {
  for (char byte : decoder.pending) keys.push_back(static_cast<unsigned char>(byte));
  decoder.pending.clear();
  decoder.scanNext = false;
}

}  // namespace zorb
