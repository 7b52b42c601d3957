#include "dos/decimal_number.h"

#include <gtest/gtest.h>

#include <string>

namespace zorb {

namespace {

// The rules ZORB's readers use, each reduction among them.
constexpr DecimalRule kWhole{};  // saturated at long's range
constexpr DecimalRule kTyped{.reduction = Reduction::kReject, .limit = 999999999L};
constexpr DecimalRule kByte{.reduction = Reduction::kModulo256};
constexpr DecimalRule kPage{.limit = 10};
constexpr DecimalRule kLeading{.sign = true, .digitsEnd = false};
constexpr DecimalRule kLeadingByte{.digitsEnd = false, .reduction = Reduction::kModulo256};

TEST(DecimalNumberTest, ReadDecimalTable) {
  struct Case {
    const char* text;
    const DecimalRule& rule;
    std::optional<long> value;
  } cases[] = {
      // Blanks, digits, and what may follow them.
      {"8", kWhole, 8},
      {"  12", kWhole, 12},
      {"007", kWhole, 7},
      {"", kWhole, {}},
      {"   ", kWhole, {}},
      {"x", kWhole, {}},
      {"8 ", kWhole, {}},
      {"8x", kWhole, {}},
      {"1 2", kWhole, {}},
      {"\t3", kWhole, {}},
      {"-3", kWhole, {}},
      {"+3", kWhole, {}},
      {"12 and more", kLeading, 12},
      {"  -40 minutes", kLeading, -40},
      {"+7", kLeading, 7},
      {"-", kLeading, {}},
      {"x1", kLeading, {}},
      // Saturate: held at the limit, and at minus the limit below it.
      {"99999999999999999999", kWhole, LONG_MAX},
      {"99999999999999999999", kLeading, LONG_MAX},
      {"-99999999999999999999", kLeading, -LONG_MAX},
      {"9", kPage, 9},
      {"10", kPage, 10},
      {"12", kPage, 10},
      {"123456", kPage, 10},
      // Reject: a number above the limit is none.
      {"999999999", kTyped, 999999999},
      {"1000000000", kTyped, {}},
      {"99999999999999999999", kTyped, {}},
      {"257", kTyped, 257},
      // Modulo 256, as a byte keeps the number.
      {"255", kByte, 255},
      {"256", kByte, 0},
      {"259", kByte, 3},
      {"99999999999999999999", kByte, 255},  // 10^20 - 1 modulo 256
      {"258 rest", kLeadingByte, 2},
      {"x", kLeadingByte, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadDecimal(c.text, c.rule), c.value) << "'" << c.text << "'";
}

TEST(DecimalNumberTest, IsPlainDecimalOnlyDigits) {
  EXPECT_TRUE(IsPlainDecimal("3"));
  EXPECT_TRUE(IsPlainDecimal("012"));
  for (const char* bad : {"", "-1", "1a", " 1", "1/", "../1", "+2", "1 "}) {
    EXPECT_FALSE(IsPlainDecimal(bad)) << bad;
  }
}

}  // namespace

}  // namespace zorb
