/*
 * Runs the merge and the line distance on small literal texts. Each merge row gives a base, the
 * two changed sides and the expected result, where nullopt stands for a conflict. The distance
 * test adds 3000-line texts, since short ones never reach the table's size limit.
 */
#include "lists/line_merge.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(LineMergeTest, EachSidesChangesMeetWhereTheyTouchDifferentLines) {
  struct Case {
    const char* what;
    TextLines base, ours, theirs;
    std::optional<TextLines> merged;
  } cases[] = {
      {"only ours changed", {"a", "b"}, {"a", "b", "c"}, {"a", "b"}, TextLines{"a", "b", "c"}},
      {"only theirs changed", {"a", "b"}, {"a", "b"}, {"b"}, TextLines{"b"}},
      {"apart: ours adds at the top, theirs drops the end",
       {"a", "b", "c", "d"},
       {"x", "a", "b", "c", "d"},
       {"a", "b"},
       TextLines{"x", "a", "b"}},
      {"an append right after lines theirs dropped",
       {"a", "b", "c"},
       {"a", "b", "c", "x"},
       {"a"},
       TextLines{"a", "x"}},
      {"both made the same change", {"a", "b"}, {"a"}, {"a"}, TextLines{"a"}},
      {"both insert at one place: theirs, then ours",
       {"a"},
       {"a", "x"},
       {"a", "y"},
       TextLines{"a", "y", "x"}},
      {"one line changed two ways",
       {"a", "b", "c"},
       {"a", "B", "c"},
       {"a", "b2", "c"},
       std::nullopt},
      {"ours changes a line theirs drops", {"a", "b"}, {"a", "B"}, {"a"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergeLines(c.base, c.ours, c.theirs), c.merged) << c.what;
  }
}

TEST(LineMergeTest, LineDistanceCountsTheLinesNotInCommon) {
  EXPECT_EQ(LineDistance({"a", "b", "c"}, {"a", "b", "c"}), 0u);
  EXPECT_EQ(LineDistance({"a", "b", "c"}, {"a", "c", "d"}), 2u);
  EXPECT_EQ(LineDistance({}, {"a", "b"}), 2u);
  // Beyond the table's size the middles count as all different.
  TextLines many, shifted;
  for (int n = 0; n < 3000; ++n) many.push_back(std::to_string(n));
  shifted = many;
  shifted.front() = "first";
  shifted.back() = "last";
  // The texts share 2998 lines, so an exact count would be 4. With the first and the last line
  // both changed there is no equal start or end to set aside, and all 3000 lines of each side
  // count.
  EXPECT_EQ(LineDistance(many, shifted), 2u * 3000u);
  shifted = many;
  shifted.insert(shifted.begin() + 1500, "middle");
  // Here 1500 equal lines stand on either side of the insert, so almost nothing is left to compare
  // and the count stays exact.
  EXPECT_EQ(LineDistance(many, shifted), 1u);
}

}  // namespace

}  // namespace zorb
