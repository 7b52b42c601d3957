#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/support/entry_kind.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace zorb {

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

// A lock name that is a link, to a file too, or a read-only file is a
// failure 5: holders make and remove the lock file, never what a link leads
// to; what stands there stays as it was.
TEST(FileLockPosixTest, ALinkOrAReadOnlyFileByTheNameIsAFailure) {
  TempDir dir;
  const std::string path = dir.path + "zorbpass.lck";
  dir.Write("target", "the sysop's\r\n");
  const struct {
    const char* what;
    std::function<void()> make;
    char kind;
  } cases[] = {
      {"a link to a file", [&] { symlink((dir.path + "target").c_str(), path.c_str()); }, 'l'},
      {"a read-only file",
       [&] {
         dir.Write("zorbpass.lck", "4242\r\n");
         chmod(path.c_str(), 0444);
       },
       'f'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    c.make();
    ASSERT_EQ(KindOf(path), c.kind);
    FileLock lock;
    EXPECT_EQ(FailureOf([&] { TryTakeFileLock(path, lock); }), 5);
    EXPECT_EQ(lock.handle, -1);
    EXPECT_EQ(KindOf(path), c.kind);
    EXPECT_EQ(dir.Read("target"), "the sysop's\r\n");
  }
}

}  // namespace

}  // namespace zorb
