/*
 * Checks that percent signs survive being written to a batch line and read back, that a length
 * limit never splits a doubled one, and that lone ones are read as cmd reads them.
 */
#include "dos/batch_percent.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(BatchPercentTest, BatchLiteralDoublesEveryPercent) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"C:\\DOORS\\LORD", "C:\\DOORS\\LORD"},
      {"C:\\BBS 100%\\LORD", "C:\\BBS 100%%\\LORD"},
      {"C:\\A%B%C", "C:\\A%%B%%C"},
      {"%%", "%%%%"},
      {"%", "%%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BatchLiteral(c.text), c.line) << c.text;
    EXPECT_EQ(BatchExpansion(BatchLiteral(c.text)), c.text) << c.text;
  }
}

TEST(BatchPercentTest, ACutBatchLiteralNeverHalvesAPercent) {
  // After "ab" one character of the limit is left, but the "%" needs two, so the text ends there.
  EXPECT_EQ(BatchLiteral("ab%c", 3), "ab");
  EXPECT_EQ(BatchLiteral("ab%c", 4), "ab%%");
  EXPECT_EQ(BatchLiteral("abcd", 3), "abc");
  EXPECT_EQ(BatchLiteral("%", 1), "");
  EXPECT_EQ(BatchLiteral("a%", 0), "");
}

// What cmd makes of a batch line, as wine's cmd.exe shows it with echo.
TEST(BatchPercentTest, BatchExpansionReadsALineAsCmdDoes) {
  // In the third row the "%" after 100 pairs with the one of %1, so everything between them goes
  // and "1001 %2" remains. In "%%%" the first two make one "%" and the third is dropped.
  struct Case {
    const char* line;
    const char* run;
  } cases[] = {
      {"cd /d \"C:\\BBS 100%%\\LORD\"", "cd /d \"C:\\BBS 100%\\LORD\""},
      {"cd /d \"C:\\BBS 100%\\LORD\"", "cd /d \"C:\\BBS 100\\LORD\""},
      {"\"C:\\BBS 100%\\ZORB\\zorb.exe\" DOOR %1 %2", "\"C:\\BBS 1001 %2"},
      {"\"C:\\BBS 100%%\\ZORB\\zorb.exe\" DOOR %1 %2",
       "\"C:\\BBS 100%\\ZORB\\zorb.exe\" DOOR %1 %2"},
      {"CALL RUN%1.BAT", "CALL RUN%1.BAT"},
      {"echo %* and %0", "echo %* and %0"},
      {"C:\\A%NAME%B", "C:\\AB"},
      {"100%", "100"},
      {"%%%", "%"},
      {"no percent", "no percent"},
  };
  for (const Case& c : cases) EXPECT_EQ(BatchExpansion(c.line), c.run) << c.line;
}

}  // namespace

}  // namespace zorb
