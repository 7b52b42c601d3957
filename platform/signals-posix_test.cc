/*
 * Raises real signals in the test process and checks their order and that the wake descriptor
 * stays readable while one is pending.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include "platform/signals.h"

namespace {

bool WakeReadable() {
  pollfd wake = {SignalsWakeFd(), POLLIN, 0};
  return poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN);
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SignalsInstall();
    // The stamps are process-wide, so a signal left by an earlier test would show up here.
    while (SignalsTake() != PendingSignal::None) {
    }
  }
};

TEST_F(SignalsTest, WakeStaysReadableUntilEverySignalIsTaken) {
  EXPECT_FALSE(WakeReadable());
  raise(SIGTERM);
  // SignalsTake scans the hangup's slot before SIGTERM's, but SIGTERM has the lower stamp.
  raise(SIGHUP);
  EXPECT_TRUE(SignalsPending());
  EXPECT_TRUE(WakeReadable());
  EXPECT_EQ(SignalsTake(), PendingSignal::Terminate);  // in the order they came
  EXPECT_TRUE(WakeReadable());                         // the hangup still wakes a poll
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(WakeReadable());
  EXPECT_FALSE(SignalsPending());
  EXPECT_EQ(SignalsTake(), PendingSignal::None);
}

TEST_F(SignalsTest, TakeBreakLeavesOtherSignalsAwake) {
  EXPECT_FALSE(SignalsTakeBreak());
  raise(SIGHUP);
  EXPECT_FALSE(SignalsTakeBreak());
  raise(SIGINT);
  EXPECT_TRUE(SignalsTakeBreak());
  // Taking the break emptied the wake pipe; this byte was put back for the hangup.
  EXPECT_TRUE(WakeReadable());
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(WakeReadable());
}

}  // namespace
