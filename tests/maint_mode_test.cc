// The maintenance pass end to end: build/ZORB.EXE MAINT run as its own
// process from a home directory of its own, on a LORD directory in a
// temporary place, with the results compared byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "lists/maintenance.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/plain_text.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

struct Finished {
  int exitCode;
  std::string output;  // what the console showed, escape sequences and CR removed
};

// Runs ZORB.EXE with the mode word on a terminal of its own until it ends.
Finished RunMaintMode(const std::string& program, const std::string& word) {
  PtyProcess zorb({program, word}, "", {}, 25, 200);
  zorb.WaitFor("Finished.", 10000);
  const int exitCode = zorb.WaitExit(10000);
  return {exitCode, PlainText(zorb.Output())};
}

class MaintModeTest : public ::testing::Test, protected ZorbBesideLord {
 protected:
  void SetUp() override { Configure(2); }

  Finished Maint(const std::string& word = "MAINT") {
    return RunMaintMode(home + "ZORB.EXE", word);
  }

  // Each of the texts appears in the output, in this order.
  void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
      const std::size_t found = output.find(text, at);
      ASSERT_NE(found, std::string::npos) << "missing \"" << text << "\" in:\n" << output;
      at = found + text.size();
    }
  }

  // Starts ZORB.EXE MAINT without a terminal, its output going to `output`.
  int StartPass(const std::string& output) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int pid =
        StartChild({home + "ZORB.EXE", "MAINT"}, {.workDir = home, .out = out, .err = out});
    close(out);
    return pid;
  }

  // Every file of LORD's directory with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(lord)) {
      files[entry.path().filename().string()] = FileBytes(entry.path().string());
    }
    return files;
  }

  std::map<std::string, fs::file_time_type> Stamps() {
    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& entry : fs::directory_iterator(lord)) {
      stamps[entry.path().filename().string()] = fs::last_write_time(entry.path());
    }
    return stamps;
  }
};

TEST_F(MaintModeTest, WorkedExampleThenTwoMoreModulesThenNothingToDo) {
  const std::string comment = "; Other Places of this BBS";
  WriteFileBytes(lord + "3RDPARTY.DAT", DosText(JoinLines({{comment}, Modules(1, 10)})));

  // First pass: page 1 opens with the three modules beyond 3RDPARTY.DAT's room.
  Finished first = Maint();
  EXPECT_EQ(first.exitCode, 0);
  ExpectInOrder(first.output, {"ZORB Maintenance\n\n", "Checking " + lord + "3rdparty.dat...\n",
                               "Fixing " + lord + "3rdparty.dat...\n",
                               "Checking " + lord + "3rdparty.da1...\n", "Finished.\n"});
  EXPECT_EQ(first.output.find("MORE"), std::string::npos);
  const std::string dat = DosText(
      JoinLines({{comment, "call " + lord + "zorb1.bat * 1", "`2Deep Forest"}, Modules(1, 7)}));
  EXPECT_EQ(FileBytes(lord + "3RDPARTY.DAT"), dat);
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Modules(8, 10)));
  EXPECT_EQ(FileBytes(lord + "zorb1.bat"),
            ":START\r\n"
            "@ECHO OFF\r\n" +
                home +
                "zorb.exe DOOR %1 %2\r\n"
                "if errorlevel 1 goto proc1\r\n"
                "if errorlevel 0 goto DONE\r\n"
                ":PROC1\r\n"
                "CALL RUN%1.BAT\r\n"
                "if errorlevel 1 goto DONE\r\n"
                "if errorlevel 0 goto START\r\n"
                "goto START\r\n"
                ":DONE\r\n");
  // 3RDPARTY.DAT keeps its stored name; no other file appears.
  EXPECT_EQ(Stamps().size(), 3u);
  EXPECT_TRUE(fs::exists(lord + "3RDPARTY.DAT"));

  // Second pass: two modules added at the end move on to page 1.
  WriteFileBytes(lord + "3RDPARTY.DAT", dat + DosText(Modules(11, 12)));
  Finished second = Maint();
  EXPECT_EQ(second.exitCode, 0);
  ExpectInOrder(second.output,
                {"Checking " + lord + "3rdparty.dat...\n", "Fixing " + lord + "3rdparty.dat...\n",
                 "Checking " + lord + "3rdparty.da1...\n", "Finished.\n"});
  EXPECT_EQ(second.output.find("Fixing " + lord + "3rdparty.da1"), std::string::npos);
  EXPECT_EQ(FileBytes(lord + "3RDPARTY.DAT"), dat);
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"),
            DosText(JoinLines({Modules(8, 10), Modules(11, 12)})));

  // Third pass (the mode word in small letters): nothing to move, nothing written.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const auto& entry : fs::directory_iterator(lord)) fs::last_write_time(entry.path(), old);
  const auto before = Stamps();
  Finished third = Maint("maint");
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_EQ(third.output.find("Fixing"), std::string::npos) << third.output;
  EXPECT_EQ(third.output.find("MORE"), std::string::npos);
  ExpectInOrder(third.output, {"Checking " + lord + "3rdparty.dat...\n",
                               "Checking " + lord + "3rdparty.da1...\n", "Finished.\n"});
  EXPECT_EQ(Stamps(), before);
  EXPECT_EQ(FileBytes(lord + "3RDPARTY.DAT"), dat);
}

