#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace zorb {

namespace {

// A write to a reader that is gone fails (EPIPE) and never kills the run;
// the SIGPIPE it raises, and one sent by hand, are taken as SIGTERM, so
// that the run ends through its exit steps.
TEST(SignalsPosixTest, SigpipeFailsTheWriteAndIsTakenAsTerminate) {
  SignalsInstall();
  while (SignalsTake() != PendingSignal::None) {
  }
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  close(pipeFds[0]);
  errno = 0;
  EXPECT_EQ(write(pipeFds[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(pipeFds[1]);
  EXPECT_EQ(SignalsTake(), PendingSignal::Terminate);
  ASSERT_EQ(raise(SIGPIPE), 0);
  EXPECT_EQ(SignalsTake(), PendingSignal::Terminate);
  EXPECT_EQ(SignalsTake(), PendingSignal::None);
}

}  // namespace

}  // namespace zorb
