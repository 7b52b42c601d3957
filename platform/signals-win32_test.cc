// What only the Windows host has: the console's control events.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <thread>

#include "platform/signals-win32.h"
#include "platform/signals.h"

namespace zorb {

namespace {

// Recorded signals belong to the whole process, so anything an earlier test left must be taken
// first. SignalsTake hands out one signal per call, hence the loop.
class SignalsWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    SignalsInstall();
    while (SignalsTake() != PendingSignal::None) {
    }
  }
};

TEST_F(SignalsWin32Test, ControlEventsMapToTheirSignals) {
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
    // The second take shows that one event leaves a single record, and that the next case starts
    // with nothing pending.
    EXPECT_EQ(SignalsTake(), PendingSignal::None) << c.event;
  }
}

TEST_F(SignalsWin32Test, AnEventWhileAWaitSleepsWakesIt) {
  HANDLE wake = reinterpret_cast<HANDLE>(SignalsWaitHandle());
  std::thread signaller([] {
    // The pause lets the wait below begin first, so that it is woken rather than finding the event
    // already set.
    Sleep(50);
    SignalsRecordControlEvent(CTRL_C_EVENT);
  });
  // EXPECT, not ASSERT: after a timeout the join must still be reached, since destroying a
  // joinable thread terminates the program.
  EXPECT_EQ(WaitForSingleObject(wake, 10000), WAIT_OBJECT_0);
  signaller.join();
  EXPECT_EQ(SignalsTake(), PendingSignal::Break);
}

}  // namespace

}  // namespace zorb
