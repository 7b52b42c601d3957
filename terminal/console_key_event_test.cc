/*
 * Runs single key events through TranslateConsoleKey and compares the whole list of keys produced.
 * Typed builds a press with the default repeat of 1, and Keys starts from an empty list, so
 * leftover or extra keys fail the comparison.
 */
#include "terminal/console_key_event.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

std::vector<int> Keys(ConsoleKeyEvent event) {
  std::vector<int> keys;
  TranslateConsoleKey(event, keys);
  return keys;
}

ConsoleKeyEvent Typed(uint16_t virtualKey, uint32_t character) {
  ConsoleKeyEvent event;
  event.virtualKey = virtualKey;
  event.character = character;
  return event;
}

TEST(ConsoleKeyEventTest, CursorAndFunctionKeysAreZeroAndTheirScanCode) {
  struct Case {
    uint16_t virtualKey;
    int scan;
  } cases[] = {{0x26, 72}, {0x28, 80}, {0x25, 75},  {0x27, 77}, {0x24, 71},
               {0x23, 79}, {0x21, 73}, {0x22, 81},  {0x2D, 82}, {0x2E, 83},
               {0x70, 59}, {0x79, 68}, {0x7A, 133}, {0x7B, 134}};
  // Character 0 selects the scan code path; with a character set, the same virtual key would give
  // that character's byte.
  for (const Case& c : cases)
    EXPECT_EQ(Keys(Typed(c.virtualKey, 0)), (std::vector<int>{0, c.scan})) << c.virtualKey;
}

TEST(ConsoleKeyEventTest, TypedCharactersAreTheirCodePage437Bytes) {
  // The empty results come about differently: 0x20AC fails the code page lookup, 0xD83D is turned
  // away before it, and Shift has neither a character nor a scan code.
  struct Case {
    uint16_t virtualKey;
    uint32_t character;
    std::vector<int> keys;
  } cases[] = {
      {0x31, '1', {'1'}},     {0x51, 'q', {'q'}}, {0x0D, 13, {13}},
      {0x08, 8, {8}},         {0x1B, 27, {27}},   {0x43, 3, {3}},  // Ctrl-C
      {0xDE, 0x00E4, {0x84}},                                      // a umlaut
      {0x00, 0x2591, {0xB0}},                                      // light shade
      {0x00, 0x20AC, {}},  // the euro sign is not in code page 437
      {0x00, 0xD83D, {}},  // half of a character beyond the BMP
      {0x10, 0, {}},       // Shift alone
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(Typed(c.virtualKey, c.character)), c.keys);
}

TEST(ConsoleKeyEventTest, ReleasesGiveNothingAndRepeatsRepeat) {
  ConsoleKeyEvent release = Typed(0x41, 'a');
  release.keyDown = false;
  EXPECT_TRUE(Keys(release).empty());
  ConsoleKeyEvent held = Typed(0x22, 0);
  held.repeat = 2;
  // The pair repeats as a unit, since the value after a 0 is read as its scan code.
  EXPECT_EQ(Keys(held), (std::vector<int>{0, 81, 0, 81}));
  ConsoleKeyEvent typed = Typed(0x58, 'x');
  typed.repeat = 3;
  EXPECT_EQ(Keys(typed), (std::vector<int>{'x', 'x', 'x'}));
}

}  // namespace

}  // namespace zorb
