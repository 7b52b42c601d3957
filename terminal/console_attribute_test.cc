#include "terminal/console_attribute.h"

#include <gtest/gtest.h>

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

}  // namespace
