/*
 * Checks the slogan table and the draw from it. The draws use fixed times instead of the clock, so
 * every run sees the same indexes and the limits on their spread cannot fail by chance.
 */
#include "sysop_console/bumper_stickers.h"

#include <gtest/gtest.h>

#include <set>

namespace zorb {

TEST(BumperStickersTest, TableHoldsFortyOneSlogans) {
  // Four known positions, the last among them, catch a slogan that was added, dropped or moved.
  EXPECT_EQ(BumperSticker(4), "No Matter Where You Go, There You Are.");
  EXPECT_EQ(BumperSticker(11), "My Other Car is a Broom.");
  EXPECT_EQ(BumperSticker(26), "Happiness is the Ball in the Fairway.");
  EXPECT_EQ(BumperSticker(40), "Black Holes Suck.");
  std::set<std::string> distinct;
  int backwards = 0;
  int quoted = 0;
  for (int i = 0; i < kBumperStickerCount; ++i) {
    const std::string& slogan = BumperSticker(i);
    EXPECT_GE(slogan.size(), 14u) << i;
    EXPECT_LE(slogan.size(), 128u) << i;
    EXPECT_EQ(slogan.find('`'), std::string::npos) << i;
    distinct.insert(slogan);
    if (slogan.find("[Read Backwards]") != std::string::npos) ++backwards;
    if (slogan.find('"') != std::string::npos) ++quoted;
  }
  // A set drops duplicates, so a size of 41 proves that no slogan appears twice.
  EXPECT_EQ(distinct.size(), 41u);
  EXPECT_EQ(backwards, 1);
  EXPECT_GE(quoted, 2);
  // 41 is the first index past the end.
  EXPECT_THROW(BumperSticker(41), std::out_of_range);
}

TEST(BumperStickersTest, BumperStickerIndexSameTimeSameSlogan) {
  EXPECT_EQ(BumperStickerIndex(13, 5, 7, 42), BumperStickerIndex(13, 5, 7, 42));
}

TEST(BumperStickersTest, BumperStickerIndexReachesEverySlogan) {
  // One minute of hundredths: 6000 draws, every index about 146 times.
  std::vector<int> counts(kBumperStickerCount, 0);
  for (int second = 0; second < 60; ++second) {
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
      int index = BumperStickerIndex(21, 30, second, hundredths);
      // ASSERT, because a bad index must stop the test before it is used on counts.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, kBumperStickerCount);
      ++counts[index];
    }
  }
  for (int i = 0; i < kBumperStickerCount; ++i) {
    // Random draws would stray from 146 by about 12 as a standard deviation, so 90 and 210 each
    // lie roughly five of those away.
    EXPECT_GT(counts[i], 90) << i;
    EXPECT_LT(counts[i], 210) << i;
  }
  // Neighbouring hundredths do not keep showing the same slogan.
  int repeats = 0;
  for (int h = 1; h < 100; ++h) {
    repeats += BumperStickerIndex(8, 0, 0, h) == BumperStickerIndex(8, 0, 0, h - 1);
  }
  // Of the 99 neighbouring pairs, chance alone would repeat about 99 / 41, or 2 to 3.
  EXPECT_LT(repeats, 15);
}

}  // namespace zorb
