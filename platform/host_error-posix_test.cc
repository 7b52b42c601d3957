/*
 * Checks the errno switch row by row, then the path variant against a real temporary directory.
 * The errno values are handed in, so no operation has to fail on the host.
 */
#include "platform/host_error-posix.h"

#include <errno.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// EIO appears twice because it alone changes with the writing flag; EXDEV and EINVAL have no case
// of their own and show the fallback.
TEST(HostErrorTest, FailureCodeFromErrnoFollowsTheHostTable) {
  struct Case {
    int err;
    bool writing;
    bool parentMissing;
    int code;
  } cases[] = {
      {ENOENT, false, false, 2},  {ENOENT, false, true, 3},    {ENOTDIR, false, false, 3},
      {EMFILE, false, false, 4},  {ENFILE, true, false, 4},    {EACCES, true, false, 5},
      {EPERM, true, false, 5},    {EISDIR, false, false, 5},   {EBADF, false, false, 6},
      {ENOSPC, true, false, 101}, {EDQUOT, true, false, 101},  {EFBIG, true, false, 101},
      {EIO, false, false, 100},   {EIO, true, false, 101},     {EROFS, true, false, 150},
      {ENXIO, false, false, 152}, {ENODEV, false, false, 152}, {ENOMEM, false, false, 203},
      {EXDEV, true, false, 162},  {EINVAL, false, false, 162},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FailureCodeFromErrno(c.err, c.writing, c.parentMissing), c.code) << c.err;
}

// Nothing creates "gone", so ENOENT below it becomes 3, while EACCES on the same path stays 5, as
// the directory matters for ENOENT alone.
TEST(HostErrorTest, FailureCodeForPathTellsAMissingDirectoryOnTheWay) {
  TempDir dir;
  struct Case {
    int err;
    std::string path;
    int code;
  } cases[] = {
      {ENOENT, dir.path + "ttyUSB9", 2},
      {ENOENT, dir.path + "gone/ttyUSB9", 3},
      {ENOENT, "ttyUSB9", 2},
      {ENOENT, "/ttyUSB9", 2},
      {EACCES, dir.path + "gone/ttyUSB9", 5},
      {ENOTDIR, dir.path + "ttyUSB9", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureCodeForPath(c.err, false, c.path), c.code) << c.path;
}

}  // namespace

}  // namespace zorb
