// The player's line brings whatever the caller's terminal (or a line noise
// burst) sends. The line's key decoder must give at most one key a byte,
// every 0 it gives followed by a scan code, pass every byte that starts no
// sequence as the key it is (a NUL after a CR dropped, any other NUL and the
// byte after it one DoorWay key), hold no more than a sequence's worth of
// bytes, and give the same keys however the bytes were split into reads.
#include <deque>

#include "fuzzing/support/fuzz_check.h"
#include "terminal/line_keys.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);

  LineKeys whole;
  std::deque<int> wholeKeys;
  FeedLineKeys(whole, bytes, wholeKeys);
  FUZZ_CHECK(whole.pending.size() <= 64);
  FlushLineKeys(whole, wholeKeys);
  FUZZ_CHECK(!LineKeysWaiting(whole));
  FUZZ_CHECK(wholeKeys.size() <= bytes.size());
  for (int key : wholeKeys) FUZZ_CHECK(key >= 0 && key <= 255);
  // A 0 is never a key alone: the scan code after it is part of it.
  for (size_t k = 0; k < wholeKeys.size(); ++k) {
    if (wholeKeys[k] != 0) continue;
    FUZZ_CHECK(k + 1 < wholeKeys.size());
    ++k;
  }

  LineKeys single;
  std::deque<int> singleKeys;
  for (char c : bytes) {
    FeedLineKeys(single, std::string_view(&c, 1), singleKeys);
    FUZZ_CHECK(single.pending.size() <= 64);
  }
  FlushLineKeys(single, singleKeys);
  FUZZ_CHECK(singleKeys == wholeKeys);

  if (bytes.find('\x1b') == std::string::npos) {
    std::deque<int> plain;
    bool afterCr = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\0') {
        const bool padding = afterCr;
        afterCr = false;
        if (padding) continue;             // telnet's CR NUL
        if (i + 1 == bytes.size()) break;  // its scan code never came: no key
        plain.push_back(0);
        plain.push_back(static_cast<unsigned char>(bytes[++i]));
        continue;
      }
      plain.push_back(static_cast<unsigned char>(c));
      afterCr = c == '\r';
    }
    FUZZ_CHECK(wholeKeys == plain);
  }
  return 0;
}
