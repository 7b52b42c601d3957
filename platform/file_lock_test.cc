#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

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

TEST_F(FileLockTest, NoLockWhereNoFileCanBeMade) {
  FileLock lock;
  EXPECT_EQ(TryTakeFileLock(dir.path + "missing/zorbpass.lck", lock), LockAttempt::kUnavailable);
  dir.Write("zorbpass.lck/x", "");  // a directory by the name
  EXPECT_EQ(TryTakeFileLock(path, lock), LockAttempt::kUnavailable);
  EXPECT_EQ(lock.handle, -1);
}

}  // namespace
