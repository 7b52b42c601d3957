// Install and uninstall from build/ZORB.EXE CONFIG on a pty: LORD's batch
// file, 3RDPARTY.DAT, the loop batch files and the page files as each level
// leaves them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "platform/file_lock.h"
#include "tests/support/console_session.h"
#include "tests/support/paths.h"
#include "tests/support/run_capture.h"

namespace zorb {

namespace {

// The sysop at the console over one LORD directory.
struct InstallScene {
  ConsoleSession s;
  std::string homeText = s.home.substr(0, s.home.size() - 1);
  std::string lordText = s.lord.substr(0, s.lord.size() - 1);

  ListLines Block() { return {"cd " + homeText, "ZORB.EXE MAINT", "cd " + lordText}; }

  // Starts the console with zorb.cfg naming `batchName` and waits for the menu.
  void StartConsole(const std::string& batchName = "START.BAT") {
    s.WriteConfig(batchName);
    s.Start();
    ASSERT_TRUE(s.ExpectMenu());
  }

  // Main-menu key U, then `level` at the uninstall menu.
  void UninstallAt(const std::string& level) {
    s.Keys("u");
    ASSERT_TRUE(s.Expect("(M)inor Uninstall, (U)ninstall, (T)otal Uninstall, (I)nfo, (Q)uit"));
    s.Keys(level);
  }

  // The closing "<MORE>" of a function, a key, and the menu again.
  void MoreThenMenu() {
    ASSERT_TRUE(s.Expect("<MORE>"));
    s.Keys(" ");
    ASSERT_TRUE(s.Expect("Welcome to a revolutionary product by Halvorsk"));
    ASSERT_TRUE(s.ExpectMenu());
  }

  void Quit() {
    s.Keys("q");
    EXPECT_EQ(s.Exit(), 0);
  }

