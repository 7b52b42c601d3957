#include "dos/upper_case.h"

#include <gtest/gtest.h>

namespace zorb {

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
  for (int b = 128; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(UpperCase(all), all);
  for (char c : all) EXPECT_EQ(UpperCase(c), c);
  EXPECT_EQ(UpperCase('q'), 'Q');
  EXPECT_EQ(UpperCase('Q'), 'Q');
  EXPECT_EQ(UpperCase('{'), '{');
}

// The search finds exactly what a search of the upper-case copy finds.
TEST(UpperCaseTest, HoldsUpperCaseFindsWhatTheCopyHolds) {
  struct Case {
    std::string text, upper;
    bool holds;
  } cases[] = {
      {"call c:\\lord\\zorb1.bat * 1", "ZORB", true},
      {"C:\\IGM\\GAME1.EXE *", "ZORB", false},
      {"zzorb", "ZORB", true},  // a candidate that fails, then the match
      {"zor", "ZORB", false},   // shorter than the text sought
      {"xZoRb", "ZORB", true},  // mixed case, at the end
      {"zorb1.ba", "ZORB1.BAT", false},
      {"ZORB\x84", "ZORB\x84", true},  // a byte beyond ASCII compares as it is
      {"\x84zorb", "ZORB", true},
      {"", "", true},
      {"anything", "", true},
      {"`2Deep Forest", "ZORB", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsUpperCase(c.text, c.upper), c.holds) << c.text << " " << c.upper;
    EXPECT_EQ(UpperCase(c.text).find(c.upper) != std::string::npos, c.holds) << c.text;
  }
}

}  // namespace

}  // namespace zorb
