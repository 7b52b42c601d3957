#include "doorio/line_keys.h"

#include <algorithm>

namespace {

constexpr size_t kLongestSequence = 16;

// The scan code of a complete sequence's body (what follows ESC); 0 for
// none.
int ScanCode(std::string_view body) {
  if (body.size() == 2 && body[0] == 'O') {
    switch (body[1]) {
      case 'A':
        return 72;
      case 'B':
        return 80;
      case 'C':
        return 77;
      case 'D':
        return 75;
      case 'H':
        return 71;
      case 'F':
        return 79;
      case 'P':
        return 59;
      case 'Q':
        return 60;
      case 'R':
        return 61;
      case 'S':
        return 62;
    }
    return 0;
  }
  if (body.size() == 3 && body[1] == '[') {  // Linux console F1-F5: ESC [ [ A-E
    return body[2] >= 'A' && body[2] <= 'E' ? 59 + (body[2] - 'A') : 0;
  }
  char final = body.back();
  std::string_view params = body.substr(1, body.size() - 2);
  switch (final) {
    case 'A':
      return 72;
    case 'B':
      return 80;
    case 'C':
      return 77;
    case 'D':
      return 75;
    case 'H':
      return 71;
    case 'F':
    case 'K':
      return 79;  // ANSI-BBS terminals send ESC [ K for End
    case 'V':
      return 73;
    case 'U':
      return 81;
    case '~':
      break;
    default:
      return 0;
  }
  int n = 0;
  for (char c : params) {
    if (c == ';') break;
    // No key number is longer than two digits: a longer run is held in range
    // (and names no key) instead of overflowing.
    n = std::clamp(n * 10 + (c - '0'), -1000, 1000);
  }
  switch (n) {
    case 1:
    case 7:
      return 71;
    case 2:
      return 82;
    case 3:
      return 83;
    case 4:
    case 8:
      return 79;
    case 5:
      return 73;
    case 6:
      return 81;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return 59 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return 64 + (n - 17);
    case 23:
      return 133;
    case 24:
      return 134;
  }
  return 0;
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

}  // namespace

void FeedLineKeys(LineKeys& decoder, std::string_view bytes, std::deque<int>& keys) {
  for (char byte : bytes) {
    if (decoder.pending.empty() && byte != '\x1b') {
      keys.push_back(static_cast<unsigned char>(byte));
      continue;
    }
    decoder.pending += byte;
    while (!decoder.pending.empty()) {
      size_t length = 0;
      Scan scan = ScanSequence(decoder.pending, length);
      if (scan == Scan::Incomplete) break;
      if (scan == Scan::Complete) {
        int code = ScanCode(std::string_view(decoder.pending).substr(1, length - 1));
        if (code) {
          keys.push_back(0);
          keys.push_back(code);
        }
        decoder.pending.erase(0, length);
      } else {
        // ESC followed by something that starts no sequence: the ESC is a
        // key of its own, and so is what follows (unless another ESC).
        keys.push_back(27);
        decoder.pending.erase(0, 1);
        while (!decoder.pending.empty() && decoder.pending[0] != '\x1b') {
          keys.push_back(static_cast<unsigned char>(decoder.pending[0]));
          decoder.pending.erase(0, 1);
        }
      }
    }
  }
}

bool LineKeysWaiting(const LineKeys& decoder) { return !decoder.pending.empty(); }

void FlushLineKeys(LineKeys& decoder, std::deque<int>& keys) {
  for (char byte : decoder.pending) keys.push_back(static_cast<unsigned char>(byte));
  decoder.pending.clear();
}
