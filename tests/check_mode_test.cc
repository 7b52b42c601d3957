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

#include "lists/lord_batch.h"
#include "lists/move_journal.h"
#include "platform/directory_change.h"
#include "sysop_console/install.h"
#include "sysop_console/uninstall.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/list_files.h"
#include "tests/support/read_only.h"
#include "tests/support/run_capture.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

// Module n: the program GAME<n>.EXE in LORD's directory (stored as
// game<n>.exe, found without regard to case), named "Game <n>".
ListLines Game(int n) {
  // One entry is two lines, the command line and then the display line, so n modules take 2n lines
  // of a list. The line numbers expected further down are worked out from this.
  return {"GAME" + std::to_string(n) + ".EXE *", "`2Game " + std::to_string(n)};
}

// Both ends are included: Games(8, 10) gives the six lines of modules 8, 9 and 10. With first
// above last the result is empty.
ListLines Games(int first, int last) {
  ListLines lines;
  for (int n = first; n <= last; ++n) {
    for (const std::string& line : Game(n)) lines.push_back(line);
  }
  return lines;
}

// Every file below `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // Keyed by path, so comparing two snapshots shows a file that was added or removed as well as
  // one whose bytes changed.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // FIFOs are passed over here, since opening one to read could block the test. Directories are
    // not recorded either. is_regular_file follows links, so a link to a plain file is entered
    // under the link's name.
    if (entry.is_regular_file()) files[entry.path().string()] = FileBytes(entry.path().string());
  }
  return files;
}

// The output's lines, CR LF taken off.
std::vector<std::string> OutputLines(const std::string& output) {
  // A line feed at the very end of the output adds no empty last line. That is why the tests can
  // take back() for the count line and size() - 2 for the sentence about the next pass.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    // A last piece without a line feed still counts as a line; setting end to the size also makes
    // start pass the size and ends the loop.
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
    // Programs for twenty modules although ten are listed: the tests that add modules 11 to 20
    // must not set off a "not found" finding as well.
    for (int n = 1; n <= 20; ++n) WriteFileBytes(lord + "game" + std::to_string(n) + ".exe", "");
    WriteFileBytes(lord + "START.BAT",
                   DosText({DirectoryChangeLine(DirectoryText(home)), "ZORB.EXE MAINT",
                            DirectoryChangeLine(DirectoryText(lord)), "LORDBOOT /N1"}));
    WriteFileBytes(lord + "3RDPARTY.DAT", DosText(Games(1, 10)));
    WriteFileBytes(lord + "NODE1.DAT", DosText({"COMDEVICE STDIO"}));
    // Spelled in other letters than in zorb.sos, so the clean installation also shows that the
    // hook's program is found without regard to case.
    WriteFileBytes(lord + "Hook.exe", "");
    WriteFileBytes(lord + "zorb.sos", DosText({"hook.exe"}));
    const CapturedRun maint = RunCaptured({home + "ZORB.EXE", "MAINT"});
    // A fatal failure in SetUp keeps the test body from running, so a broken start is not reported
    // as a wrong finding.
    ASSERT_EQ(maint.exitCode, 0) << maint.output;
    ASSERT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Games(8, 10)));
    ASSERT_TRUE(fs::exists(lord + "zorb1.bat"));
  }

  // Runs ZORB.EXE CHECK and asserts that it wrote no file.
  CapturedRun Check() {
    // The snapshot covers the whole temp directory, ZORB's home as well as LORD's directory.
    const auto before = Snapshot(dir.path);
    CapturedRun run = RunCaptured({home + "ZORB.EXE", "CHECK"});
    // EXPECT and not ASSERT: this function returns a value, which a fatal assertion does not
    // allow, and the caller can still judge the output.
    EXPECT_EQ(Snapshot(dir.path), before) << "CHECK changed a file";
    return run;
  }

  // Replaces `from` in the file by `to` (it must be there).
  void Edit(const std::string& path, const std::string& from, const std::string& to) {
    // Replaces the first place where the text stands and leaves later ones alone. An empty `to`
    // deletes the text, and repeating `from` inside `to` inserts beside it.
    std::string bytes = FileBytes(path);
    const std::size_t at = bytes.find(from);
    // A fatal assertion leaves just this function. The test is marked as failed, but the caller
    // goes on with the file unedited.
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    WriteFileBytes(path, bytes.replace(at, from.size(), to));
  }

  // The page file's name is in small letters, as the pass creates it, while the fixture writes
  // 3RDPARTY.DAT in capitals. On a file system that heeds case the spelling matters to the tests'
  // own reads.
  std::string PageOne() const { return lord + "3rdparty.da1"; }
  std::string ThirdParty() const { return lord + "3RDPARTY.DAT"; }
  // The tests ask for pages 1 and 3. Any page but 1 gets the East name here, which does not suit
  // page 2: the pass names that one "Deep Forest: North". For page 1 the text must match the
  // pass's entry byte for byte, or Edit does not find it.
  std::string PageEntry(int page) const {
    return DosText(
        {"call " + lord + "zorb" + std::to_string(page) + ".bat * " + std::to_string(page),
         page == 1 ? "`2Deep Forest" : "`2Deep Forest`%: `0East"});
  }
};