  // LORD's next start: START.BAT through the command interpreter stand-in in
  // LORD's directory, LORDBOOT a program that only says so. What it printed.
  std::string StartLord() {
    s.WriteLord("LORDBOOT", "#!/bin/sh\necho \"LORD starts node $1\"\n");
    std::filesystem::permissions(s.lord + "LORDBOOT", std::filesystem::perms::owner_all);
    const CapturedRun run = RunCaptured({ToolPath("batch"), "START.BAT"}, s.lord, "", kWaitMs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
  }
};

struct ConfigInstallTest : ::testing::Test, InstallScene {};

TEST_F(ConfigInstallTest, InstallPutsTheBlockBeforeEachBootLine) {
  const ListLines batch = {"@ECHO OFF",    "cd " + lordText,    "LORDBOOT /N1",
                           "rem lordboot", "call LORDBOOT.BAT", "exit"};
  s.WriteLord("START.BAT", DosText(batch));
  s.root.Write("work/zorb.cfg", "decoy\r\n");  // zorb.cfg is read beside ZORB.EXE
  StartConsole();
  s.Keys("i");
  ASSERT_TRUE(s.Expect("\nInstalled!\n"));
  MoreThenMenu();
  const std::string installed = DosText(JoinLines(
      {{batch[0], batch[1]}, Block(), {batch[2], batch[3]}, Block(), {batch[4], batch[5]}}));
  EXPECT_EQ(s.ReadLord("START.BAT"), installed);

  s.Keys("I");
  ASSERT_TRUE(s.Expect("\nAlready installed!\n"));
  MoreThenMenu();
  EXPECT_EQ(s.ReadLord("START.BAT"), installed);
  Quit();
}

TEST_F(ConfigInstallTest, InstallWithTheBatchFileMissingEnds) {
  StartConsole("GONE.BAT");
  s.Keys("i");
  ASSERT_TRUE(s.Expect(s.lord + "GONE.BAT no existo.  Please run ZORB CONFIG\n"));
  EXPECT_EQ(s.Exit(), 0);
  EXPECT_FALSE(s.LordHas("GONE.BAT"));
}

// A LORD directory after an install with two boot lines and a maintenance
// pass that made two pages; 3RDPARTY.DAT stored in small letters.
struct UninstallFixture {
  ListLines batch;
  ListLines batchAfter;  // without the install blocks
  ListLines list;
  ListLines listAfter;  // without ZORB's page entries
};

UninstallFixture WriteUninstallFixture(InstallScene& t) {
  UninstallFixture f;
  // Three nodes, as a multi-node board starts LORD; the sysop's own change
  // to LORD's directory above the first block.
  f.batch = JoinLines({{"@ECHO OFF", "cd " + t.lordText},
                       t.Block(),
                       {"LORDBOOT /N1"},
                       t.Block(),
                       {"LORDBOOT /N2"},
                       t.Block(),
                       {"LORDBOOT /N3"}});
  f.batchAfter = {"@ECHO OFF", "cd " + t.lordText, "LORDBOOT /N1", "LORDBOOT /N2", "LORDBOOT /N3"};
  f.list = {"; LORD's own list",
            "call " + t.s.lord + "zorb1.bat * 1",
            "`2Deep Forest",
            "call " + t.s.lord + "zorb2.bat * 2",
            "`2Deep Forest`%: `0North",
            "absorb.exe *",
            "`2Absorbing Tales",
            "kazorba.exe *",
            "`2The Cave",
            "last.exe *",
            "`2Last Module"};
  f.listAfter = {"; LORD's own list", "absorb.exe *", "`2Absorbing Tales", "last.exe *",
                 "`2Last Module"};
  t.s.WriteLord("START.BAT", DosText(f.batch));
  t.s.WriteLord("3rdparty.dat", DosText(f.list));
  t.s.WriteLord("3rdparty.da1", DosText(Modules(1, 9)));
  t.s.WriteLord("3RDPARTY.DA2", DosText(Modules(10, 11)));
  t.s.WriteLord("zorb1.bat", ":START\r\n");
  t.s.WriteLord("ZORB2.BAT", ":START\r\n");
  t.s.WriteLord("lord.bat", "LORDBOOT\r\n");
  return f;
}

TEST_F(ConfigInstallTest, UninstallLevelsTable) {
  struct Level {
    const char* key;
    bool listChanged;
    bool loopFilesGone;
    bool pageFilesGone;
  } levels[] = {
      {"m", false, false, false},
      {"U", true, true, false},
      {"t", true, true, true},
  };
  for (const Level& level : levels) {
    SCOPED_TRACE(level.key);
    InstallScene t;  // a LORD directory of its own for each level
    UninstallFixture f = WriteUninstallFixture(t);
    auto before = DirectoryFiles(t.s.lord);
    t.StartConsole();
    t.UninstallAt(level.key);
    ASSERT_TRUE(t.s.Expect("\nUnInstalled!\n"));
    t.MoreThenMenu();
    t.Quit();

    // Every block goes from the batch file, the sysop's own lines stay.
    EXPECT_EQ(t.s.ReadLord("START.BAT"), DosText(f.batchAfter));
    EXPECT_EQ(t.s.ReadLord("3rdparty.dat"), DosText(level.listChanged ? f.listAfter : f.list));
    EXPECT_EQ(t.s.LordHas("zorb1.bat"), !level.loopFilesGone);
    EXPECT_EQ(t.s.LordHas("ZORB2.BAT"), !level.loopFilesGone);
    EXPECT_EQ(t.s.LordHas("3rdparty.da1"), !level.pageFilesGone);
    EXPECT_EQ(t.s.LordHas("3RDPARTY.DA2"), !level.pageFilesGone);
    // Nothing else is touched.
    for (const char* same : {"lord.exe", "lord.bat"}) {
      EXPECT_EQ(t.s.ReadLord(same), before[same]) << same;
    }
    EXPECT_EQ(DirectoryFiles(t.s.lord).size(),
              before.size() - (level.loopFilesGone ? 2 : 0) - (level.pageFilesGone ? 2 : 0));

    // LORD's next start runs no pass: nothing comes back.
    const auto uninstalled = DirectoryFiles(t.s.lord);
    const std::string started = t.StartLord();
    EXPECT_NE(started.find("LORD starts node /N1\nLORD starts node /N2\nLORD starts node /N3\n"),
              std::string::npos)
        << started;
    EXPECT_EQ(started.find("ZORB Maintenance"), std::string::npos) << started;
    auto after = DirectoryFiles(t.s.lord);
    after.erase("LORDBOOT");
    EXPECT_EQ(after, uninstalled);
  }
}

// Regular and Total uninstall delete the loop batch files zorb1.bat to
// zorb9.bat and nothing else: the sysop's own ZORBIT.BAT stays, and so do
// the sysop's backups, whose names DOS could not hold, which are neither
// page files nor loop batch files.
TEST_F(ConfigInstallTest, UninstallKeepsTheSysopsOwnFiles) {
  const std::vector<std::string> own = {
      "ZORBIT.BAT",    "zorback.bat",      "ZORB0.BAT",     "zorb10.bat", "3RDPARTY.DAT.BAK",
      "3rdparty.dat~", "3rdparty.da1.old", "zorb1.bat.bak", "zorb2.bat~", "zorbsaved.bat"};
  for (const char* key : {"U", "t"}) {
    SCOPED_TRACE(key);
    InstallScene t;
    UninstallFixture f = WriteUninstallFixture(t);
    t.s.WriteLord("zorb9.bat", ":START\r\n");
    for (const std::string& name : own) t.s.WriteLord(name, "the sysop's " + name + "\r\n");
    t.StartConsole();
    t.UninstallAt(key);
    ASSERT_TRUE(t.s.Expect("\nUnInstalled!\n"));
    t.MoreThenMenu();
    t.Quit();
    EXPECT_EQ(t.s.ReadLord("3rdparty.dat"), DosText(f.listAfter));
    EXPECT_EQ(t.s.LordHas("3rdparty.da1"), std::string(key) == "U");
    EXPECT_EQ(t.s.LordHas("3RDPARTY.DA2"), std::string(key) == "U");
    for (const char* loop : {"zorb1.bat", "ZORB2.BAT", "zorb9.bat"}) {
      EXPECT_FALSE(t.s.LordHas(loop)) << loop;
    }
    for (const std::string& name : own)
      EXPECT_EQ(t.s.ReadLord(name), "the sysop's " + name + "\r\n") << name;
  }
}

// ZORB's home moved after the install: a Minor uninstall takes the block
// out whole, its change to the old home included, so that LORD starts in
// its own directory and a new install writes one clean block. The sysop's
// own change to LORD's directory above it stays.
TEST_F(ConfigInstallTest, MinorUninstallAfterZorbMovedTakesTheOldHomeOut) {
  const ListLines batch = {"@ECHO OFF",      "cd " + lordText, "cd " + s.root.path + "old/zorb",
                           "ZORB.EXE MAINT", "cd " + lordText, "LORDBOOT /N1"};
  s.WriteLord("START.BAT", DosText(batch));
  StartConsole();
  UninstallAt("m");
  ASSERT_TRUE(s.Expect("\nUnInstalled!\n"));
  MoreThenMenu();
  const ListLines sysops = {"@ECHO OFF", "cd " + lordText, "LORDBOOT /N1"};
  EXPECT_EQ(s.ReadLord("START.BAT"), DosText(sysops));

  s.Keys("i");
  ASSERT_TRUE(s.Expect("\nInstalled!\n"));
  MoreThenMenu();
  Quit();
  EXPECT_EQ(s.ReadLord("START.BAT"),
            DosText(JoinLines({{sysops[0], sysops[1]}, Block(), {sysops[2]}})));
}

// A pass cut short while it moved "last.exe" from 3RDPARTY.DAT to page 2:
// page 2 was written, 3RDPARTY.DAT not yet. Regular and Total uninstall
// finish that move before they take ZORB out, and leave no journal behind;
// a Minor one leaves the lists, and the journal, to the next pass.
TEST_F(ConfigInstallTest, UninstallFinishesAMoveCutShort) {
  for (const char* key : {"m", "U", "t"}) {
    SCOPED_TRACE(key);
    InstallScene t;
    UninstallFixture f = WriteUninstallFixture(t);
    const ListLines page2 = JoinLines({Modules(10, 11), {"last.exe *", "`2Last Module"}});
    const ListLines moved(f.list.begin(), f.list.end() - 2);
    MoveJournal journal;
    journal.files = {{"3rdparty.da2", true, DosText(Modules(10, 11))},
                     {"3rdparty.dat", true, DosText(f.list)}};
    journal.writes = {{"3rdparty.da2", DosText(page2)}, {"3rdparty.dat", DosText(moved)}};
    WriteMoveJournal(t.s.lord, journal);
    t.s.WriteLord("3RDPARTY.DA2", DosText(page2));
    t.StartConsole();
    t.UninstallAt(key);
    ASSERT_TRUE(t.s.Expect("\nUnInstalled!\n"));
    t.MoreThenMenu();
    t.Quit();
    if (std::string(key) == "m") {
      EXPECT_EQ(t.s.ReadLord("3rdparty.dat"), DosText(f.list));
      EXPECT_TRUE(t.s.LordHas("zorbmove.jnl"));
      continue;
    }
    EXPECT_EQ(t.s.ReadLord("3rdparty.dat"),
              DosText(ListLines(f.listAfter.begin(), f.listAfter.end() - 2)));
    EXPECT_FALSE(t.s.LordHas("zorbmove.jnl"));
    EXPECT_EQ(t.s.LordHas("3RDPARTY.DA2"), std::string(key) == "U");
    if (std::string(key) == "U") {
      EXPECT_EQ(t.s.ReadLord("3RDPARTY.DA2"), DosText(page2));
    }
  }
}

// A journal whose move the lists' changes since do not merge with: page 1
// holds once the module the journal's write lists twice. Regular and Total
// uninstall then change nothing, keep the journal, tell the sysop what the
// pass tells, and do not say they uninstalled.
TEST_F(ConfigInstallTest, UninstallLeavesAMoveThatDoesNotMerge) {
  for (const char* key : {"U", "t"}) {
    SCOPED_TRACE(key);
    InstallScene t;
    WriteUninstallFixture(t);
    // Page 1 changed since in a way that reads as two changes that judge
    // equally and ask for other lists (lists/move_journal_test.cc).
    MoveJournal journal;
    journal.files = {{"3rdparty.da1", true, DosText(Module(1))}, {"3rdparty.da2", false, ""}};
    journal.writes = {{"3rdparty.da2", DosText(Module(1))}, {"3rdparty.da1", DosText(Module(2))}};
    WriteMoveJournal(t.s.lord, journal);
    t.s.WriteLord("3rdparty.da1", DosText(Modules(1, 2)));
    t.s.WriteLord("3RDPARTY.DA2", DosText(Module(1)));
    const auto before = DirectoryFiles(t.s.lord);
    t.StartConsole();
    t.UninstallAt(key);
    const std::string journalName = t.s.lord + "zorbmove.jnl";
    ASSERT_TRUE(t.s.Expect("\nThe changes to " + t.s.lord +
                           "3rdparty.da1 do not merge with the move a cut-short pass left in " +
                           journalName +
                           ": nothing written.\nList each module only once by "
                           "hand, then delete " +
                           journalName + ".\n"));
    t.MoreThenMenu();
    t.Quit();
    EXPECT_EQ(t.s.PlainOutput().find("UnInstalled!"), std::string::npos);
    EXPECT_EQ(DirectoryFiles(t.s.lord), before);
  }
}

// Regular and Total uninstall rewrite the lists, so they take the lists'
// lock as a pass does: while another holds it they wait, changing nothing,
// and go on as soon as it is let go of.
TEST_F(ConfigInstallTest, UninstallWaitsForTheHolderOfTheListsLock) {
  for (const char* key : {"U", "t"}) {
    SCOPED_TRACE(key);
    InstallScene t;
    UninstallFixture f = WriteUninstallFixture(t);
    FileLock held;
    ASSERT_EQ(TryTakeFileLock(PassLockName(t.s.lord), held), LockAttempt::kTaken);
    const auto before = DirectoryFiles(t.s.lord);
    t.StartConsole();
    t.UninstallAt(key);
    ASSERT_TRUE(t.s.Expect("\nAnother maintenance pass is running: waiting for it to end...\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(DirectoryFiles(t.s.lord), before);
    EXPECT_EQ(t.s.PlainOutput().find("UnInstalled!"), std::string::npos);
    ReleaseFileLock(held);
    ASSERT_TRUE(t.s.Expect("UnInstalled!\n"));
    t.MoreThenMenu();
    t.Quit();
    EXPECT_EQ(t.s.ReadLord("START.BAT"), DosText(f.batchAfter));
    EXPECT_EQ(t.s.ReadLord("3rdparty.dat"), DosText(f.listAfter));
    EXPECT_FALSE(t.s.LordHas("zorb1.bat"));
    EXPECT_FALSE(t.s.LordHas("zorbpass.lck"));
  }
}

TEST_F(ConfigInstallTest, UninstallInfoThenQuitChangesNothing) {
  WriteUninstallFixture(*this);
  auto before = DirectoryFiles(s.lord);
  StartConsole();
  UninstallAt("i");
  ASSERT_TRUE(
      s.Expect("\nMinor   - Merely takes ZORB MAINT out of your LORD Batch\n\n"
               "Regular - Takes ZORB out of your LORD Batch and 3rdparty.dat\n\n"
               "Total   - Same as regular, but also wipes out all 3RDPARTY.DAx files\n\n"
               "<MORE>"));
  s.Keys(" ");
  ASSERT_TRUE(s.Expect("(M)inor Uninstall, (U)ninstall, (T)otal Uninstall, (I)nfo, (Q)uit"));
  s.Keys("Q");
  ASSERT_TRUE(s.ExpectMenu());
  Quit();
  EXPECT_EQ(DirectoryFiles(s.lord), before);
}

TEST_F(ConfigInstallTest, UninstallRemovesEveryBlockThenNotInstalled) {
  WriteUninstallFixture(*this);
  // A maintenance line first (a block cut short by hand), one last, and the
  // sysop's own change to ZORB's home written another way.
  s.WriteLord("START.BAT",
              DosText({"ZORB.EXE MAINT", "cd " + lordText, "LORDBOOT /N1", "cd " + homeText,
                       "zorb.exe maint", "cd " + lordText + "/.", "LORDBOOT /N2"}));
  StartConsole();
  UninstallAt("m");
  ASSERT_TRUE(s.Expect("\nUnInstalled!\n"));
  MoreThenMenu();
  EXPECT_EQ(s.ReadLord("START.BAT"),
            DosText({"LORDBOOT /N1", "cd " + lordText + "/.", "LORDBOOT /N2"}));

  auto before = DirectoryFiles(s.lord);
  UninstallAt("t");
  ASSERT_TRUE(s.Expect("\nNot installed!\n"));
  MoreThenMenu();
  Quit();
  EXPECT_EQ(DirectoryFiles(s.lord), before);
}

}  // namespace

}  // namespace zorb
