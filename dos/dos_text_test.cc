/*
 * Runs the splitter over the shared line cases and pins the joiner's edges: no lines give no
 * bytes, one empty line gives a bare CR LF.
 */
#include "dos/dos_text.h"

#include <gtest/gtest.h>

#include "tests/support/text_line_cases.h"

namespace zorb {

namespace {

TEST(DosTextTest, SplitTextLinesTakesEveryLineEnd) {
  for (const TextLineCase& c : TextLineCases())
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes;
}

TEST(DosTextTest, JoinTextLinesEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinTextLines({}), "");
  EXPECT_EQ(JoinTextLines({""}), "\r\n");
  EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace

}  // namespace zorb
