#include "terminal/sgr_color.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(SgrColorTest, SgrForColorTable) {
  struct Case {
    DoorAttr from;
    int to;
    std::string sgr;
  } cases[] = {
      {{7, false, 0}, 2, "\x1b[32m"},          // green
      {{7, false, 0}, 1, "\x1b[34m"},          // PC blue is SGR 34
      {{7, false, 0}, 4, "\x1b[31m"},          // PC red is SGR 31
      {{7, false, 0}, 6, "\x1b[33m"},          // brown
      {{7, false, 0}, 15, "\x1b[1;37m"},       // white: bold added
      {{15, false, 0}, 14, "\x1b[33m"},        // bold kept
      {{14, false, 0}, 2, "\x1b[0;32m"},       // bold dropped: reset first
      {{14, false, 4}, 2, "\x1b[0;41;32m"},    // ... and a red background sent again
      {{7, false, 0}, 18, "\x1b[5;32m"},       // blinking green
      {{2, false, 0}, 31, "\x1b[1;5;37m"},     // blinking white
      {{2, true, 0}, 2, "\x1b[0;32m"},         // blink dropped
      {{10, true, 1}, 10, "\x1b[0;44;1;32m"},  // blink dropped on blue, bold kept
      {{0, false, 0}, 0, ""},                  // the current colour
      {{7, false, 0}, 32, ""},                 // above 31 ignored
      {{7, false, 0}, -1, ""},
  };
  for (const Case& c : cases) {
    DoorAttr attr = c.from;
    EXPECT_EQ(SgrForColor(attr, c.to), c.sgr) << c.from.fore << " -> " << c.to;
    if (!c.sgr.empty()) {
      EXPECT_EQ(PcColorOf(attr), c.to);
    }
  }
}

TEST(SgrColorTest, SgrForColorSameTwiceSendsNothing) {
  DoorAttr attr;
  EXPECT_EQ(SgrForColor(attr, 12), "\x1b[1;31m");
  EXPECT_EQ(SgrForColor(attr, 12), "");
}

TEST(SgrColorTest, ApplySgrParametersFollowsText) {
  DoorAttr attr;
  ApplySgrParameters(attr, "1;44;33");
  EXPECT_EQ(attr.fore, 14);
  EXPECT_EQ(attr.back, 1);
  ApplySgrParameters(attr, "5");
  EXPECT_TRUE(attr.blink);
  ApplySgrParameters(attr, "");
  EXPECT_EQ(PcColorOf(attr), 7);
  EXPECT_EQ(attr.back, 0);
  ApplySgrParameters(attr, "36;22");
  EXPECT_EQ(attr.fore, 3);
}

TEST(SgrColorTest, SgrAbsoluteStatusColours) {
  EXPECT_EQ(SgrAbsolute(14, 1), "\x1b[0;1;33;44m");
  EXPECT_EQ(SgrAbsolute(7, 1), "\x1b[0;37;44m");
}

}  // namespace

}  // namespace zorb
