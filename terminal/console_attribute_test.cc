#include "terminal/console_attribute.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(ConsoleAttributeTest, ForegroundIsThePcColourAndTheBackgroundStays) {
  struct Case {
    int pcColor;
    uint16_t current;
    uint16_t attribute;
  } cases[] = {
      {2, 0x0007, 0x0002},   // green on black
      {15, 0x0007, 0x000F},  // white
      {14, 0x0017, 0x001E},  // yellow over a blue background
      {28, 0x0007, 0x000C},  // blinking light red shows light red
      {0, 0x0047, 0x0040},   // black over red
      {32, 0x0013, 0x0013},  // out of range: unchanged
      {-1, 0x0013, 0x0013},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleAttribute(c.pcColor, c.current), c.attribute) << c.pcColor;
}

// The console follows the door screens' one SGR rule, with reverse video
// (7) of its own and blinking left out.
TEST(ConsoleAttributeTest, AfterSgrFollowsTheColourRule) {
  struct Case {
    uint16_t current;
    const char* params;
    uint16_t attribute;
  } cases[] = {
      {0x001E, "", 0x0007},  // "" is 0: light grey on black
      {0x0007, "1;33;44", 0x001E},
      {0x009E, "22", 0x0096},      // bright off; the bright background stays
      {0x001E, "5;25;6", 0x001E},  // blinking is not shown
      {0x0012, "7", 0x0021},       // reverse video: the colours' low bits swap
      {0x001A, "39;49", 0x000F},   // the defaults keep bright
      {0x1207, "0", 0x1207},       // the upper bits are not colours
      {0x0007, "38;5;1", 0x000F},  // 38 is unknown, 5 blinks: only 1 is seen
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleAttributeAfterSgr(c.current, c.params), c.attribute) << c.params;
}

}  // namespace

}  // namespace zorb
