/*
 * Checks in one table which typed texts count as numbers: leading blanks and zeros pass, while
 * signs, trailing blanks, empty input and a twenty-digit number give no value.
 */
#include "sysop_console/whole_number.h"

#include <gtest/gtest.h>

namespace zorb {

TEST(WholeNumberTest, ParseWholeNumberTable) {
  struct Case {
    const char* text;
    std::optional<long> value;
  } cases[] = {
      {"8", 8},   {"  12", 12},
      {"0", 0},   {"257", 257},
      {"", {}},   {"   ", {}},
      {"x", {}},  {"8 ", {}},
      {"8x", {}}, {"-3", {}},
      {"+3", {}}, {"1 2", {}},
      {"007", 7}, {"99999999999999999999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

}  // namespace zorb
