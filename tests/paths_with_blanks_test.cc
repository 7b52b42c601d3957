// LORD's directory and ZORB's home under a directory whose name holds blanks
// and the characters cmd takes as operators: the page entries, the loop
// batch files and install's lines hold their paths in double quotes, and the
// command interpreter stand-in runs them all: the pass from LORD's batch
// file, the page entry from the LORD stand-in, the door, the module. A "%"
// in a path is doubled in every batch line and stays single in the page
// entry, which LORD runs as a command line. Paths without such characters
// stay as they always were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dos/batch_percent.h"
#include "lists/loop_batch_file.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "sysop_console/install.h"
#include "sysop_console/uninstall.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"

namespace zorb {

namespace {

const char kBase[] = "BBS Doors & (Games), 1;2=3/";
// Where LORD and ZORB lie for the tests that run the whole road.
const char* const kBases[] = {kBase, "BBS 100%/", "Odds 50%50%/"};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(PathsWithBlanksTest, PassWritesQuotedPathsAndPlainOnesAsBefore) {
  for (const char* base : kBases) {
    SCOPED_TRACE(base);
    TempDir dir;
    SampleLord lord = MakeSampleLord(dir, FillerModules(), kPageTwo, base);
    const std::vector<std::string> dat = SplitTextLines(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"));
    ASSERT_GE(dat.size(), 6u);
    EXPECT_EQ(dat[2], "call " + Quoted(lord.lordDir + "zorb1.bat") + " * 1");
    EXPECT_EQ(dat[4], "call " + Quoted(lord.lordDir + "zorb2.bat") + " * 2");
    EXPECT_EQ(SplitTextLines(ReadAnyCase(lord.lordDir, "zorb1.bat"))[2],
              BatchLiteral(Quoted(lord.zorbDir + "zorb.exe")) + " DOOR %1 %2");

    // A second pass knows the quoted entries as its own: nothing changes.
    const std::string before = ReadAnyCase(lord.lordDir, "3RDPARTY.DAT");
    EXPECT_EQ(RunCaptured({lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir).exitCode, 0);
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"), before);
  }

  // Without blanks, operators or "%", byte for byte as ever.
  EXPECT_EQ(PageEntryCommand("/srv/lord/", 2), "call /srv/lord/zorb2.bat * 2");
  EXPECT_EQ(LoopBatchLines("/srv/zorb/")[2], "/srv/zorb/zorb.exe DOOR %1 %2");
}

// Page entries written another way (by an earlier build, unquoted; by hand
// or a tool, each % doubled as in a batch line): the pass takes them as its
// own entries still, and adds no second one.
TEST(PathsWithBlanksTest, PassKnowsEntriesWrittenAnotherWay) {
  struct Case {
    const char* base;
    std::string (*entry)(const std::string& loop);
  } cases[] = {
      {kBase, [](const std::string& loop) { return "call " + loop + " * 1"; }},
      {"BBS 100%/",
       [](const std::string& loop) { return "call " + BatchLiteral(Quoted(loop)) + " * 1"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    TempDir dir;
    SampleLord lord = MakeSampleLord(dir, FillerModules(), {}, c.base);
    std::string dat = ReadAnyCase(lord.lordDir, "3RDPARTY.DAT");
    const std::string quoted = "call " + Quoted(lord.lordDir + "zorb1.bat") + " * 1";
    ASSERT_TRUE(Contains(dat, quoted)) << dat;
    dat.replace(dat.find(quoted), quoted.size(), c.entry(lord.lordDir + "zorb1.bat"));
    WriteFileBytes(lord.lordDir + "3RDPARTY.DAT", dat);
    EXPECT_EQ(RunCaptured({lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir).exitCode, 0);
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "3RDPARTY.DAT"), dat);
  }
}

TEST(PathsWithBlanksTest, ThePageEntryRunsTheDoorAndTheModule) {
  for (const char* base : kBases) {
    SCOPED_TRACE(base);
    TempDir dir;
    SampleLord lord = MakeSampleLord(dir, FillerModules(), kPageTwo, base);
    PtyPair line;
    PtyProcess local(LordCommand(lord, 3, line.slavePath));
    ASSERT_TRUE(WaitOnLine(line, local, kLordPrompt)) << local.Output();
    line.Send("2");
    ASSERT_TRUE(WaitOnLine(line, local, kPagePrompt)) << PlainText(line.Output()) << local.Output();
    EXPECT_TRUE(Contains(PlainText(line.Output()), "  Other Places - Deep Forest: North\n"));
    line.Send("1");
    ASSERT_TRUE(WaitOnLine(line, local, kModuleGreeting)) << PlainText(line.Output());
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "MODULES.LOG"), "Cavern_of_Echoes ran on node 3\r\n");
  }
}

// Install's lines in LORD's batch file, run by the interpreter stand-in from
// elsewhere: the pass runs in ZORB's home, LORD in its own directory; one
// uninstall gives the file back as it was.
TEST(PathsWithBlanksTest, InstallsLinesRunAndUninstallKnowsThem) {
  for (const char* base : kBases) {
    SCOPED_TRACE(base);
    TempDir dir;
    SampleLord lord = MakeSampleLord(dir, FillerModules(), {}, base);
    const std::string batch = lord.lordDir + "START.BAT";
    const std::string original = DosText({"@ECHO OFF", "LORDBOOT %1"});
    WriteFileBytes(batch, original);
    WriteFileBytes(lord.lordDir + "LORDBOOT", "#!/bin/sh\necho \"LORD starts node $1 in $PWD\"\n");
    chmod((lord.lordDir + "LORDBOOT").c_str(), 0755);

    ASSERT_TRUE(InstallMaintenance(batch, lord.zorbDir, lord.lordDir));
    const std::string home = lord.zorbDir.substr(0, lord.zorbDir.size() - 1);
    const std::string lordText = lord.lordDir.substr(0, lord.lordDir.size() - 1);
    EXPECT_EQ(FileBytes(batch),
              DosText({"@ECHO OFF", "cd " + BatchLiteral(Quoted(home)), "ZORB.EXE MAINT",
                       "cd " + BatchLiteral(Quoted(lordText)), "LORDBOOT %1"}));

    const CapturedRun start = RunCaptured({ToolPath("batch"), batch, "1"}, dir.path);
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(Contains(start.output, "ZORB Maintenance")) << start.output;
    EXPECT_TRUE(Contains(start.output, "Finished.")) << start.output;
    EXPECT_TRUE(Contains(start.output, "LORD starts node 1 in " + lordText + "\n")) << start.output;
    EXPECT_FALSE(Contains(start.output, "Invalid directory")) << start.output;

    ASSERT_TRUE(RemoveMaintenanceFromBatch(batch, lord.zorbDir, lord.lordDir));
    EXPECT_EQ(FileBytes(batch), original);
  }
}

}  // namespace

}  // namespace zorb