TEST_F(MaintModeTest, ThirdConfigLineGivesTheOpenSlots) {
  struct Case {
    std::string line;
    bool eight;  // 8 open places: room for one module only
  } cases[] = {{"8", true},  {"  8", true}, {"8 ", false},
               {"0", false}, {"9", false},  {"word", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line 3: \"" + c.line + "\"");
    Configure(c.line);
    WriteFileBytes(lord + "3rdparty.dat", DosText(Modules(1, 2)));
    fs::remove(lord + "3rdparty.da1");
    EXPECT_EQ(Maint().exitCode, 0);
    if (c.eight) {
      EXPECT_EQ(
          FileBytes(lord + "3rdparty.dat"),
          DosText(JoinLines({{"call " + lord + "zorb1.bat * 1", "`2Deep Forest"}, Module(1)})));
      EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Module(2)));
    } else {
      EXPECT_EQ(FileBytes(lord + "3rdparty.dat"), DosText(Modules(1, 2)));
      EXPECT_FALSE(fs::exists(lord + "3rdparty.da1"));
    }
  }
}

TEST_F(MaintModeTest, FromTheConfigurationMenuThePassEndsWithMore) {
  WriteFileBytes(lord + "3RDPARTY.DAT", DosText(Modules(1, 10)));
  PtyProcess console({home + "ZORB.EXE", "CONFIG"}, "", {}, 25, 200);
  ASSERT_TRUE(console.WaitFor("uit the ZORB Config System", 10000));
  console.Send("r");
  ASSERT_TRUE(console.WaitFor("Checking "));
  ASSERT_TRUE(console.WaitFor("Finished."));
  ASSERT_TRUE(console.WaitFor("MORE"));
  // The pass did its work before the prompt; the menu comes back on a key.
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Modules(8, 10)));
  console.Send(" ");
  ASSERT_TRUE(console.WaitFor("uit the ZORB Config System", 10000));
  console.Send("q");
  EXPECT_EQ(console.WaitExit(), 0);
}

// Two to four nodes' batch files start their passes at once: they take
// turns, none ends with a failure, and the lists end as one pass leaves them.
TEST_F(MaintModeTest, PassesStartedTogetherTakeTurns) {
  const std::string dat = DosText(JoinLines({{"; IGMs"}, Modules(1, 60)}));
  WriteFileBytes(lord + "3RDPARTY.DAT", dat);
  ASSERT_EQ(Maint().exitCode, 0);
  const std::map<std::string, std::string> reference = Files();
  ASSERT_EQ(reference.count("zorbpass.lck"), 0u);
  int waited = 0;
  for (int round = 0; round < 15; ++round) {
    const int passes = 2 + round % 3;
    SCOPED_TRACE(std::to_string(passes) + " passes, round " + std::to_string(round));
    fs::remove_all(lord);
    fs::create_directories(lord);
    WriteFileBytes(lord + "3RDPARTY.DAT", dat);
    std::vector<int> pids;
    for (int p = 0; p < passes; ++p)
      pids.push_back(StartPass(dir.path + "out" + std::to_string(p)));
    for (int p = 0; p < passes; ++p) {
      EXPECT_EQ(WaitChild(pids[p], 30000), 0);
      const std::string output = FileBytes(dir.path + "out" + std::to_string(p));
      EXPECT_EQ(output.find("Runtime error"), std::string::npos) << output;
      EXPECT_NE(output.find("Finished."), std::string::npos) << output;
      waited += output.find("waiting for it to end") != std::string::npos;
    }
    EXPECT_EQ(Files(), reference);
  }
  EXPECT_GT(waited, 0);  // the passes did run into each other
}

