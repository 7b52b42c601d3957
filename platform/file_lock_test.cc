#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

struct FileLockTest : ::testing::Test {
  TempDir dir;
  std::string path = dir.path + "zorbpass.lck";
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheFileGoesWithTheLock) {
  FileLock first, second;
  ASSERT_EQ(TryTakeFileLock(path, first), LockAttempt::kTaken);
  EXPECT_TRUE(dir.Exists("zorbpass.lck"));
  // A second taker is turned away, even one in the same process.
  EXPECT_EQ(TryTakeFileLock(path, second), LockAttempt::kHeld);
  EXPECT_EQ(second.handle, -1);
  ReleaseFileLock(first);
  EXPECT_FALSE(dir.Exists("zorbpass.lck"));
  ReleaseFileLock(first);  // once let go, nothing is left to let go of
  ASSERT_EQ(TryTakeFileLock(path, second), LockAttempt::kTaken);
  ReleaseFileLock(second);
}

TEST_F(FileLockTest, AFileNobodyHoldsIsTakenOver) {
  dir.Write("ZORBPASS.LCK", "4242\r\n");  // left by a process long gone
  FileLock lock;
  ASSERT_EQ(TryTakeFileLock(path, lock), LockAttempt::kTaken);
  ReleaseFileLock(lock);
  EXPECT_FALSE(dir.Exists("ZORBPASS.LCK"));
}

// No directory to make the lock file in: no lock, and no failure. A name
// that holds something else is a failure 5 of the name, as for every file
// ZORB writes (dos_file_kinds-posix_test.cc for FIFOs, sockets, devices and
// links).
TEST_F(FileLockTest, NoLockWhereNoFileCanBeMadeAndAFailureWhereTheNameHoldsOther) {
  FileLock lock;
  EXPECT_EQ(TryTakeFileLock(dir.path + "missing/zorbpass.lck", lock), LockAttempt::kUnavailable);
  dir.Write("zorbpass.lck/x", "");  // a directory by the name
  EXPECT_EQ(FailureOf([&] { TryTakeFileLock(path, lock); }), 5);
  EXPECT_EQ(lock.handle, -1);
  EXPECT_TRUE(dir.Exists("zorbpass.lck/x"));
}

}  // namespace

}  // namespace zorb
