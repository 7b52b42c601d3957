/*
 * Checks both overloads of UpperCase, above all that bytes outside a to z come back as they were.
 */
#include "platform/upper_case.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCaseTest, UpperCaseChangesOnlyAtoZ) {
  struct Case {
    std::string text, upper;
  } cases[] = {
      {"", ""},
      {"maint", "MAINT"},
      {"c:\\lord\\\x84"
       "b",
       "C:\\LORD\\\x84"
       "B"},  // CP437 a-umlaut stays
      {"Door 3", "DOOR 3"},
      {"az{}`@[", "AZ{}`@["},
      {"\xe1\xff\x80", "\xe1\xff\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
  std::string all;
  // The counter is an int because an unsigned char could never reach 256 to end the loop.
  for (int b = 128; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(UpperCase(all), all);
  for (char c : all) EXPECT_EQ(UpperCase(c), c);
  EXPECT_EQ(UpperCase('q'), 'Q');
  EXPECT_EQ(UpperCase('Q'), 'Q');
  // The brace follows 'z' directly, so it catches a range one too wide.
  EXPECT_EQ(UpperCase('{'), '{');
}

}  // namespace
