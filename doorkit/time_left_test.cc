#include "doorkit/time_left.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(TimeLeftTest, MinutesLeftTable) {
  struct Case {
    ClockTime start, now;
    int allowance;
    int minutes;
  } cases[] = {
      {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 0, 0}, 30, 30},
      {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 2, 50}, 30, 28},  // seconds dropped
      {{2024, 5, 1, 10, 0, 59}, {2024, 5, 1, 10, 1, 0}, 30, 30},  // one second is no minute
      {{2024, 5, 1, 23, 58, 0}, {2024, 5, 2, 0, 3, 30}, 30, 25},  // across midnight
      {{2024, 12, 31, 23, 59, 0}, {2025, 1, 1, 0, 1, 0}, 10, 8},  // across the year
      {{2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2000, 2000 - 25 * 60},  // leap day
      {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 45, 0}, 30, -15},              // negative
      {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 9, 0, 0}, 30, 30},                 // clock set back
      {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 0, 0}, 0, 0},
  };
  // A failure prints the end reading's hour and minute, which the first and last rows share
  // (10:0).
  for (const Case& c : cases)
    EXPECT_EQ(MinutesLeft(c.allowance, ElapsedSeconds(c.start, c.now)), c.minutes)
        << c.now.hour << ":" << c.now.minute;
}

TEST(TimeLeftTest, SecondsLeftForStatusLine) {
  // 30 * 60 - 170 = 1630: unlike MinutesLeft, the odd seconds count.
  EXPECT_EQ(SecondsLeft(30, 170), 1630);
  EXPECT_EQ(SecondsLeft(0, 5), -5);
}

TEST(TimeLeftTest, MinutesLeftKeptIn16Bits) {
  EXPECT_EQ(MinutesLeft(32767, 0), 32767);
  // Ten minutes off gives -32778, below the 16-bit minimum; the result must stop at -32768, not
  // wrap round to 32758.
  EXPECT_EQ(MinutesLeft(-32768, 600), -32768);
}

}  // namespace

TEST(TimeLeftTest, StalledSendGivesUpWhenTheTimeIsUpOrAfterTwoMinutes) {
  // A line that takes nothing holds the run only within the time limit; with
  // no time limit, two minutes at most.
  struct Case {
    bool limited;
    int minutesLeft;
    long long stalledMs;
    bool givesUp;
  } cases[] = {
      {true, 30, 29 * 60 * 1000, false},
      {true, 1, 1000, false},
      {true, 0, 1000, true},
      {true, -5, 0, true},
      {false, 0, kStalledLineMs - 1, false},
      {false, 999, kStalledLineMs, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StalledSendGivesUp(c.limited, c.minutesLeft, c.stalledMs), c.givesUp)
        << c.limited << " " << c.minutesLeft << " " << c.stalledMs;
  }
  EXPECT_EQ(kStalledLineMs, 120000);
}

}  // namespace zorb