TEST_F(CheckModeTest, CleanInstallationGivesOnlyTheCountAndZero) {
  // The whole output is compared, so a single extra line of any kind fails the test.
  const CapturedRun run = Check();
  EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
  EXPECT_EQ(run.exitCode, 0);
}

// A Linux program is a file without an extension: the command interpreter
// runs it by its name as written, and CHECK finds it so, in LORD's
// directory and by its path.
TEST_F(CheckModeTest, AProgramWithoutAnExtensionIsFound) {
  // The list below says lordigm, so the lookup has to disregard case for a name without an
  // extension too.
  WriteFileBytes(lord + "LordIgm", "");
  // On Linux the execute bit, not the name, makes a file a program that can be run.
  fs::permissions(lord + "LordIgm", fs::perms::owner_all);
  fs::create_directories(dir.path + "bin");
  WriteFileBytes(dir.path + "bin/tavern", "");
  fs::permissions(dir.path + "bin/tavern", fs::perms::owner_all);
  // The match includes ".EXE", so it could not be taken for GAME10.EXE.
  Edit(ThirdParty(), "GAME1.EXE *", "lordigm *");
  // The second module is given by its full path with arguments behind it, one of them beginning
  // with a slash like the path itself.
  Edit(ThirdParty(), "GAME2.EXE *", dir.path + "bin/tavern * /N*");
  const CapturedRun run = Check();
  EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
  EXPECT_EQ(run.exitCode, 0);
}

