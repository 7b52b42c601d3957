/*
 * Checks the errno table row by row, the location a raised failure carries, and the exit code a
 * halt carries. The location test compares two offsets taken from the same load address, so it
 * holds wherever the program is loaded.
 */
#include "platform/program_end.h"

#include <errno.h>
#include <gtest/gtest.h>

namespace {

TEST(ProgramEndTest, FailureCodeFromErrnoFollowsTheHostTable) {
  // ENOENT and EIO each have two rows, since a flag changes their code; EXDEV and EINVAL have no
  // case of their own and reach the default, 162.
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

// Kept out of line so that the call has a function of its own, whose start the test can measure
// from.
__attribute__((noinline)) void FailHere() { RaiseFailure(5); }

TEST(ProgramEndTest, RaiseFailureLocatesTheCallInsideTheProgram) {
  // Stays 0 if nothing is caught, and then the comparison with start fails.
  uint32_t location = 0;
  try {
    FailHere();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.code, 5);
    location = failure.location;
  }
  // The call lies inside FailHere's code, which is relative to the load
  // address like every function of this program.
  uint32_t start = CodeLocation(reinterpret_cast<const void*>(&FailHere));
  EXPECT_NE(start, 0u);
  EXPECT_GT(location, start);
  EXPECT_LT(location, start + 64);
  EXPECT_EQ(CodeLocation(nullptr), 0u);
}

TEST(ProgramEndTest, HaltCarriesTheExitCode) {
  try {
    HaltProgram(255);
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.exitCode, 255);
  }
}

}  // namespace
