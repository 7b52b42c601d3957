// The sysop's side of the Windows build under wine, on a LORD directory with
// Windows paths: the maintenance pass and the loop batch files it writes,
// install and uninstall from the console (keys on a pipe), the installed
// lines run by wine's cmd.exe, and ERROR.LOG kept hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_console_menu.h"
#include "tests/support/wine_lord.h"

namespace zorb {

namespace {

// The display lines of a module list (every second line after the comments).
std::vector<std::string> DisplayLines(const std::string& list) {
  std::vector<std::string> lines = SplitTextLines(list), shown;
  size_t first = 0;
  while (first < lines.size() && (lines[first].empty() || lines[first][0] == ';')) ++first;
  for (size_t i = first + 1; i < lines.size(); i += 2) shown.push_back(lines[i]);
  return shown;
}

// `dir` without its trailing backslash, as install writes it after "cd ".
std::string Bare(const std::string& dir) { return dir.substr(0, dir.size() - 1); }

TEST(WineMaintenanceTest, PassWritesPagesAndLoopBatchFilesWithWindowsPaths) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir wineDir, linuxDir;
  WineLord lord = MakeWineLord(wineDir, FillerModules(), kPageTwo);
  SampleLord linuxLord = MakeSampleLord(linuxDir, FillerModules(), kPageTwo);

  const std::string loop = DosText(
      {":START", "@ECHO OFF", WinePath(lord.zorbDir) + "zorb.exe DOOR %1 %2",
       "if errorlevel 1 goto proc1", "if errorlevel 0 goto DONE", ":PROC1", "CALL RUN%1.BAT",
       "if errorlevel 1 goto DONE", "if errorlevel 0 goto START", "goto START", ":DONE"});
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "zorb1.bat"), loop);
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "zorb2.bat"), loop);
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "zorb3.bat"));

  // The same modules land on the same pages as with the Linux build.
  for (const char* list : {"3RDPARTY.DAT", "3rdparty.da1", "3rdparty.da2"}) {
    std::vector<std::string> shown = DisplayLines(ReadAnyCase(lord.lordDir, list));
    EXPECT_FALSE(shown.empty()) << list;
    EXPECT_EQ(shown, DisplayLines(ReadAnyCase(linuxLord.lordDir, list))) << list;
  }
  std::vector<std::string> dat = SplitTextLines(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"));
  ASSERT_GE(dat.size(), 6u);
  EXPECT_EQ(dat[2], "call " + lord.lordWinDir + "zorb1.bat * 1");
  EXPECT_EQ(dat[4], "call " + lord.lordWinDir + "zorb2.bat * 2");

  // A second pass over the same files changes nothing.
  std::string before = ReadAnyCase(lord.lordDir, "3RDPARTY.DAT");
  EXPECT_EQ(WineMaintain(lord), 0);
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"), before);
}

TEST(WineConsoleTest, InstallPutsTheBlockThatCmdThenRuns) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {}, false);
  WineProcess console({lord.zorbDir + "ZORB.EXE", "CONFIG"}, lord.zorbDir);
  ASSERT_NO_FATAL_FAILURE(InstallFromMenu(console));
  console.Send("q");
  EXPECT_EQ(console.WaitExit(), 0);
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "START.BAT"),
            DosText({"@ECHO OFF", "CD " + lord.lordWinDir, "cd /d " + Bare(WinePath(lord.zorbDir)),
                     "ZORB.EXE MAINT", "cd /d " + Bare(lord.lordWinDir), "LORDBOOT %1"}));

  // LORD's batch file, run by cmd from elsewhere, runs the pass before LORD
  // (there is no LORDBOOT here: cmd says so and goes on).
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "3rdparty.da1"));
  PipedRun start = RunUnderWine({"cmd", "/c", lord.lordWinDir + "START.BAT", "1"}, dir.path);
  EXPECT_TRUE(ExistsAnyCase(lord.lordDir, "3rdparty.da1")) << start.output << start.errors;
  EXPECT_TRUE(ExistsAnyCase(lord.lordDir, "zorb1.bat"));
  EXPECT_NE(start.output.find("ZORB Maintenance"), std::string::npos) << start.output;
}

