// The Windows build under wine with LORD's directory and ZORB's home under a
// directory whose name holds blanks and cmd's operators (C:\BBS Doors\ and
// worse) or a "%" (C:\BBS 100%\): wine's real cmd.exe runs the quoted page
// entry, the loop batch file's quoted call of ZORB.EXE and install's quoted
// directory changes, each "%" in a batch line doubled; uninstall takes
// those lines out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/batch_percent.h"
#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"
#include "tests/support/wine.h"
#include "tests/support/wine_console_menu.h"
#include "tests/support/wine_lord.h"

namespace zorb {

namespace {

// Where LORD and ZORB lie. A lone "%" is dropped by cmd in a batch line,
// and two of them name a variable.
const char* const kBases[] = {"BBS Doors & (Games), 1;2=3/", "BBS 100%/", "Odds 50%50%/"};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// `dir` without its trailing backslash.
std::string Bare(const std::string& dir) { return dir.substr(0, dir.size() - 1); }

TEST(WinePathsWithBlanksTest, CmdRunsTheQuotedPageEntryAndLoop) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  for (const char* base : kBases) {
    SCOPED_TRACE(base);
    TempDir dir;
    WineLord lord = MakeWineLord(dir, FillerModules(), kPageTwo, true, base);
    // LORD runs a page entry as a command line, where a "%" stays a "%":
    // the entry names the loop batch file as it is. The loop is a batch file.
    const std::vector<std::string> dat = SplitTextLines(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"));
    ASSERT_GE(dat.size(), 6u);
    EXPECT_EQ(dat[2], "call " + Quoted(lord.lordWinDir + "zorb1.bat") + " * 1");
    EXPECT_EQ(dat[4], "call " + Quoted(lord.lordWinDir + "zorb2.bat") + " * 2");
    EXPECT_EQ(SplitTextLines(ReadAnyCase(lord.lordDir, "zorb2.bat"))[2],
              BatchLiteral(Quoted(WinePath(lord.zorbDir) + "zorb.exe")) + " DOOR %1 %2");

    // The module that page 2 starts with, named by its whole path: the run
    // batch must hold it as LORD would run it.
    std::string page = ReadAnyCase(lord.lordDir, "3rdparty.da2");
    const std::string program = "IGM\\Sample.exe";
    const std::string relative = WineModuleCommand(kPageTwo[0]);
    ASSERT_EQ(relative.substr(0, program.size()), program);
    ASSERT_TRUE(Contains(page, relative)) << page;
    page.replace(page.find(relative), relative.size(),
                 Quoted(lord.lordWinDir + program) + relative.substr(program.size()));
    WriteFileBytes(lord.lordDir + "3rdparty.da2", page);

    // The LORD stand-in runs the page entry through cmd /c; the loop runs
    // ZORB's door, and the choice runs the module.
    WineProcess node({WinToolPath("lord"), lord.lordWinDir, "3", "STDIO"});
    ASSERT_TRUE(node.WaitFor(kLordPrompt)) << node.Output() << node.Errors();
    node.Send("2");
    ASSERT_TRUE(node.WaitFor(kPagePrompt)) << PlainText(node.Output()) << node.Errors();
    EXPECT_TRUE(Contains(PlainText(node.Output()), "  Other Places - Deep Forest: North\n"));
    node.Send("1");
    ASSERT_TRUE(node.WaitFor(kModuleGreeting)) << PlainText(node.Output());
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "MODULES.LOG"), "Cavern_of_Echoes ran on node 3\r\n");
    node.Send(" ");
    ASSERT_TRUE(node.WaitFor(kPagePrompt)) << PlainText(node.Output());
    node.Send("Q");
    ASSERT_TRUE(node.WaitFor(kLordPrompt)) << PlainText(node.Output());
    node.Send("q");
    EXPECT_EQ(node.WaitExit(), 0);
  }
}

TEST(WinePathsWithBlanksTest, CmdRunsInstallsQuotedLinesAndUninstallTakesThemOut) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  for (const char* base : kBases) {
    SCOPED_TRACE(base);
    TempDir dir;
    WineLord lord = MakeWineLord(dir, FillerModules(), {}, false, base);
    const std::string original = ReadAnyCase(lord.lordDir, "START.BAT");
    const std::string home = WinePath(lord.zorbDir);
    WineProcess console({lord.zorbDir + "ZORB.EXE", "CONFIG"}, lord.zorbDir);
    ASSERT_NO_FATAL_FAILURE(InstallFromMenu(console));
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "START.BAT"),
              DosText({"@ECHO OFF", "CD " + BatchLiteral(Quoted(lord.lordWinDir)),
                       "cd /d " + BatchLiteral(Quoted(Bare(home))), "ZORB.EXE MAINT",
                       "cd /d " + BatchLiteral(Quoted(Bare(lord.lordWinDir))), "LORDBOOT %1"}));

    // LORD's batch file, run by cmd from elsewhere, runs the pass in ZORB's
    // home. (Called by its path: wine starts no program in a working
    // directory whose name holds these characters.)
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "3rdparty.da1"));
    PipedRun start =
        RunUnderWine({"cmd", "/c", "call", lord.lordWinDir + "START.BAT", "1"}, dir.path);
    EXPECT_NE(start.output.find("ZORB Maintenance"), std::string::npos) << start.output;
    EXPECT_TRUE(ExistsAnyCase(lord.lordDir, "3rdparty.da1")) << start.output << start.errors;
    EXPECT_TRUE(ExistsAnyCase(lord.lordDir, "zorb1.bat"));

    console.Send("u");
    ASSERT_TRUE(console.WaitFor("otal Uninstall")) << PlainText(console.Output());
    console.Send("t");
    ASSERT_TRUE(console.WaitFor("UnInstalled!")) << PlainText(console.Output());
    ASSERT_NO_FATAL_FAILURE(PastMoreToMenu(console));
    console.Send("q");
    EXPECT_EQ(console.WaitExit(), 0);
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "START.BAT"), original);
    const std::string dat = ReadAnyCase(lord.lordDir, "3RDPARTY.DAT");
    EXPECT_FALSE(Contains(dat, "zorb1.bat")) << dat;
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "zorb1.bat"));
  }
}

}  // namespace

}  // namespace zorb
