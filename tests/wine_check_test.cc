// ZORB.EXE CHECK of the Windows build under wine, over the sample LORD its
// own pass set up: Windows paths in every finding, a module's program found
// as cmd finds it (PATHEXT, without regard to case), the exit code through
// wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check/batch_module.h"
#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace zorb {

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
  EXPECT_NE(run.output.find("\r\n1 finding, 0 notes.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);

  std::filesystem::remove(lord.lordDir + "zorb2.bat");
  run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  EXPECT_NE(run.output.find("\r\n" + lord.lordWinDir +
                            "zorb2.bat: is missing, but the page entry "
                            "of page 2"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\r\n2 findings, 0 notes.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);

  // A DOOR32.SYS the board writes for each call, in a Windows path: a note.
  std::filesystem::create_directories(lord.lordDir + "drop");
  WriteFileBytes(lord.lordDir + "NODE7.DAT",
                 DosText({"COMDEVICE DOOR32 " + lord.lordWinDir + "drop\\door32.sys"}));
  run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "CHECK"});
  EXPECT_NE(run.output.find("\r\n" + lord.lordWinDir +
                            "NODE7.DAT, line 1: note: COMDEVICE DOOR32 names " + lord.lordWinDir +
                            "drop\\door32.sys, which is not there now"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\r\n2 findings, 1 note.\r\n"), std::string::npos) << run.output;
}

// CHECK's rule for a .bat module on a page, against wine's real cmd.exe:
// after "call", the module's errorlevel is 0 exactly when the rule says its
// last command that sets one sets 0. The module's program ends with 3.
TEST(WineCheckTest, TheBatchModuleRuleIsCmds) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  std::filesystem::copy_file(WinToolPath("sample_module"), dir.path + "sample_module.exe");
  const std::string program = "sample_module.exe 1 Game 3";
  const std::vector<std::vector<std::string>> cases = {
      {"@echo off", program, "exit /b 0"},
      {program, "exit /b 0", "", "rem done", ":end"},
      {program, "exit /b 0", ":: a comment", "exit /b"},
      {program, "exit /b 0", "echo.", "goto :eof"},
      {"@echo off", program},
      {program, "exit /b 1"},
      {program, "echo back"},
      {program, "ver >nul"},
  };
  std::vector<std::string> runner = {"@echo off"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "m" + std::to_string(i) + ".bat";
    WriteFileBytes(dir.path + name, DosText(cases[i]));
    runner.push_back("call " + name);
    runner.push_back("echo EL" + std::to_string(i) + "=%errorlevel%");
  }
  WriteFileBytes(dir.path + "r.bat", DosText(runner));
  // A key for each run of the module, which waits for one.
  const PipedRun run =
      RunUnderWine({"cmd", "/c", "r.bat"}, dir.path, std::string(cases.size(), 'x'));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string mark = "EL" + std::to_string(i) + "=";
    const std::size_t at = run.output.find(mark);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string level = run.output.substr(at + mark.size(), 1);
    EXPECT_EQ(EndsWithErrorlevelZero(cases[i]),
              level == "0" && run.output[at + mark.size() + 1] == '\r')
        << "case " << i << ": errorlevel " << level;
  }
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
  EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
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
  EXPECT_NE(run.output.find("\r\n2 findings, 0 notes.\r\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace

}  // namespace zorb
