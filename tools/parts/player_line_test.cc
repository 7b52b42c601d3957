#include "tools/parts/player_line.h"

#include <gtest/gtest.h>

#include "tools/parts/player_line_host.h"

namespace zorb {

namespace {

TEST(PlayerLineTest, TakeDecodedKeyGivesTheKeysInOrderThenNone) {
  PlayerLine line;
  line.keys = std::string("a\xe9", 2);
  EXPECT_EQ(TakeDecodedKey(line), 'a');
  EXPECT_EQ(TakeDecodedKey(line), 0xe9);
  EXPECT_EQ(TakeDecodedKey(line), -1);
}

}  // namespace

}  // namespace zorb
