#include "platform/failure_and_halt.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

__attribute__((noinline)) void FailHere() { RaiseFailure(5); }

TEST(ProgramEndTest, RaiseFailureLocatesTheCallInsideTheProgram) {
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

}  // namespace zorb
