// A file operation failing in build/ZORB.EXE: the standard failure report on
// standard output, the failure code as exit code, and a location that
// addr2line turns into ZORB's source line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

#include "tests/support/paths.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace {

struct FailureReportTest : ::testing::Test {
  TempDir home;
};

TEST_F(FailureReportTest, ReadErrorEndsWithTheReportAndItsCode) {
  std::string zorb = CopyZorbTo(home.path);
  // Reading this file fails with EIO at its first byte: a disk read error.
  ASSERT_EQ(symlink("/proc/self/mem", (home.path + "zorb.cfg").c_str()), 0);
  CapturedRun run = RunCaptured({zorb, "MAINT"}, home.path);
  EXPECT_EQ(run.exitCode, 100);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      run.output, match, std::regex("Runtime error 100 at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n$")))
      << run.output;
  std::string address = "0x" + match[1].str() + match[2].str();
  EXPECT_NE(address, "0x00000000");

  FILE* pipe = popen(("addr2line -e " + zorb + " " + address + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[4096] = {};
  bool read = fgets(line, sizeof line, pipe) != nullptr;
  int status = pclose(pipe);
  if (!read || status != 0) GTEST_SKIP() << "addr2line is not available";
  std::string where = line;
  EXPECT_EQ(where.rfind(SourceDir(), 0), 0u) << where;  // one of ZORB's own sources
  EXPECT_NE(where.find(".cc:"), std::string::npos) << where;
}

}  // namespace
