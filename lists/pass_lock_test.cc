#include "lists/pass_lock.h"

#include <gtest/gtest.h>

#include "tests/support/capture_sink.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A taker that finds the lock held says once that it waits, and gives up
// when the wait is over; one that finds it free holds it until its
// PassLock goes.
TEST(PassLockTest, WaitsThenGivesUpAndLetsGoAtTheEnd) {
  TempDir dir;
  FileLock other;
  ASSERT_EQ(TryTakeFileLock(PassLockName(dir.path), other), LockAttempt::kTaken);
  ClearCaptured();
  {
    PassLock held;
    EXPECT_FALSE(TakePassLock(dir.path, held, 200, kCaptureSink));
    EXPECT_EQ(held.lock.handle, -1);
  }
  EXPECT_EQ(CapturedText(), "`2Another maintenance pass is running: waiting for it to end...\n");
  EXPECT_TRUE(dir.Exists("zorbpass.lck"));  // still the other's
  ReleaseFileLock(other);
  {
    PassLock held;
    EXPECT_TRUE(TakePassLock(dir.path, held, 200, kCaptureSink));
    EXPECT_TRUE(dir.Exists("zorbpass.lck"));
  }
  EXPECT_FALSE(dir.Exists("zorbpass.lck"));
}

}  // namespace

}  // namespace zorb
