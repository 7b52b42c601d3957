/*
 * Runs accepted and refused texts through IsPlainName, printing the one that fails.
 */
#include "door/plain_names.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(PlainNamesTest, IsPlainNameRefusesPathPieces) {
  for (const char* good : {"", "2", "x", "PLAYER1", "a.b", "name with blanks"}) {
    EXPECT_TRUE(IsPlainName(good)) << good;
  }
  // The double dot counts anywhere, so "x.." is refused while "a.b" passes.
  for (const char* bad : {"/", "../x", "..", "a/b", "a\\b", "x..", "\x01", "tab\there"}) {
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  }
}

}  // namespace

}  // namespace zorb
