/*
 * Checks AnsiColorNumber over PC colours 0 to 31, and AnsiColorChange against the exact bytes
 * expected for a move between two colours.
 */
#include "terminal/ansi_color.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(AnsiColorTest, AnsiNumbersSwapBlueAndRedBothWays) {
  // Bits 1 and 4 trade places, so 3 (1+2) becomes 6 (4+2) and a second pass undoes it.
  const int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 32; ++pc) {
    EXPECT_EQ(AnsiColorNumber(pc), ansiOfPc[pc & 7]) << pc;
    EXPECT_EQ(AnsiColorNumber(AnsiColorNumber(pc)), pc & 7) << pc;
  }
}

TEST(AnsiColorTest, ChangesFollowThePcToSgrMapping) {
  // Dropping bright or blinking takes a 0, which resets everything, so what stays is sent again:
  // 15 to 2 over background 1 expects 0, 44, 32.
  struct Case {
    int current, next, background;
    std::string sequence;
  } cases[] = {
      {7, 7, 0, ""},
      {7, 32, 0, ""},
      {7, 0, 0, "\x1b[30m"},
      {7, 1, 0, "\x1b[34m"},
      {7, 2, 0, "\x1b[32m"},
      {7, 3, 0, "\x1b[36m"},
      {7, 4, 0, "\x1b[31m"},
      {7, 5, 0, "\x1b[35m"},
      {7, 6, 0, "\x1b[33m"},
      {2, 7, 0, "\x1b[37m"},
      {7, 10, 0, "\x1b[1;32m"},
      {10, 15, 0, "\x1b[37m"},
      {15, 2, 0, "\x1b[0;32m"},
      {15, 2, 1, "\x1b[0;44;32m"},
      {7, 27, 0, "\x1b[1;5;36m"},
      {30, 14, 0, "\x1b[0;1;33m"},
      {18, 2, 0, "\x1b[0;32m"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnsiColorChange(c.current, c.next, c.background), c.sequence)
        << c.current << "->" << c.next;
}

}  // namespace

}  // namespace zorb
