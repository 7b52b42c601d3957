#include "terminal/console_key_event.h"

#include "dos/cp437.h"

namespace zorb {

namespace {

// Virtual-key codes of the keys that have a PC scan code and no character
// (the values of the Windows headers, which this pure file does not include).
struct ScanKey {
  uint16_t virtualKey;
  int scan;
};
constexpr ScanKey kScanKeys[] = {
    {0x21, 73}, {0x22, 81}, {0x23, 79},  {0x24, 71},  {0x25, 75}, {0x26, 72},
    {0x27, 77}, {0x28, 80}, {0x2D, 82},  {0x2E, 83},  {0x70, 59}, {0x71, 60},
    {0x72, 61}, {0x73, 62}, {0x74, 63},  {0x75, 64},  {0x76, 65}, {0x77, 66},
    {0x78, 67}, {0x79, 68}, {0x7A, 133}, {0x7B, 134},
};

int ScanFor(uint16_t virtualKey) {
  for (const ScanKey& key : kScanKeys)
    if (key.virtualKey == virtualKey) return key.scan;
  return 0;
}

}  // namespace

void TranslateConsoleKey(const ConsoleKeyEvent& event, std::vector<int>& keys) {
  if (!event.keyDown) return;
  int times = event.repeat > 0 ? event.repeat : 1;
  // The key's own scan code comes first: the console gives Del's "character"
  // as 0 but some layouts put '.' on the keypad's Del.
  if (int scan = ScanFor(event.virtualKey); scan != 0 && event.character == 0) {
    for (int i = 0; i < times; ++i) keys.insert(keys.end(), {0, scan});
    return;
  }
  if (event.character == 0) return;
  // A surrogate half is a character outside code page 437.
  if (event.character >= 0xD800 && event.character <= 0xDFFF) return;
  int byte = event.character < 0x80 ? static_cast<int>(event.character)
                                    : Cp437FromCodePoint(event.character);
  if (byte < 0) return;
  for (int i = 0; i < times; ++i) keys.push_back(byte);
}

}  // namespace zorb
