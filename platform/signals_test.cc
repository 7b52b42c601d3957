/*
 * Checks the rules that link taking a signal to the wake state, in terms that hold for every host.
 * DeliverHostSignal raises the signals, and the tests compare what the take, the query and the
 * wake state then report.
 */
#include "platform/signals.h"

#include <gtest/gtest.h>

#include "tests/support/host_signal.h"

namespace zorb {

namespace {

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SignalsInstall();
    while (SignalsTake() != PendingSignal::None) {
    }
  }
};

TEST_F(SignalsTest, WakeStaysSetUntilEverySignalIsTaken) {
  ASSERT_NE(SignalsWaitHandle(), -1);
  EXPECT_FALSE(SignalsWakeIsSet());
  DeliverHostSignal(PendingSignal::Terminate);
  DeliverHostSignal(PendingSignal::Hangup);
  // Asking takes nothing: the terminate must still be there for the take below.
  EXPECT_TRUE(SignalsPending());
  EXPECT_TRUE(SignalsWakeIsSet());
  EXPECT_EQ(SignalsTake(), PendingSignal::Terminate);  // in the order they came
  EXPECT_TRUE(SignalsWakeIsSet());                     // the hangup still wakes a wait
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(SignalsWakeIsSet());
  EXPECT_FALSE(SignalsPending());
  EXPECT_EQ(SignalsTake(), PendingSignal::None);
}

TEST_F(SignalsTest, TakeBreakLeavesOtherSignalsAwake) {
  EXPECT_FALSE(SignalsTakeBreak());
  DeliverHostSignal(PendingSignal::Hangup);
  // A pending hangup is no break key, and the refused call must leave it recorded.
  EXPECT_FALSE(SignalsTakeBreak());
  DeliverHostSignal(PendingSignal::Break);
  EXPECT_TRUE(SignalsTakeBreak());
  // Taking the break may not clear the wake for the hangup, or the next wait would sleep through
  // it.
  EXPECT_TRUE(SignalsWakeIsSet());
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(SignalsWakeIsSet());
}

}  // namespace

}  // namespace zorb
