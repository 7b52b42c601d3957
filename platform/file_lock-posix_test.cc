/*
 * Has a child process take the lock and die by SIGKILL, then checks that the parent can take it
 * over.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(FileLockPosixTest, AKilledHoldersLockIsTakenOver) {
  TempDir dir;
  const std::string path = dir.path + "zorbpass.lck";
  // The child's byte tells the parent that its attempt is over; without it the parent might get
  // the lock first.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    FileLock lock;
    const char taken = TryTakeFileLock(path, lock) == LockAttempt::kTaken ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');
  FileLock lock;
  EXPECT_EQ(TryTakeFileLock(path, lock), LockAttempt::kHeld);
  kill(holder, SIGKILL);
  // Waits until the child is really gone, since its lock lasts until its descriptor is closed.
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(dir.Exists("zorbpass.lck"));  // the killed holder's file stays
  EXPECT_EQ(TryTakeFileLock(path, lock), LockAttempt::kTaken);
  ReleaseFileLock(lock);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
