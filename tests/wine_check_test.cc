// ZORB.EXE CHECK of the Windows build under wine, over the sample LORD its
// own pass set up: Windows paths in every finding, a module's program found
// as cmd finds it (PATHEXT, without regard to case), the exit code through
// wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace {

TEST(WineCheckTest, FindingsNameTheFilesAsWindowsDoes) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  const WineLord lord = MakeWineLord(dir, FillerModules(), kPageTwo);
  // The sample's START.BAT starts LORD without ZORB's pass.
  PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  const std::string batch = lord.lordWinDir + "START.BAT, line ";
  EXPECT_EQ(run.output.rfind(batch, 0), 0u) << run.output;
  EXPECT_NE(run.output.find("no ZORB.EXE MAINT block"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\r\n1 finding.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);

  std::filesystem::remove(lord.lordDir + "zorb2.bat");
  run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  EXPECT_NE(run.output.find("\r\n" + lord.lordWinDir +
                            "zorb2.bat: is missing, but the page entry "
                            "of page 2"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\r\n2 findings.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);
}

// ZORB and LORD in C:\BBS 100%\ as wine shows it: CHECK reads install's
// lines as cmd runs them. With each % doubled they are right; an earlier
// build's lone % sends both directory changes elsewhere.
TEST(WineCheckTest, BlockDirectoriesWithAPercentAreReadAsCmdRunsThem) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  const WineLord lord = MakeWineLord(dir, FillerModules(), kPageTwo, true, "BBS 100%/");
  const std::string home = WinePath(lord.zorbDir);
  const auto batch = [&](const std::string& percent) {
    const auto change = [&](const std::string& winDir) {
      std::string text = "cd /d \"" + winDir.substr(0, winDir.size() - 1) + "\"";
      std::string written;
      for (char c : text) written += c == '%' ? percent : std::string(1, c);
      return written;
    };
    return DosText(
        {"@ECHO OFF", change(home), "ZORB.EXE MAINT", change(lord.lordWinDir), "LORDBOOT %1"});
  };
  WriteFileBytes(lord.lordDir + "START.BAT", batch("%%"));
  PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  EXPECT_EQ(run.output, "0 findings.\r\n");
  EXPECT_EQ(run.exitCode, 0);

  WriteFileBytes(lord.lordDir + "START.BAT", batch("%"));
  run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  const std::string where = lord.lordWinDir + "START.BAT, line ";
  EXPECT_EQ(run.output.rfind(where +
                                 "2: the maintenance block before line 5 does not change to "
                                 "ZORB's home " +
                                 home,
                             0),
            0u)
      << run.output;
  EXPECT_NE(run.output.find("\r\n" + where +
                            "4: the maintenance block before line 5 does not "
                            "change back to LORD's directory " +
                            lord.lordWinDir),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\r\n2 findings.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
