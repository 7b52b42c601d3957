/*
 * Checks ReplaceTimeLeft on line vectors alone, so no INFO file is read or written: short,
 * over-long and empty input.
 */
#include "door/node_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorb {

namespace {

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(NodeInfoTest, ReplaceTimeLeftFillsTo14AndChangesLine5) {
  std::vector<std::string> expected = Numbered(10);
  expected.resize(14);
  expected[4] = "28";
  EXPECT_EQ(ReplaceTimeLeft(Numbered(10), 28), expected);
}

TEST(NodeInfoTest, ReplaceTimeLeftKeepsLongLinesAndLinesAfter14) {
  std::vector<std::string> lines = Numbered(17);
  lines[0] = std::string(40, 'a');
  lines[4] = std::string(35, '9');
  std::vector<std::string> expected = lines;
  // A negative count is written as it stands, and the 35-character line is replaced whole, not
  // overwritten in part.
  expected[4] = "-3";
  EXPECT_EQ(ReplaceTimeLeft(lines, -3), expected);
}

TEST(NodeInfoTest, ReplaceTimeLeftOfEmptyFile) {
  const std::vector<std::string> result = ReplaceTimeLeft({}, 0);
  ASSERT_EQ(result.size(), 14u);
  EXPECT_EQ(result[4], "0");
  for (size_t i = 0; i < result.size(); ++i) {
    if (i != 4) {
      EXPECT_EQ(result[i], "") << i;
    }
  }
}

}  // namespace

}  // namespace zorb