// ZORB's home on a drive of its own, LORD on another: LORD's batch file, run
// by cmd on LORD's drive, still reaches ZORB.EXE through install's lines.
TEST(WineConsoleTest, InstallReachesZorbOnAnotherDrive) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir, otherDrive;
  WineLord lord = MakeWineLord(dir, FillerModules(), {}, false);
  WineDrive drive(otherDrive.path);
  ASSERT_NE(drive.letter, 0) << "no free drive letter in the wine prefix";
  const std::string zorbDir = otherDrive.path + "zorb/";
  std::filesystem::create_directories(zorbDir);
  std::filesystem::copy_file(WinZorbExe(), zorbDir + "ZORB.EXE");
  otherDrive.Write("zorb/zorb.cfg", dir.Read("zorb/zorb.cfg"));
  const std::string home = drive.Path(zorbDir);

  WineProcess console({home + "ZORB.EXE", "CONFIG"}, zorbDir);
  ASSERT_NO_FATAL_FAILURE(InstallFromMenu(console));
  console.Send("q");
  EXPECT_EQ(console.WaitExit(), 0);
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "START.BAT"),
            DosText({"@ECHO OFF", "CD " + lord.lordWinDir, "cd /d " + Bare(home), "ZORB.EXE MAINT",
                     "cd /d " + Bare(lord.lordWinDir), "LORDBOOT %1"}));

  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "3rdparty.da1"));
  PipedRun start = RunUnderWine({"cmd", "/c", lord.lordWinDir + "START.BAT", "1"}, lord.lordDir);
  EXPECT_TRUE(ExistsAnyCase(lord.lordDir, "3rdparty.da1")) << start.output << start.errors;
  EXPECT_NE(start.output.find("ZORB Maintenance"), std::string::npos) << start.output;
}

TEST(WineConsoleTest, TotalUninstallTakesZorbOut) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), kPageTwo);
  WineProcess console({lord.zorbDir + "ZORB.EXE", "CONFIG"}, lord.zorbDir);
  ASSERT_NO_FATAL_FAILURE(InstallFromMenu(console));
  console.Send("u");
  ASSERT_TRUE(console.WaitFor("otal Uninstall")) << PlainText(console.Output());
  console.Send("t");
  ASSERT_TRUE(console.WaitFor("UnInstalled!")) << PlainText(console.Output());
  ASSERT_NO_FATAL_FAILURE(PastMoreToMenu(console));
  console.Send("q");
  EXPECT_EQ(console.WaitExit(), 0);

  EXPECT_EQ(ReadAnyCase(lord.lordDir, "START.BAT"),
            DosText({"@ECHO OFF", "CD " + lord.lordWinDir, "LORDBOOT %1"}));
  for (const char* gone : {"zorb1.bat", "zorb2.bat", "3rdparty.da1", "3rdparty.da2"})
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, gone)) << gone;
  std::string dat = ReadAnyCase(lord.lordDir, "3RDPARTY.DAT");
  EXPECT_EQ(dat.find("zorb1.bat"), std::string::npos) << dat;
  EXPECT_NE(dat.find("Filler 1\r\n"), std::string::npos) << dat;
}

// A sysop may hide ERROR.LOG; the door run appends to it all the same and it
// stays hidden.
TEST(WineErrorLogTest, HiddenErrorLogIsAppendedToAndStaysHidden) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {});
  WriteStdioNodeFiles(dir, "lord/", 4);
  dir.Write("lord/ERROR.LOG", "earlier entry\r\n");
  PipedRun hide =
      RunUnderWine({"cmd", "/c", "attrib +h ERROR.LOG & attrib ERROR.LOG"}, lord.lordDir);
  ASSERT_NE(hide.output.find("H "), std::string::npos) << hide.output << hide.errors;

  PipedRun door = RunUnderWine({lord.zorbDir + "ZORB.EXE", "DOOR", "4", "1"}, lord.lordDir, "2");
  EXPECT_EQ(door.exitCode, 1) << door.errors;
  EXPECT_EQ(dir.Read("lord/ERROR.LOG"), "earlier entry\r\nError Log Generated by ZORB\r\n \r\n");
  PipedRun look = RunUnderWine({"cmd", "/c", "attrib ERROR.LOG"}, lord.lordDir);
  EXPECT_NE(look.output.find("H "), std::string::npos) << look.output;
}

}  // namespace

}  // namespace zorb