// A pass that finds the lock held waits, writing nothing, and goes on as
// soon as the holder lets go of it.
TEST_F(MaintModeTest, APassWaitsForTheHolderOfTheLock) {
  const std::string dat = DosText(Modules(1, 10));
  WriteFileBytes(lord + "3RDPARTY.DAT", dat);
  FileLock held;
  ASSERT_EQ(TryTakeFileLock(PassLockName(lord), held), LockAttempt::kTaken);
  const int pid = StartPass(dir.path + "out");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FileBytes(dir.path + "out").find("waiting for it to end") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(FileBytes(lord + "3RDPARTY.DAT"), dat);
  EXPECT_FALSE(fs::exists(lord + "3rdparty.da1"));
  ReleaseFileLock(held);
  EXPECT_EQ(WaitChild(pid, 30000), 0);
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Modules(8, 10)));
  EXPECT_FALSE(fs::exists(PassLockName(lord)));
}

// LORD's batch file runs the pass where nobody watches: a failure names its
// file and what is wrong in a line before the standard report, and leaves
// its entry (with that line) in ERROR.LOG in LORD's directory.
TEST_F(MaintModeTest, FailureNamesItsFileAndIsLoggedInLordsDirectory) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& lord);
    std::string line;  // after LORD's directory
  };
  const std::vector<Case> cases = {
      {"a page file that is a directory",
       [](const std::string& lord) { fs::create_directories(lord + "3rdparty.da1"); },
       "3rdparty.da1: it is a directory."},
      {"a read-only 3RDPARTY.DAT",
       [](const std::string& lord) {
         fs::permissions(lord + "3RDPARTY.DAT", fs::perms::owner_read | fs::perms::group_read);
       },
       "3RDPARTY.DAT: access denied (read-only, no permission, or no plain file: a FIFO, a "
       "device)."},
  };
  for (const Case& c : cases) {
    fs::remove_all(lord);
    fs::create_directories(lord);
    // Ten modules: three of them must move to page 1.
    WriteFileBytes(lord + "3RDPARTY.DAT", DosText(Modules(1, 10)));
    c.prepare(lord);
    const std::string output = dir.path + "pass.out";
    const int code = WaitChild(StartPass(output), kWaitMs);
    EXPECT_EQ(code, 5) << c.what;
    const std::string shown = FileBytes(output);
    const std::string line = "Can't write " + lord + c.line;
    ExpectInOrder(shown, {line + "\r\n", "Runtime error 005 at "});
    const std::vector<std::string> log = SplitTextLines(FileBytes(lord + "ERROR.LOG"));
    ASSERT_EQ(log.size(), 9u) << c.what << FileBytes(lord + "ERROR.LOG");
    EXPECT_EQ(log[0].rfind("Date : ", 0), 0u) << c.what;
    EXPECT_EQ(log[1], line) << c.what;
    EXPECT_EQ(log[2], "Run-time error occurred") << c.what;
    EXPECT_EQ(log[3], "Exitcode = 5") << c.what;
    EXPECT_EQ(log[4], "DOS ERROR      :File access denied") << c.what;
    EXPECT_EQ(log[8], std::string(48, '-')) << c.what;
    fs::permissions(lord + "3RDPARTY.DAT", fs::perms::owner_all);
  }
}

// zorb.cfg itself unreadable: named too; no LORD directory is known for a
// log.
TEST_F(MaintModeTest, UnreadableZorbCfgIsNamed) {
  fs::remove(home + "zorb.cfg");
  ASSERT_EQ(mkfifo((home + "zorb.cfg").c_str(), 0644), 0);
  const std::string output = dir.path + "pass.out";
  EXPECT_EQ(WaitChild(StartPass(output), kWaitMs), 5);
  ExpectInOrder(FileBytes(output),
                {"Can't read " + home +
                     "zorb.cfg: access denied (no permission, or no plain file: a FIFO, a "
                     "device).\r\n",
                 "Runtime error 005 at "});
  EXPECT_TRUE(fs::is_empty(lord));
}

// zorb.cfg naming a LORD directory that is not there: the pass says so and
// ends with 3 (Path not found), touching nothing.
TEST_F(MaintModeTest, MissingLordDirectoryEndsWithThree) {
  fs::remove_all(lord);
  const std::string output = dir.path + "pass.out";
  EXPECT_EQ(WaitChild(StartPass(output), kWaitMs), 3);
  const std::string shown = FileBytes(output);
  ExpectInOrder(shown, {"Can't find LORD's directory " + lord + " (line 1 of " + home +
                            "zorb.cfg): correct it with ZORB.EXE CONFIG.\r\n",
                        "Runtime error 003 at "});
  EXPECT_EQ(shown.find("Finished."), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(lord));
}

TEST_F(MaintModeTest, MissingThirdPartyFileOnlyFinishes) {
  Finished run = Maint();
  EXPECT_EQ(run.exitCode, 0);
  ExpectInOrder(run.output, {"ZORB Maintenance\n\n", "Finished.\n"});
  EXPECT_EQ(run.output.find("Checking"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(lord));
}

}  // namespace

}  // namespace zorb
