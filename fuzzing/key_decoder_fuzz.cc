// The local keyboard sends whatever the terminal makes of a key: escape
// sequences, UTF-8, stray bytes, sequences cut by a pause. The decoder must
// turn any of it into PC keys without growing without bound: every key a
// byte, every 0 it gives followed by a known scan code (a NUL, Ctrl-Space,
// gives no key), plain keys passed through unchanged, and nothing pending
// once a pause has come.
#include <array>

#include "fuzzing/support/fuzz_check.h"
#include "terminal/key_decoder.h"

using namespace zorb;

namespace {

// The PC scan codes the decoder may give after a 0.
bool IsScanCode(int key) {
  static const std::array<bool, 256> known = [] {
    std::array<bool, 256> table{};
    for (int code : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  71,
                     72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134}) {
      table[code] = true;
    }
    return table;
  }();
  return key >= 0 && key < 256 && known[key];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks a value that stands for "a pause came" in the rest.
  const uint8_t pause = data[0];
  KeyDecoder decoder;
  std::vector<int> keys;
  size_t fed = 0;
  bool plain = true;  // only bytes that are keys by themselves, no pause
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == pause) {
      DecodeKeyTimeout(decoder, keys);
      FUZZ_CHECK(KeyDecoderIdle(decoder));
      plain = false;
      continue;
    }
    DecodeKeyByte(decoder, data[i], keys);
    ++fed;
    if (data[i] == 27 || data[i] >= 0x80) plain = false;
    // A sequence that never ends must not hold more and more bytes.
    FUZZ_CHECK(decoder.sequence.size() <= 32);
    FUZZ_CHECK(keys.size() <= fed);
  }
  DecodeKeyTimeout(decoder, keys);
  FUZZ_CHECK(KeyDecoderIdle(decoder));
  FUZZ_CHECK(keys.size() <= fed);

  for (int key : keys) FUZZ_CHECK(key >= 0 && key <= 255);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] != 0) continue;
    FUZZ_CHECK(k + 1 < keys.size());
    FUZZ_CHECK(IsScanCode(keys[k + 1]));
    ++k;
  }
  if (plain) {
    // Plain bytes are the keys themselves; the terminal's Backspace is 8, and
    // a NUL is no key.
    std::vector<int> expect;
    for (size_t i = 1; i < size; ++i) {
      if (data[i] != 0) expect.push_back(data[i] == 127 ? 8 : data[i]);
    }
    FUZZ_CHECK(keys == expect);
  }
  return 0;
}
