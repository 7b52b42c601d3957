/*
 * Runs byte strings through the line splitter and lists of lines through the joiner, comparing
 * whole results.
 */
#include <gtest/gtest.h>

#include "platform/dos_files.h"

namespace {

// The byte \x1a ends the text, even in mid-line. Its literal is split because the hex escape would
// otherwise swallow the next letter.
TEST(DosTextTest, SplitTextLinesTakesEveryLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a"
       "c\r\n",
       {"a", "b"}},
      {"\x1a"
       "a",
       {}},
      {"x\ry\r\n", {"x\ry"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes;
}

TEST(DosTextTest, JoinTextLinesEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinTextLines({}), "");
  EXPECT_EQ(JoinTextLines({""}), "\r\n");
  EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace
