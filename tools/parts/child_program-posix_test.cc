/*
 * Runs real children and decodes the raw wait status with the system's macros, as callers must.
 */
#include "tools/parts/child_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

namespace zorb {

namespace {

// It is called in the child, so setting a variable here would not reach the test.
void NoteNothing(const std::string&) {}

TEST(ChildProgramTest, RunChildProgramGivesTheWaitStatus) {
  int status = RunChildProgram({"/bin/sh", "-c", "exit 7"}, NoteNothing);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(ChildProgramTest, RunChildProgramEndsAChildThatCannotStartWith127) {
  int status = RunChildProgram({"/nonexistent/program"}, NoteNothing);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
}

}  // namespace

}  // namespace zorb
