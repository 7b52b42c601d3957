#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/signals.h"

namespace {

bool WakeSet() {
  HANDLE wake = reinterpret_cast<HANDLE>(static_cast<intptr_t>(SignalsWakeFd()));
  return WaitForSingleObject(wake, 0) == WAIT_OBJECT_0;
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SignalsInstall();
    while (SignalsTake() != PendingSignal::None) {
    }
  }
};

TEST_F(SignalsTest, ControlEventsMapToTheirSignals) {
  struct Case {
    DWORD event;
    PendingSignal signal;
  } cases[] = {{CTRL_C_EVENT, PendingSignal::Break},
               {CTRL_BREAK_EVENT, PendingSignal::Break},
               {CTRL_CLOSE_EVENT, PendingSignal::Hangup},
               {CTRL_LOGOFF_EVENT, PendingSignal::Terminate},
               {CTRL_SHUTDOWN_EVENT, PendingSignal::Terminate}};
  for (const Case& c : cases) {
    SignalsRecordControlEvent(c.event);
    EXPECT_EQ(SignalsTake(), c.signal) << c.event;
    EXPECT_EQ(SignalsTake(), PendingSignal::None) << c.event;
  }
}

TEST_F(SignalsTest, WakeStaysSetUntilEverySignalIsTaken) {
  ASSERT_NE(SignalsWakeFd(), -1);
  EXPECT_FALSE(WakeSet());
  SignalsRecordControlEvent(CTRL_SHUTDOWN_EVENT);
  SignalsRecordControlEvent(CTRL_CLOSE_EVENT);
  EXPECT_TRUE(SignalsPending());
  EXPECT_TRUE(WakeSet());
  EXPECT_EQ(SignalsTake(), PendingSignal::Terminate);  // in the order they came
  EXPECT_TRUE(WakeSet());                              // the hangup still wakes a wait
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(WakeSet());
  EXPECT_FALSE(SignalsPending());
}

TEST_F(SignalsTest, TakeBreakLeavesOtherSignalsAwake) {
  EXPECT_FALSE(SignalsTakeBreak());
  SignalsRecordControlEvent(CTRL_CLOSE_EVENT);
  EXPECT_FALSE(SignalsTakeBreak());
  SignalsRecordControlEvent(CTRL_BREAK_EVENT);
  EXPECT_TRUE(SignalsTakeBreak());
  EXPECT_TRUE(WakeSet());
  EXPECT_EQ(SignalsTake(), PendingSignal::Hangup);
  EXPECT_FALSE(WakeSet());
}

TEST_F(SignalsTest, AnEventWhileAWaitSleepsWakesIt) {
  HANDLE wake = reinterpret_cast<HANDLE>(static_cast<intptr_t>(SignalsWakeFd()));
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void*) -> DWORD {
        Sleep(50);
        SignalsRecordControlEvent(CTRL_C_EVENT);
        return 0;
      },
      nullptr, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(wake, 10000), WAIT_OBJECT_0);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(SignalsTake(), PendingSignal::Break);
}

}  // namespace