// The lines of the output that are findings or notes: each begins with the
// file it is about, here always below the temp dir.
std::vector<std::string> FindingLines(const std::string& output, const std::string& dir) {
  std::vector<std::string> lines;
  for (const std::string& line : OutputLines(output)) {
    // rfind with position 0 looks at the start of the line and nowhere else, so it is a prefix
    // test. Lines about the next pass may name files below the temp dir too, but they do not begin
    // with one and stay out.
    if (line.rfind(dir, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// One row for each fault. The row is built before any fixture exists, so `make` is handed the
// fixture later, and `where` leaves out the temp dir, whose name is not known yet. `where` must
// begin the line; `says` may stand anywhere in it. With a second finding the order counts: where2
// is held against the second line.
struct FaultCase {
  const char* name;
  std::function<void(CheckModeTest&)> make;  // puts the fault in
  std::string where;                         // the finding's start, relative to the temp dir
  std::string says;                          // a piece of what it says
  std::string where2 = "";                   // a second finding the fault makes, if any
  std::string says2 = "";
};

// GoogleTest finds this through the argument's namespace and prints the case by name. Without it,
// a failure would show the struct as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

void Append(const std::string& path, const std::string& bytes) {
  WriteFileBytes(path, FileBytes(path) + bytes);
}

const std::vector<FaultCase> kFaults = {
    {"ZorbCfgMissing", [](CheckModeTest& t) { fs::remove(t.home + "zorb.cfg"); },
     "home/zorb.cfg: missing", "Run ZORB.EXE CONFIG"},
    {"OpenPlacesNotANumber",
     [](CheckModeTest& t) {
       // zorb.cfg has three lines: LORD's directory, LORD's batch file and the number of open
       // places. The first two stay right, so the finding can only be about the third.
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
       // A comment line of its own at the top, so the entries keep their pairs and the word in the
       // comment is the one thing to find.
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
       // The first "call" with LORD's directory is page 1's entry. The real zorb1.bat stays where
       // it is, so the finding shows that CHECK follows the path in the entry.
       t.Edit(t.ThirdParty(), "call " + t.lord, "call " + t.dir.path + "old/");
     },
     "lord/3RDPARTY.DAT, line 1: ", "old/zorb1.bat, which is not there"},
    {"PageFileMissing", [](CheckModeTest& t) { fs::remove(t.PageOne()); },
     "lord/3rdparty.da1: ", "is missing, but the page entry of page 1"},
    {"PageWithoutEntry", [](CheckModeTest& t) { t.Edit(t.ThirdParty(), t.PageEntry(1), ""); },
     "lord/3rdparty.da1: ", "no page entry for page 1"},
    {"PageAfterAMissingPage",
     [](CheckModeTest& t) {
       // Page 3 gets its entry, its loop batch file and a list with a module, so that the gap at
       // page 2 is the one finding left.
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
       // The journal pairs the list as it stood with the bytes meant for it. The page on disk
       // still has the old bytes, so the write that adds module 11 is still to be done.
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
       // Zero is the nearest value below the lowest one allowed.
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE STDIO", "MAXTIME 0"}));
     },
     "lord/NODE1.DAT, line 2: ", "MAXTIME is the most minutes a player may have, 1 or more"},
    {"ComDeviceNoTerminal",
     [](CheckModeTest& t) {
       // The file has to exist: the case is about a path that is there but leads to a plain file,
       // not about a missing one.
       WriteFileBytes(t.lord + "line.txt", "");
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE " + t.lord + "line.txt"}));
     },
     "lord/NODE1.DAT, line 1: ", "is no terminal device"},
    {"Door32PathMissing",
     [](CheckModeTest& t) {
       // Neither drop nor drop/node1 exists, and this makes it a finding. With the directory there
       // and just the file absent it is a note, as the case Door32WrittenPerCall shows.
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/node1/door32.sys"}));
     },
     "lord/NODE1.DAT, line 1: ", "directory"},
    {"HookProgramMissing", [](CheckModeTest& t) { fs::remove(t.lord + "Hook.exe"); },
     "lord/zorb.sos, line 1: ", "names hook.exe, which is not there"},
    {"ThirdPartyMissing", [](CheckModeTest& t) { fs::remove(t.ThirdParty()); },
     "lord/3RDPARTY.DAT: missing", "Put LORD's 3RDPARTY.DAT back"},
    {"ThirdPartyADirectory",
     [](CheckModeTest& t) {
       // The file must go first, because a directory cannot be created under a name that is taken.
       fs::remove(t.ThirdParty());
       fs::create_directory(t.ThirdParty());
     },
     "lord/3RDPARTY.DAT: is a directory, not a plain file", "LORD's own 3RDPARTY.DAT"},
    {"PageFileAFifo", [](CheckModeTest& t) { ASSERT_TRUE(MakeFifo(t.PageOne())); },
     "lord/3rdparty.da1: is a FIFO, not a plain file", "failure 5"},
    {"PageSlotADirectory", [](CheckModeTest& t) { fs::create_directory(t.lord + "3rdparty.da3"); },
     "lord/3rdparty.da3: is a directory, not a plain file", "failure 5"},
    {"LoopBatchFileABrokenLink",
     [](CheckModeTest& t) {
       // A test that follows links would report nothing at this name. The finding shows that CHECK
       // looks at the link itself, even for page 2, which does not exist yet.
       ASSERT_EQ(symlink((t.lord + "gone.bat").c_str(), (t.lord + "zorb2.bat").c_str()), 0);
     },
     "lord/zorb2.bat: is a link that leads to nothing", "page 2's loop"},
    {"NodeFileAFifo", [](CheckModeTest& t) { ASSERT_TRUE(MakeFifo(t.lord + "NODE1.DAT")); },
     "lord/NODE1.DAT: is a FIFO, not a plain file", "every door run on node 1"},
    {"NodeFileADirectory", [](CheckModeTest& t) { fs::create_directory(t.lord + "node2.dat"); },
     "lord/node2.dat: is a directory, not a plain file", "every door run on node 2"},
    {"JournalAFifo", [](CheckModeTest& t) { ASSERT_TRUE(MakeFifo(t.lord + "zorbmove.jnl")); },
     "lord/zorbmove.jnl: is a FIFO, not a plain file", "every maintenance pass"},
    {"LockADirectory", [](CheckModeTest& t) { fs::create_directory(t.lord + "zorbpass.lck"); },
     "lord/zorbpass.lck: is a directory, not a plain file", "Remove it"},
    {"LockALinkToAFile",
     [](CheckModeTest& t) {
       // The link's target is a good plain file, so the finding is about the link and not about
       // where it leads.
       WriteFileBytes(t.lord + "mine.txt", "");
       ASSERT_EQ(symlink((t.lord + "mine.txt").c_str(), (t.lord + "zorbpass.lck").c_str()), 0);
     },
     "lord/zorbpass.lck: is a link, not a plain file", "Remove it"},
    {"LockReadOnly",
     [](CheckModeTest& t) {
       // Written before it is made read-only, since the other order would have the test refused at
       // its own file.
       WriteFileBytes(t.lord + "zorbpass.lck", "");
       ASSERT_TRUE(MakeReadOnly(t.lord + "zorbpass.lck"));
     },
     "lord/zorbpass.lck: is read-only", "Remove it"},
    {"DisplayLineMissing", [](CheckModeTest& t) { t.Edit(t.PageOne(), "`2Game 9\r\n", ""); },
     "lord/3rdparty.da1, line 3: ", "has no display line"},
    {"CommandLineMissing", [](CheckModeTest& t) { t.Edit(t.PageOne(), "GAME9.EXE *\r\n", ""); },
     "lord/3rdparty.da1, line 3: ", "(\"Game 9\") has no command line"},
    // The pass still takes the line for page 1's entry and adds none: no
    // second finding that sends the sysop to the pass.
    {"PageEntryDisplayLineMissing",
     [](CheckModeTest& t) { t.Edit(t.ThirdParty(), "`2Deep Forest\r\n", ""); },
     "lord/3RDPARTY.DAT, line 1: ", "has no display line"},
    {"StatusYesAndAnUnknownKeywordAfterIt",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT",
                      DosText({"COMDEVICE STDIO", "STATUS YES", "COMDEVISE STDIO"}));
     },
     "lord/NODE1.DAT, line 2: ", "STATUS takes ON or OFF",
     "lord/NODE1.DAT, line 3: ", "no keyword COMDEVISE"},
    {"Door32FileUnusable",
     [](CheckModeTest& t) {
       // The path in NODE1.DAT is relative, and the finding names the file below LORD's directory.
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/door32.sys"}));
       fs::create_directories(t.lord + "drop");
       WriteFileBytes(t.lord + "drop/door32.sys", DosText({"2", "5"}));
     },
     "lord/drop/door32.sys: ", "line 3 is missing"},
    {"LoopProgramMissing",
     [](CheckModeTest& t) {
       // The directory old is not created, so the program named does not exist. The edit also
       // makes the batch file unlike the one ZORB writes, yet one finding is expected and not a
       // second for the difference.
       t.Edit(t.lord + "zorb1.bat", t.home + "zorb.exe", t.dir.path + "old/zorb.exe");
     },
     "lord/zorb1.bat, line 3: ", "old/zorb.exe, which is not there"},
    {"LoopProgramNotRunnable",
     [](CheckModeTest& t) {
       fs::create_directories(t.dir.path + "old");
       WriteFileBytes(t.dir.path + "old/zorb.exe", "");
       // fs::permissions replaces all the bits by default, so owner_read takes away the right to
       // execute. The program is then there but cannot be run, unlike in the case before.
       fs::permissions(t.dir.path + "old/zorb.exe", fs::perms::owner_read);
       t.Edit(t.lord + "zorb1.bat", t.home + "zorb.exe", t.dir.path + "old/zorb.exe");
     },
     "lord/zorb1.bat, line 3: ", "may not be run"},
    {"PageWithoutEntryBehindAMissingPage",
     [](CheckModeTest& t) { WriteFileBytes(t.lord + "3rdparty.da3", DosText(Games(11, 20))); },
     "lord/3rdparty.da3: ", "page file 2 is missing"},
    {"ModuleMidMoveUnderAJournal",
     [](CheckModeTest& t) {
       // A pass cut short after its write to page 1 and before the one to
       // 3RDPARTY.DAT: the moving module stands in both lists.
       const std::string page = FileBytes(t.PageOne());
       // Both lists are read before anything is written, since the journal has to record the state
       // before the pass.
       const std::string dat = FileBytes(t.ThirdParty());
       MoveJournal journal;
       journal.files.push_back({"3rdparty.da1", true, page});
       journal.files.push_back({"3rdparty.dat", true, dat});
       // Module 7 goes in front of modules 8 to 10 on page 1.
       journal.writes.push_back({"3rdparty.da1", DosText(Game(7)) + page});
       // Module 7 is the last entry of 3RDPARTY.DAT, so cutting at its command line leaves the
       // page entry and modules 1 to 6.
       journal.writes.push_back({"3rdparty.dat", dat.substr(0, dat.find("GAME7.EXE"))});
       WriteFileBytes(t.lord + "zorbmove.jnl", EncodeMoveJournal(journal));
       // Carries out the first write and not the second, so module 7 is now listed twice on disk.
       // The one finding expected is the journal's; the double listing is not reported beside it.
       WriteFileBytes(t.PageOne(), journal.writes[0].bytes);
     },
     "lord/zorbmove.jnl: ", "next pass finishes those writes first"},
    {"ErrorLogOverOneMegabyte",
     [](CheckModeTest& t) {
       // 1024 * 1024 is 1048576, so one byte more gives the 1048577 in the finding.
       WriteFileBytes(t.lord + "ERROR.LOG", std::string(1024 * 1024 + 1, 'x'));
     },
     "lord/ERROR.LOG: ", "is 1048577 bytes long"},
};

// The fixture base gives every row its own temp directory and its own maintenance run, so no fault
// carries over into the next case; the other base supplies GetParam().
class CheckFindsTest : public CheckModeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CheckFindsTest, OneFaultItsFindingsAndOne) {
  const FaultCase& fault = GetParam();
  // The fault goes in after SetUp and before Check takes its first snapshot, so the test's own
  // changes are not laid to CHECK.
  fault.make(*this);
  const CapturedRun run = Check();
  const std::vector<std::string> lines = FindingLines(run.output, dir.path);
  const std::size_t count = fault.where2.empty() ? 1 : 2;
  // Fatal, because the lines below index into the list. The whole output is printed, as a wrong
  // count is best explained by the lines themselves.
  ASSERT_EQ(lines.size(), count) << run.output;
  EXPECT_EQ(lines[0].rfind(dir.path + fault.where, 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(fault.says), std::string::npos) << lines[0];
  if (count == 2) {
    EXPECT_EQ(lines[1].rfind(dir.path + fault.where2, 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(fault.says2), std::string::npos) << lines[1];
  }
  // The count line is compared in full and so checks the plural: "1 finding, 0 notes." but "2
  // findings, 0 notes."
  EXPECT_EQ(OutputLines(run.output).back(),
            std::to_string(count) + (count == 1 ? " finding, 0 notes." : " findings, 0 notes."));
  // The exit code says that there are findings, not how many: it is 1 for two findings as well.
  EXPECT_EQ(run.exitCode, 1);
}

// The row's name becomes part of the test's name. GoogleTest wants it unique within the suite and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, CheckFindsTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal or lock that stops the next pass (which here has modules to
// move): CHECK does not say that the pass finishes a move, nor what it does.
TEST_F(CheckModeTest, NoNextPassToldWhileTheJournalOrTheLockIsInTheWay) {
  // The cases run in a loop within one test and share one fixture, so each round has to clear away
  // what the round before left.
  const struct {
    const char* name;
    std::function<void(CheckModeTest&)> make;
  } cases[] = {
      {"journal a directory",
       [](CheckModeTest& t) { fs::create_directory(t.lord + "zorbmove.jnl"); }},
      {"journal a FIFO", [](CheckModeTest& t) { ASSERT_TRUE(MakeFifo(t.lord + "zorbmove.jnl")); }},
      {"lock a link to a file",
       [](CheckModeTest& t) {
         WriteFileBytes(t.lord + "mine.txt", "");
         ASSERT_EQ(symlink((t.lord + "mine.txt").c_str(), (t.lord + "zorbpass.lck").c_str()), 0);
       }},
      {"lock read-only",
       [](CheckModeTest& t) {
         WriteFileBytes(t.lord + "zorbpass.lck", "");
         ASSERT_TRUE(MakeReadOnly(t.lord + "zorbpass.lck"));
       }},
  };
  // Two more modules give the pass something to move. Otherwise the missing plan could not be told
  // from a pass with nothing to do.
  const std::string dat = FileBytes(ThirdParty()) + DosText(Games(11, 12));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all because the journal may be a directory here; it does nothing if the name is free.
    // The plain remove on the next line takes away a link itself and not the file it leads to.
    fs::remove_all(lord + "zorbmove.jnl");
    fs::remove(lord + "zorbpass.lck");
    // Puts the list back to the same bytes for every round, whatever the MAINT run of the round
    // before did.
    WriteFileBytes(ThirdParty(), dat);
    c.make(*this);
    const CapturedRun run = Check();
    const std::vector<std::string> lines = OutputLines(run.output);
    // The check below reads the last line but one, so there must be two.
    ASSERT_GE(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[lines.size() - 2],
              "What the next maintenance pass does is not worked out: it ends at the first of "
              "the names above that is no plain file.")
        << run.output;
    EXPECT_EQ(run.exitCode, 1);
    // The pass refuses it as CHECK says.
    const CapturedRun maint = RunCaptured({home + "ZORB.EXE", "MAINT"});
    // The same code 5 that CHECK's findings on such files announce as "failure 5".
    EXPECT_EQ(maint.exitCode, 5) << maint.output;
  }
}

// A journal whose move the lists' changes since do not merge with: the
// next pass writes nothing, so CHECK does not say that it finishes the move.
TEST_F(CheckModeTest, AJournalThatDoesNotMergeIsNoMoveTheNextPassFinishes) {
  // Page 1 changed since in a way that reads as two changes that judge
  // equally and ask for other lists (lists/move_journal_test.cc).
  MoveJournal journal;
  // The journal records page 1 with module 8 and no page 2. Its writes put module 8 on page 2 and
  // leave module 9 on page 1.
  journal.files = {{"3rdparty.da1", true, DosText(Game(8))}, {"3rdparty.da2", false, ""}};
  journal.writes = {{"3rdparty.da2", DosText(Game(8))}, {"3rdparty.da1", DosText(Game(9))}};
  WriteFileBytes(lord + "zorbmove.jnl", EncodeMoveJournal(journal));
  // Page 1 now lists modules 8 and 9, which is neither the recorded state (8) nor the planned one
  // (9). The journal alone cannot tell how to go on from there.
  WriteFileBytes(PageOne(), DosText(Games(8, 9)));
  // Page 2 already has the bytes of the journal's first write, as if the pass had been cut short
  // after it.
  WriteFileBytes(lord + "3rdparty.da2", DosText(Game(8)));
  const CapturedRun run = Check();
  const std::vector<std::string> lines = OutputLines(run.output);
  ASSERT_GE(lines.size(), 2u) << run.output;
  EXPECT_NE(run.output.find("do not merge with its move"), std::string::npos) << run.output;
  EXPECT_EQ(lines[lines.size() - 2],
            "The next maintenance pass writes nothing while the lists do not merge with the "
            "move left in " +
                lord +
                "zorbmove.jnl: run CHECK again once each module is listed only once and the "
                "journal is deleted.")
      << run.output;
  EXPECT_EQ(run.exitCode, 1);
  const CapturedRun maint = RunCaptured({home + "ZORB.EXE", "MAINT"});
  // The pass gives the same reason as CHECK, so the two judge the journal alike.
  EXPECT_NE(maint.output.find("do not merge"), std::string::npos) << maint.output;
}

// LORD's batch file as cmd runs it: which lines start LORD, and whether
// install's block goes where it says.
struct BatchLineCase {
  // Used as the test's name as well, so it must be unique and have no spaces or punctuation.
  const char* name;
  // A function and not a finished list, because the lines hold the fixture's directories, which
  // are known once SetUp has run.
  std::function<ListLines(const CheckModeTest&)> batch;  // START.BAT's lines
  int line;                                              // of the one finding; 0: none
  std::vector<std::string> says;                         // pieces of what it says
};

void PrintTo(const BatchLineCase& c, std::ostream* out) { *out << c.name; }

// The same three lines that SetUp writes in front of the boot line. The last one, index 2, is the
// way back to LORD's directory, which one case below replaces.
ListLines InstallBlock(const CheckModeTest& t) {
  return {DirectoryChangeLine(DirectoryText(t.home)), "ZORB.EXE MAINT",
          DirectoryChangeLine(DirectoryText(t.lord))};
}

const std::vector<BatchLineCase> kBatchLineCases = {
    // Install leaves a boot line in other letters alone: CHECK says so.
    {"OtherCaseBootLine",
     [](const CheckModeTest& t) {
       return JoinLines({InstallBlock(t), {"LORDBOOT /N1", "Lordboot /N2"}});
     },
     5,
     {"starts LORD as \"Lordboot\"", "install puts its block only in front of LORDBOOT",
      "Write LORDBOOT in capitals", "take ZORB out (ZORB.EXE CONFIG, (U)ninstall, Minor)"}},
    {"LowerCaseBootLineOnly",
     [](const CheckModeTest&) {
       // No block at all and no boot line in capitals: the finding sends the sysop to install, not
       // to uninstall.
       return ListLines{"@echo off", "lordboot %1"};
     },
     2,
     {"starts LORD as \"lordboot\"", "install ZORB: ZORB.EXE CONFIG, (I)nstall."}},
    {"OtherCaseBootLineAfterABlock",
     [](const CheckModeTest& t) {
       // The spelling alone is no fault: with a block in front of it the boot line does its work,
       // so nothing is reported.
       return JoinLines({InstallBlock(t), {"LordBoot /N1"}});
     },
     0,
     {}},
    {"RemarksAndLabelsAreNoBootLines",
     [](const CheckModeTest& t) {
       // After the sound boot line come the forms that cmd does not run: REM in either case,
       // indented and with an @, a comment with two colons, a label, and a bare rem. If one were
       // taken for a boot line, it would be reported as having no block.
       return JoinLines({InstallBlock(t),
                         {"LORDBOOT /N1", "REM LORDBOOT /N2", "  @rem lordboot /N3",
                          ":: LORDBOOT /N4", ":LORDBOOT", "rem"}});
     },
     0,
     {}},
    {"BlockChangesBackToAnotherDirectory",
     [](const CheckModeTest& t) {
       ListLines block = InstallBlock(t);
       block[2] = "cd /elsewhere";
       return JoinLines({block, {"LORDBOOT /N1"}});
     },
     3,
     {"does not change back to LORD's directory", "Take ZORB out"}},
};

class CheckBatchLinesTest : public CheckModeTest,
                            public ::testing::WithParamInterface<BatchLineCase> {};

TEST_P(CheckBatchLinesTest, FindsWhatCmdRuns) {
  // Takes the place of the whole START.BAT from SetUp; the lists and the node file stay clean.
  WriteFileBytes(lord + "START.BAT", DosText(GetParam().batch(*this)));
  const CapturedRun run = Check();
  const std::vector<std::string> lines = OutputLines(run.output);
  // For the cases without a finding, the output must match that of a clean installation in full.
  if (GetParam().line == 0) {
    EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
    EXPECT_EQ(run.exitCode, 0);
    return;
  }
  // The finding, the sentence about the next pass and the count line. Fatal because all three are
  // indexed below.
  ASSERT_EQ(lines.size(), 3u) << run.output;
  EXPECT_EQ(lines[0].rfind(lord + "START.BAT, line " + std::to_string(GetParam().line) + ": ", 0),
            0u)
      << lines[0];
  for (const std::string& piece : GetParam().says) {
    EXPECT_NE(lines[0].find(piece), std::string::npos) << piece << " in " << lines[0];
  }
  // A fault in the batch file does not alter the pass's plan, as the lists are in order.
  EXPECT_EQ(lines[1], "The next maintenance pass changes nothing.");
  EXPECT_EQ(lines[2], "1 finding, 0 notes.");
  EXPECT_EQ(run.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(BatchLines, CheckBatchLinesTest, ::testing::ValuesIn(kBatchLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ZORB and LORD under a directory with a "%": install's block with each %
// doubled is what cmd runs, and CHECK finds it right; an earlier build's
// block, a lone % in it, is read as cmd reads it, and goes elsewhere.
TEST(CheckPercentTest, BlockDirectoriesAreReadAsCmdRunsThem) {
  TempDir dir;
  // The directory name ends in a percent sign and holds a space, so the lines need both the
  // doubling and the quotes.
  const SampleLord lord = MakeSampleLord(dir, FillerModules(), kPageTwo, "BBS 100%/");
  const std::string batch = lord.lordDir + "START.BAT";
  const std::string homeText = DirectoryText(lord.zorbDir);
  const std::string lordText = DirectoryText(lord.lordDir);
  // Starts with a boot line and no block, so that the block under test is the one
  // InstallMaintenance writes.
  WriteFileBytes(batch, DosText({"@ECHO OFF", "LORDBOOT %1"}));
  ASSERT_TRUE(InstallMaintenance(batch, lord.zorbDir, lord.lordDir));
  CapturedRun run = RunCaptured({lord.zorbDir + "ZORB.EXE", "CHECK"});
  EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
  EXPECT_EQ(run.exitCode, 0);

  WriteFileBytes(batch, DosText({"@ECHO OFF", "cd \"" + homeText + "\"", "ZORB.EXE MAINT",
                                 "cd \"" + lordText + "\"", "LORDBOOT %1"}));
  run = RunCaptured({lord.zorbDir + "ZORB.EXE", "CHECK"});
  const std::vector<std::string> lines = OutputLines(run.output);
  // Two findings, the sentence about the next pass and the count line.
  ASSERT_EQ(lines.size(), 4u) << run.output;
  EXPECT_EQ(lines[0].rfind(batch + ", line 2: ", 0), 0u) << lines[0];
  // cmd drops the lone percent sign, so "BBS 100%/zorb" is read as "BBS 100/zorb", another
  // directory. The finding quotes the line as cmd runs it, because in the file it looks right.
  EXPECT_NE(lines[0].find("does not change to ZORB's home " + lord.zorbDir +
                          " (cmd runs the line "
                          "as \"cd \"" +
                          dir.path + "BBS 100/zorb\"\": in a batch file each % is written %%)"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1].rfind(batch + ", line 4: ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("does not change back to LORD's directory " + lord.lordDir),
            std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[2], "The next maintenance pass changes nothing.");
  EXPECT_EQ(lines[3], "2 findings, 0 notes.");
  EXPECT_EQ(run.exitCode, 1);

  // CHECK's advice mends it: uninstall knows the earlier build's lines.
  ASSERT_TRUE(RemoveMaintenanceFromBatch(batch, lord.zorbDir, lord.lordDir));
  // Both cd lines and the MAINT line are gone, and the boot line is back as it was before install.
  EXPECT_EQ(FileBytes(batch), DosText({"@ECHO OFF", "LORDBOOT %1"}));
}

TEST_F(CheckModeTest, FindingsAreCountedAndAFileThatCannotBeReadIsAFailure) {
  // Two faults in different places, to see that findings are added up and the exit code stays 1.
  fs::remove(lord + "LORD.EXE");
  fs::remove(lord + "zorb1.bat");
  CapturedRun run = Check();
  EXPECT_EQ(OutputLines(run.output).back(), "2 findings, 0 notes.") << run.output;
  EXPECT_EQ(run.exitCode, 1);

  // A list that is a plain file but cannot be read (here the process's own
  // memory, which fails with an I/O error at its first byte): the
  // failure's code and report, after the findings made before it.
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
  // The name must be free before the link can be made. "self" means the process that opens the
  // file, so CHECK meets its own memory, where nothing is mapped at address 0 and the read fails.
  fs::remove(ThirdParty());
  fs::create_symlink("/proc/self/mem", ThirdParty());
  run = Check();
  // The failure's own code takes the place of 1, although a finding was printed before it.
  EXPECT_EQ(run.exitCode, 100) << run.output;
  EXPECT_NE(run.output.find(lord + "LORD.EXE: missing"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Runtime error 100 at "), std::string::npos) << run.output;
  // The run ends at the failure, so there is no count line that could pass for a complete result.
  EXPECT_EQ(run.output.find("findings,"), std::string::npos) << run.output;
}

// CHECK ends with what the next pass would do, from the pass's own plan;
// the pass then does just that, and CHECK finds nothing more to do.
TEST_F(CheckModeTest, TellsWhatTheNextPassDoesAndThePassDoesIt) {
  // 3RDPARTY.DAT now lists modules 1 to 7 and 11 to 20. The ten new ones have to go to pages: page
  // 1 holds three and takes six more up to its limit of 18 lines, and the other four open page 2.
  Append(ThirdParty(), DosText(Games(11, 20)));
  CapturedRun run = Check();
  std::vector<std::string> told;
  for (const std::string& line : OutputLines(run.output)) {
    // Leaves out findings, which begin with the temp dir, and the count line. What remains is the
    // plan, whose indented lines name files but do not begin with them.
    if (line.rfind(dir.path, 0) != 0 && line.find("finding") == std::string::npos) {
      told.push_back(line);
    }
  }
  const std::vector<std::string> expected = {
      "The next maintenance pass (ZORB.EXE MAINT, or LORD's next start):",
      "  moves 6 modules from " + lord + "3RDPARTY.DAT to page 1 (" + lord +
          "3rdparty.da1): \"Game 11\", \"Game 12\", \"Game 13\", \"Game 14\", \"Game 15\", "
          "\"Game 16\"",
      "  moves 4 modules from " + lord + "3RDPARTY.DAT to page 2 (" + lord +
          "3rdparty.da2): \"Game 17\", \"Game 18\", \"Game 19\", \"Game 20\"",
      "  adds the page entry of page 2 (\"Deep Forest: North\") to " + lord + "3RDPARTY.DAT",
      "  writes the loop batch file of page 2, " + lord + "zorb2.bat",
  };
  // Compares the order of the steps as well as their wording.
  EXPECT_EQ(told, expected) << run.output;

  const CapturedRun maint = RunCaptured({home + "ZORB.EXE", "MAINT"});
  ASSERT_EQ(maint.exitCode, 0) << maint.output;
  // Nine modules, 8 to 16, make 18 lines: page 1 is full. The next check finds the remaining four
  // on page 2, as the plan said.
  EXPECT_EQ(FileBytes(PageOne()), DosText(Games(8, 16)));
  EXPECT_EQ(FileBytes(lord + "3rdparty.da2"), DosText(Games(17, 20)));
  EXPECT_NE(FileBytes(ThirdParty()).find("zorb2.bat * 2"), std::string::npos);
  EXPECT_TRUE(fs::exists(lord + "zorb2.bat"));
  // A second CHECK on the result shows that the pass left nothing undone.
  run = Check();
  EXPECT_EQ(run.output, "The next maintenance pass changes nothing.\r\n0 findings, 0 notes.\r\n");
}

// Notes are what a sysop should know on a sound installation: the count
// line counts them, and the exit code stays 0.
struct NoteCase {
  const char* name;
  std::function<void(CheckModeTest&)> make;
  // An empty text also sets the expected count to 0, so such a row asks for clean output.
  std::string where;  // the note's start, relative to the temp dir ("" for no note)
  std::string says;
};

void PrintTo(const NoteCase& note, std::ostream* out) { *out << note.name; }

// The two rows without a note are the counterparts of rows with one. They differ in the one detail
// that sets off the note, so together they show that it depends on that detail.
const std::vector<NoteCase> kNotes = {
    // A board that writes DOOR32.SYS for each call: absent between calls.
    {"Door32WrittenPerCall",
     [](CheckModeTest& t) {
       // Makes the directory but not the file; without the directory it would be a finding.
       fs::create_directories(t.lord + "drop/node1");
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/node1/door32.sys"}));
     },
     "lord/NODE1.DAT, line 1: note: ", "drop/node1/door32.sys, which is not there now"},
    {"Door32WithoutAPath",
     [](CheckModeTest& t) { WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32"})); },
     "lord/NODE1.DAT, line 1: note: ", "door32.sys in the directory it runs in, LORD's directory"},
    {"Door32GivesSeconds",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/door32.sys"}));
       fs::create_directories(t.lord + "drop");
       // The ninth line is the time left. 3600 there draws the note, while 60 in the last row of
       // this table does not.
       WriteFileBytes(t.lord + "drop/door32.sys",
                      DosText({"0", "-1", "38400", "Board", "1", "Joe Player", "Joe", "10", "3600",
                               "1", "1"}));
     },
     "lord/drop/door32.sys, line 9: note: ", "gives 3600 minutes left"},
    {"BatchModuleWithoutErrorlevelZero",
     [](CheckModeTest& t) {
       t.Edit(t.PageOne(), "GAME9.EXE *", "call Game9.bat *");
       // The batch file ends with the program's own line, so nothing sets the errorlevel to 0
       // after it.
       WriteFileBytes(t.lord + "GAME9.BAT", DosText({"game9.exe %1"}));
     },
     "lord/3rdparty.da1, line 3: note: ", "exit /b 0"},
    {"BatchModuleEndingInExitZero",
     [](CheckModeTest& t) {
       t.Edit(t.PageOne(), "GAME9.EXE *", "call Game9.bat *");
       // The same module, now ending in exit /b 0, so no note is expected.
       WriteFileBytes(t.lord + "GAME9.BAT", DosText({"@echo off", "game9.exe %1", "exit /b 0"}));
     },
     "", ""},
    {"Door32ThereWithItsMinutes",
     [](CheckModeTest& t) {
       WriteFileBytes(t.lord + "NODE1.DAT", DosText({"COMDEVICE DOOR32 drop/door32.sys"}));
       fs::create_directories(t.lord + "drop");
       WriteFileBytes(
           t.lord + "drop/door32.sys",
           DosText({"0", "-1", "38400", "Board", "1", "Joe Player", "Joe", "10", "60", "1", "1"}));
     },
     "", ""},
};

// Takes its rows from kNotes and starts from the same clean installation as the tests for
// findings.
class CheckNotesTest : public CheckModeTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(CheckNotesTest, NotesAloneEndWithZero) {
  const NoteCase& note = GetParam();
  note.make(*this);
  const CapturedRun run = Check();
  const std::vector<std::string> lines = FindingLines(run.output, dir.path);
  const std::size_t count = note.where.empty() ? 0 : 1;
  // Also holds for a count of 0: no line about a file may appear. It is fatal because lines[0] is
  // read below.
  ASSERT_EQ(lines.size(), count) << run.output;
  if (count == 1) {
    EXPECT_EQ(lines[0].rfind(dir.path + note.where, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(note.says), std::string::npos) << lines[0];
  }
  // Findings must stay at 0, so a fault reported by mistake fails here even if the note is right.
  EXPECT_EQ(OutputLines(run.output).back(),
            "0 findings, " + std::to_string(count) + (count == 1 ? " note." : " notes."));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Notes, CheckNotesTest, ::testing::ValuesIn(kNotes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zorb
