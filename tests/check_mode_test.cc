// ZORB.EXE CHECK end to end: the real program over a LORD directory that
// its own maintenance pass set up, once clean and then with one fault each.
// Every run must leave every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/install.h"
#include "lists/move_journal.h"
#include "platform/directory_change.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/list_files.h"
#include "tests/support/read_only.h"
#include "tests/support/run_capture.h"
#include "tests/support/zorb_beside_lord.h"

namespace fs = std::filesystem;

namespace {

// Module n: the program GAME<n>.EXE in LORD's directory (stored as
// game<n>.exe, found without regard to case), named "Game <n>".
ListLines Game(int n) {
  return {"GAME" + std::to_string(n) + ".EXE *", "`2Game " + std::to_string(n)};
}

ListLines Games(int first, int last) {
  ListLines lines;
  for (int n = first; n <= last; ++n) {
    for (const std::string& line : Game(n)) lines.push_back(line);
  }
  return lines;
}

// Every file below `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().string()] = FileBytes(entry.path().string());
  }
  return files;
}

// The output's lines, CR LF taken off.
std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A LORD directory as ZORB's pass leaves it: LORD.EXE, START.BAT with the
// maintenance block, ten modules (seven stay in LORD's menu, three on page
// 1 with its entry and zorb1.bat), NODE1.DAT on STDIO.
class CheckModeTest : public ::testing::Test, public ZorbBesideLord {
 public:
  void SetUp() override {
    Configure(2);
    WriteFileBytes(lord + "LORD.EXE", "");
    for (int n = 1; n <= 20; ++n) WriteFileBytes(lord + "game" + std::to_string(n) + ".exe", "");
    WriteFileBytes(lord + "START.BAT",
                   DosText({DirectoryChangeLine(DirectoryText(home)), "ZORB.EXE MAINT",
                            DirectoryChangeLine(DirectoryText(lord)), "LORDBOOT /N1"}));
    WriteFileBytes(lord + "3RDPARTY.DAT", DosText(Games(1, 10)));
    WriteFileBytes(lord + "NODE1.DAT", DosText({"COMDEVICE STDIO"}));
    WriteFileBytes(lord + "Hook.exe", "");
    WriteFileBytes(lord + "zorb.sos", DosText({"hook.exe"}));
    const CapturedRun maint = RunCaptured({home + "ZORB.EXE", "MAINT"});
    ASSERT_EQ(maint.exitCode, 0) << maint.output;
    ASSERT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Games(8, 10)));
    ASSERT_TRUE(fs::exists(lord + "zorb1.bat"));
  }

  // Runs ZORB.EXE CHECK and asserts that it wrote no file.
  CapturedRun Check() {
    const auto before = Snapshot(dir.path);
    CapturedRun run = RunCaptured({home + "ZORB.EXE", "CHECK"});
    EXPECT_EQ(Snapshot(dir.path), before) << "CHECK changed a file";
    return run;
  }

  // Replaces `from` in the file by `to` (it must be there).
  void Edit(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = FileBytes(path);
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    WriteFileBytes(path, bytes.replace(at, from.size(), to));
  }

  std::string PageOne() const { return lord + "3rdparty.da1"; }
  std::string ThirdParty() const { return lord + "3RDPARTY.DAT"; }
  std::string PageEntry(int page) const {
    return DosText(
        {"call " + lord + "zorb" + std::to_string(page) + ".bat * " + std::to_string(page),
         page == 1 ? "`2Deep Forest" : "`2Deep Forest`%: `0East"});
  }
};

TEST_F(CheckModeTest, CleanInstallationGivesOnlyTheCountAndZero) {
  const CapturedRun run = Check();
  EXPECT_EQ(run.output, "0 findings.\r\n");
  EXPECT_EQ(run.exitCode, 0);
}

