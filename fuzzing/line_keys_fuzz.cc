// The player's line brings whatever the caller's terminal (or a line noise
// burst) sends. The line's key decoder must give at most one key a byte,
// pass every byte that starts no sequence as the key it is, hold no more than
// a sequence's worth of bytes, and give the same keys however the bytes were
// split into reads.
#include <deque>

#include "doorkit/line_keys.h"
#include "fuzzing/support/fuzz_check.h"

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
    for (char c : bytes) plain.push_back(static_cast<unsigned char>(c));
    FUZZ_CHECK(wholeKeys == plain);
  }
  return 0;
}
