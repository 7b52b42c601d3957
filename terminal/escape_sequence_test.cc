/*
 * Checks CsiParameters against a table of strings, including empty numbers and a leading question
 * mark.
 */
#include "terminal/escape_sequence.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(EscapeSequenceTest, CsiParametersSplitAtSemicolons) {
  struct Case {
    std::string_view params;
    std::vector<int> numbers;
  } cases[] = {
      {"", {0}},     {"1;33", {1, 33}}, {";5", {0, 5}},          {"2;", {2, 0}},
      {"?25", {25}}, {"007", {7}},      {"123456;1", {9999, 1}},
  };
  // In the last case 12345 is held at 9999, then 99996 is again.
  for (const Case& c : cases) EXPECT_EQ(CsiParameters(c.params), c.numbers) << c.params;
}

}  // namespace

}  // namespace zorb
