#include "door/plain_names.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainNamesTest, IsPlainDecimalOnlyDigits) {
  EXPECT_TRUE(IsPlainDecimal("3"));
  EXPECT_TRUE(IsPlainDecimal("012"));
  for (const char* bad : {"", "-1", "1a", " 1", "1/", "../1", "+2", "1 "}) {
    EXPECT_FALSE(IsPlainDecimal(bad)) << bad;
  }
}

TEST(PlainNamesTest, IsPlainNameRefusesPathPieces) {
  for (const char* good : {"", "2", "x", "PLAYER1", "a.b", "name with blanks"}) {
    EXPECT_TRUE(IsPlainName(good)) << good;
  }
  for (const char* bad : {"/", "../x", "..", "a/b", "a\\b", "x..", "\x01", "tab\there"}) {
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  }
}

}  // namespace