struct FaultCase {
  const char* name;
  std::function<void(CheckModeTest&)> make;  // puts the one fault in
  std::string where;                         // the finding's start, relative to the temp dir
  std::string says;                          // a piece of what it says
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

void Append(const std::string& path, const std::string& bytes) {
  WriteFileBytes(path, FileBytes(path) + bytes);
}

const std::vector<FaultCase> kFaults = {
    {"ZorbCfgMissing", [](CheckModeTest& t) { fs::remove(t.home + "zorb.cfg"); },
     "home/zorb.cfg: missing", "Run ZORB.EXE CONFIG"},
    {"OpenPlacesNotANumber",
     [](CheckModeTest& t) {
       WriteFileBytes(t.home + "zorb.cfg", DosText({t.lord, t.lord + "START.BAT", "x"}));
     },
     "home/zorb.cfg, line 3: ", "not a number from 1 to 8"},
    {"LordDirectoryMissing",
     [](CheckModeTest& t) {
       WriteFileBytes(t.home + "zorb.cfg",
                      DosText({t.dir.path + "gone/", t.lord + "START.BAT", "2"}));
     },
     "home/zorb.cfg, line 1: ", "does not exist"},
    {"LordExeMissing", [](CheckModeTest& t) { fs::remove(t.lord + "LORD.EXE"); },
     "lord/LORD.EXE: missing", "holds no LORD"},
    {"LordBatchMissing", [](CheckModeTest& t) { fs::remove(t.lord + "START.BAT"); },
     "lord/START.BAT: missing", "line 2"},
    {"BootLineWithoutBlock",
     [](CheckModeTest& t) { Append(t.lord + "START.BAT", DosText({"LORDBOOT /N2"})); },
     "lord/START.BAT, line 5: ", "no ZORB.EXE MAINT block"},
    {"BlockChangesToAnotherHome",
     [](CheckModeTest& t) {
       t.Edit(t.lord + "START.BAT", DirectoryChangeLine(DirectoryText(t.home)), "cd /elsewhere");
     },
     "lord/START.BAT, line 1: ", "does not change to ZORB's home"},
    {"NoBootLine",
     [](CheckModeTest& t) { WriteFileBytes(t.lord + "START.BAT", DosText({"@echo off"})); },
     "lord/START.BAT: ", "holds no LORDBOOT line"},
    {"ByteOrderMark",
     [](CheckModeTest& t) {
       WriteFileBytes(t.ThirdParty(), "\xEF\xBB\xBF" + FileBytes(t.ThirdParty()));
     },
     "lord/3RDPARTY.DAT, line 1: ", "byte-order mark"},
    {"BareCarriageReturn",
     [](CheckModeTest& t) {
       WriteFileBytes(t.ThirdParty(), "; LORD's list\r; modules\r\n" + FileBytes(t.ThirdParty()));
     },
     "lord/3RDPARTY.DAT, line 1: ", "bare CR"},
    {"CtrlZBeforeTheEnd", [](CheckModeTest& t) { t.Edit(t.PageOne(), "GAME10", "\x1aGAME10"); },
     "lord/3rdparty.da1, line 5: ", "Ctrl-Z"},
    {"LineOver255",
     [](CheckModeTest& t) { t.Edit(t.PageOne(), "`2Game 9", "`2" + std::string(300, 'x')); },
     "lord/3rdparty.da1, line 4: ", "302 characters"},
    {"OddNumberOfEntryLines", [](CheckModeTest& t) { Append(t.PageOne(), DosText({"`2Stray"})); },
     "lord/3rdparty.da1, line 7: ", "odd number of entry lines (7)"},
    {"ModuleHoldsTheMarkerWord",
     [](CheckModeTest& t) { t.Edit(t.PageOne(), "`2Game 9", "`2Zorbak's Quest"); },
     "lord/3rdparty.da1, line 4: ", "\"Zorbak's Quest\": its name holds the word ZORB"},
    {"CommandHoldsTheMarkerWord",
     [](CheckModeTest& t) { t.Edit(t.PageOne(), "GAME9.EXE *", "ZORBAK.EXE *"); },
     "lord/3rdparty.da1, line 3: ", "its command line holds the word ZORB"},
    {"CommentHoldsTheMarkerWord",
     [](CheckModeTest& t) {
       WriteFileBytes(t.ThirdParty(), DosText({"; ZORB's pages"}) + FileBytes(t.ThirdParty()));
     },
     "lord/3RDPARTY.DAT, line 1: ", "comment holds the word ZORB"},
    {"ModuleListedTwice", [](CheckModeTest& t) { Append(t.PageOne(), DosText(Game(8))); },
     "lord/3rdparty.da1, line 7: ", "listed a second time (first in "},
    {"MoreThan18EntryLines", [](CheckModeTest& t) { Append(t.PageOne(), DosText(Games(11, 17))); },
     "lord/3rdparty.da1: ", "holds 20 entry lines"},
    {"ReadOnlyList", [](CheckModeTest& t) { ASSERT_TRUE(MakeReadOnly(t.ThirdParty())); },
     "lord/3RDPARTY.DAT: ", "is read-only"},
    {"LoopBatchFileMissing", [](CheckModeTest& t) { fs::remove(t.lord + "zorb1.bat"); },
     "lord/zorb1.bat: ", "the page entry of page 1"},
    {"PageEntryCallsAnotherDirectory",
     [](CheckModeTest& t) {
       t.Edit(t.ThirdParty(), "call " + t.lord, "call " + t.dir.path + "old/");
     },
     "lord/3RDPARTY.DAT, line 1: ", "old/zorb1.bat, which is not there"},
    {"PageFileMissing", [](CheckModeTest& t) { fs::remove(t.PageOne()); },
     "lord/3rdparty.da1: ", "is missing, but the page entry of page 1"},
    {"PageWithoutEntry", [](CheckModeTest& t) { t.Edit(t.ThirdParty(), t.PageEntry(1), ""); },
     "lord/3rdparty.da1: ", "no page entry for page 1"},
    {"PageAfterAMissingPage",
     [](CheckModeTest& t) {
       t.Edit(t.ThirdParty(), t.PageEntry(1), t.PageEntry(1) + t.PageEntry(3));
       fs::copy_file(t.lord + "zorb1.bat", t.lord + "zorb3.bat");
       WriteFileBytes(t.lord + "3rdparty.da3", DosText(Game(11)));
     },
     "lord/3rdparty.da3: ", "page file 2 is missing"},
    {"LoopBatchFileDiffers",
     [](CheckModeTest& t) { Append(t.lord + "zorb1.bat", DosText({"REM edited"})); },
     "lord/zorb1.bat: ", "differs from the loop batch file ZORB writes"},
    {"MoveJournalLeftOver",
     [](CheckModeTest& t) {
       // A pass cut short before its one write to page 1.
       const std::string page = FileBytes(t.PageOne());
       MoveJournal journal;
       journal.files.push_back({"3rdparty.da1", true, page});
       journal.writes.push_back({"3rdparty.da1", page + DosText(Game(11))});
       WriteFileBytes(t.lord + "zorbmove.jnl", EncodeMoveJournal(journal));
     },
     "lord/zorbmove.jnl: ", "next pass finishes those writes first"},
    {"MoveJournalDamaged",
     [](CheckModeTest& t) { WriteFileBytes(t.lord + "zorbmove.jnl", "cut short"); },
     "lord/zorbmove.jnl: ", "is damaged"},
    {"ProgramNotFound", [](CheckModeTest& t) { fs::remove(t.lord + "game9.exe"); },
     "lord/3rdparty.da1, line 3: ", "\"Game 9\", GAME9.EXE, is not found"},
    {"BatchModuleOnAPage",
     [](CheckModeTest& t) {
       t.Edit(t.PageOne(), "GAME9.EXE *", "call Game9.bat *");
       WriteFileBytes(t.lord + "GAME9.BAT", DosText({"game9.exe %1"}));
     },
     "lord/3rdparty.da1, line 3: ", "errorlevel 0"},
    {"UnknownKeyword",
     [](CheckModeTest& t) { WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVISE STDIO"})); },
     "lord/NODE1.DAT, line 1: ", "no keyword COMDEVISE"},
    {"InvalidStatus",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE STDIO", "STATUS MAYBE"}));
     },
     "lord/NODE1.DAT, line 2: ", "STATUS takes ON or OFF"},
    {"MaxTimeBelowOne",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE STDIO", "MAXTIME 0"}));
     },
     "lord/NODE1.DAT, line 2: ", "MAXTIME is the most minutes a player may have, 1 or more"},
    {"ComDeviceNoTerminal",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "line.txt", "");
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE " + t.lord + "line.txt"}));
     },
     "lord/NODE1.DAT, line 1: ", "is no terminal device"},
    {"Door32PathMissing",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/node1/door32.sys"}));
     },
     "lord/NODE1.DAT, line 1: ", "directory"},
    {"HookProgramMissing", [](CheckModeTest& t) { fs::remove(t.lord + "Hook.exe"); },
     "lord/zorb.sos, line 1: ", "names hook.exe, which is not there"},
    {"ErrorLogOverOneMegabyte",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "ERROR.LOG", std::string(1024 * 1024 + 1, 'x'));
     },
     "lord/ERROR.LOG: ", "is 1048577 bytes long"},
};

class CheckFindsTest : public CheckModeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CheckFindsTest, OneFaultOneFindingAndOne) {
  GetParam().make(*this);
  const CapturedRun run = Check();
  const std::vector<std::string> lines = OutputLines(run.output);
  ASSERT_EQ(lines.size(), 2u) << run.output;
  EXPECT_EQ(lines[0].rfind(dir.path + GetParam().where, 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "1 finding.");
  EXPECT_EQ(run.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckFindsTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckModeTest, FindingsAreCountedAndAFileThatCannotBeReadIsAFailure) {
  fs::remove(lord + "LORD.EXE");
  fs::remove(lord + "zorb1.bat");
  CapturedRun run = Check();
  EXPECT_EQ(OutputLines(run.output).back(), "2 findings.") << run.output;
  EXPECT_EQ(run.exitCode, 1);

  // A list that is there but no plain file cannot be read: the failure's
  // code and report, after the findings made before it.
  ASSERT_TRUE(MakeFifo(ThirdParty()));
  run = Check();
  EXPECT_EQ(run.exitCode, 5) << run.output;
  EXPECT_NE(run.output.find(lord + "LORD.EXE: missing"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Runtime error 005 at "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("findings."), std::string::npos) << run.output;
}

}  // namespace
