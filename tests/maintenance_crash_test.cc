// Crash safety of the maintenance pass: a pass cut short at any one of its
// file operations, by a failure or by the process being killed, leaves every
// module line of its input in some list file, every page that holds modules
// has its page entry in 3RDPARTY.DAT, and the next pass ends with the files
// an uninterrupted pass makes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "tests/support/capture_sink.h"
#include "tests/support/child_process.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace {

class MaintenanceCrashTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string lord = dir.path;
  ListLines input;

  std::string Dat() const { return lord + "3rdparty.dat"; }
  std::string Page(int n) const { return PageFileName(lord, n); }

  // Scenario 0, the common one: 3RDPARTY.DAT over its room and no page yet.
  // Scenario 1: out of order, over its room, with page 1 full: an order
  // repair, a new page entry, two loop batch files and a surplus travelling
  // two pages. Scenario 2: more modules at once than 3RDPARTY.DAT and page 1
  // hold: page 2 opens during the pass and needs its entry too.
  void SetUpFiles(int scenario) {
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      std::filesystem::remove_all(entry.path());
    }
    if (scenario == 0) {
      WriteFileBytes(Dat(), DosText(JoinLines({{"; IGMs"}, Modules(1, 10)})));
      input = Modules(1, 10);
      return;
    }
    if (scenario == 2) {
      WriteFileBytes(Dat(), DosText(Modules(1, 20)));
      input = Modules(1, 20);
      return;
    }
    WriteFileBytes(
        Dat(),
        DosText(JoinLines(
            {{"; IGMs"}, Module(0), {PageEntryCommand(lord, 1), PageTitle(1)}, Modules(1, 12)})));
    WriteFileBytes(Page(1), DosText(Modules(21, 29)));
    input = JoinLines({Module(0), Modules(1, 12), Modules(21, 29)});
  }

  void ExpectNothingLost(long n) {
    ListLines everywhere = ReadModuleList(Dat()).entryLines;
    const std::string dat = FileBytes(Dat());
    for (int p = 1; p <= kLastPage; ++p) {
      if (!std::filesystem::exists(Page(p))) continue;
      const ListLines lines = ReadModuleList(Page(p)).entryLines;
      everywhere.insert(everywhere.end(), lines.begin(), lines.end());
      if (!lines.empty()) {
        EXPECT_NE(dat.find(PageEntryCommand(lord, p)), std::string::npos)
            << "operation " << n << " left page " << p << " without its entry";
      }
    }
    for (const std::string& line : input) {
      EXPECT_NE(std::find(everywhere.begin(), everywhere.end(), line), everywhere.end())
          << "operation " << n << " lost " << line;
    }
  }

  // Every file of the LORD directory with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      files[entry.path().filename().string()] = FileBytes(entry.path().string());
    }
    return files;
  }

  // What an uninterrupted pass makes of the scenario.
  std::map<std::string, std::string> Reference(int scenario) {
    SetUpFiles(scenario);
    MaintainModuleLists(lord, 2, kCaptureSink);
    return Files();
  }

  // The next, complete pass finishes the work: the files end as an
  // uninterrupted pass leaves them, no module listed twice.
  void ExpectRecovery(long n, const std::map<std::string, std::string>& reference) {
    ClearCaptured();
    MaintainModuleLists(lord, 2, kCaptureSink);
    EXPECT_EQ(Files(), reference) << "after operation " << n;
  }
};

// How a pass is cut short at its Nth file operation: the operation fails
// (RunFailure 101), or the process is killed just before it acts.
enum class Cut { kFailure, kKill };

// One pass cut at operation `n`. True when the cut came (the pass did not
// end on its own first); false, with a failure recorded, when the child's
// end is not what a cut or a finished pass gives.
bool PassCutAt(Cut cut, long n, const std::string& lord) {
  if (cut == Cut::kFailure) {
    bool failed = false;
    try {
      const FileFault fault(n, 101);
      ClearCaptured();
      MaintainModuleLists(lord, 2, kCaptureSink);
    } catch (const RunFailure& failure) {
      failed = true;
      EXPECT_EQ(failure.code, 101);
    }
    return failed;
  }
  const pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child < 0) return false;
  if (child == 0) {
    const FileFault kill(n, 0, true);
    try {
      MaintainModuleLists(lord, 2, kCaptureSink);
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return false;
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(MaintenanceCrashTest, ACutAtEachOperationLosesNoModule) {
  const struct {
    const char* name;
    Cut cut;
  } cases[] = {{"failure", Cut::kFailure}, {"kill", Cut::kKill}};
  for (const auto& c : cases) {
    for (int scenario = 0; scenario < 3; ++scenario) {
      SCOPED_TRACE(std::string(c.name) + " in scenario " + std::to_string(scenario));
      const auto reference = Reference(scenario);
      long n = 1;
      for (; n < 1000; ++n) {
        SetUpFiles(scenario);
        const bool cut = PassCutAt(c.cut, n, lord);
        ExpectNothingLost(n);
        ExpectRecovery(n, reference);
        if (!cut) break;
      }
      EXPECT_GT(n, 5);  // the pass makes at least that many file operations
      EXPECT_LT(n, 1000);
    }
  }
}

// A pass cut short, a module installed, and then the pass that merges the
// two cut short in its turn at each of its operations: the pass after it
// still lists every module once, the installed one too.
TEST_F(MaintenanceCrashTest, AMergeCutShortIsMergedAgain) {
  input = Modules(1, 41);
  std::map<std::string, int> once;
  for (int n = 1; n <= 41; ++n) once[Module(n)[0]] = 1;
  const auto listed = [&] {
    std::map<std::string, int> count;
    for (int p = 0; p <= kLastPage; ++p) {
      const std::string path = p == 0 ? Dat() : Page(p);
      if (!std::filesystem::exists(path)) continue;
      for (const ModuleEntry& entry : PairEntryLines(ReadModuleList(path).entryLines)) {
        if (!IsOwnLine(entry.commandLine)) ++count[entry.commandLine];
      }
    }
    return count;
  };
  int merges = 0;
  for (long cut = 1; cut < 100; ++cut) {
    bool cutShort = false;
    for (long n = 1; n < 200; ++n) {
      SCOPED_TRACE("cut at " + std::to_string(cut) + ", merge cut at " + std::to_string(n));
      for (const auto& entry : std::filesystem::directory_iterator(lord)) {
        std::filesystem::remove_all(entry.path());
      }
      WriteFileBytes(Dat(), DosText(JoinLines({{"; IGMs"}, Modules(1, 40)})));
      try {
        const FileFault fault(cut, 101);
        MaintainModuleLists(lord, 2, kCaptureSink);
      } catch (const RunFailure&) {
        cutShort = true;
      }
      if (!cutShort || !std::filesystem::exists(MoveJournalName(lord))) break;
      WriteFileBytes(Dat(), FileBytes(Dat()) + DosText(Module(41)));
      bool mergeCut = false;
      try {
        const FileFault fault(n, 101);
        MaintainModuleLists(lord, 2, kCaptureSink);
      } catch (const RunFailure&) {
        mergeCut = true;
      }
      ExpectNothingLost(n);
      ClearCaptured();
      MaintainModuleLists(lord, 2, kCaptureSink);
      EXPECT_EQ(CapturedText().find("do not merge"), std::string::npos) << CapturedText();
      EXPECT_EQ(listed(), once);
      EXPECT_FALSE(std::filesystem::exists(MoveJournalName(lord)));
      ++merges;
      if (!mergeCut) break;
    }
    if (!cutShort) break;
  }
  EXPECT_GT(merges, 20);
}

// The real program killed at random moments rather than at its file
// operations: inside a write, between the journal and the first list file,
// while a page is half written to its temporary file.
class MaintenanceRandomKillTest : public ::testing::Test, protected ZorbBesideLord {
 protected:
  void SetUp() override { Configure(2); }

  // 150 modules, module 20 listed twice, and a page 1 begun.
  void SetUpFiles() {
    std::filesystem::remove_all(lord);
    std::filesystem::create_directories(lord);
    WriteFileBytes(lord + "3RDPARTY.DAT",
                   DosText(JoinLines({{"; IGMs"}, Modules(1, 150), Module(20)})));
    WriteFileBytes(lord + "3rdparty.da1", DosText(Modules(201, 203)));
  }

  // The files of LORD's directory. A kill inside a write may leave that
  // write's hidden temporary file behind; clearing those away is the file
  // layer's business, so they are left out here.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.') continue;
      files[name] = FileBytes(entry.path().string());
    }
    return files;
  }

  // The names whose bytes differ from the reference's, or that only one has.
  static std::string Differing(const std::map<std::string, std::string>& files,
                               const std::map<std::string, std::string>& reference) {
    std::string names;
    for (const auto& [name, bytes] : files) {
      const auto at = reference.find(name);
      if (at == reference.end() || at->second != bytes) names += " " + name;
    }
    for (const auto& [name, bytes] : reference) {
      if (files.count(name) == 0) names += " " + name + "(missing)";
    }
    return names;
  }

  // Every module of the list files, counted.
  std::map<std::string, int> Listed() {
    std::map<std::string, int> count;
    for (const auto& [name, bytes] : Files()) {
      if (name.rfind("3rdparty.da", 0) != 0 && name != "3RDPARTY.DAT") continue;
      const ListLines lines = ParseModuleList(SplitTextLines(bytes)).entryLines;
      for (const ModuleEntry& entry : PairEntryLines(lines)) {
        if (!IsOwnLine(entry.commandLine)) ++count[entry.commandLine];
      }
    }
    return count;
  }

  // Starts the pass; kills it after `delay` unless it ended before. True
  // when the kill ended it.
  bool PassKilledAfter(std::chrono::microseconds delay) {
    // No terminal: its standard streams are /dev/null.
    const int child = StartChild({home + "ZORB.EXE", "MAINT"}, {});
    if (delay.count() >= 0) {
      std::this_thread::sleep_for(delay);
      kill(child, SIGKILL);
    }
    const int exitCode = WaitChild(child, kWaitMs);
    if (exitCode == 128 + SIGKILL) return true;
    EXPECT_EQ(exitCode, 0);
    return false;
  }
};

TEST_F(MaintenanceRandomKillTest, TheNextPassFinishesWhatAKillCutShort) {
  SetUpFiles();
  const std::map<std::string, int> listed = Listed();
  const auto start = std::chrono::steady_clock::now();
  PassKilledAfter(std::chrono::microseconds(-1));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const std::map<std::string, std::string> reference = Files();
  ASSERT_EQ(Listed(), listed);
  ASSERT_EQ(reference.count("zorbmove.jnl"), 0u);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2);
  int killed = 0, journalLeft = 0, notSame = 0;
  for (int run = 0; run < 60; ++run) {
    SetUpFiles();
    const long wait = delay(random);
    SCOPED_TRACE("killed after " + std::to_string(wait) + " microseconds");
    killed += PassKilledAfter(std::chrono::microseconds(wait));
    journalLeft += std::filesystem::exists(MoveJournalName(lord));
    // Whatever the moment, every module is still in some list file.
    for (const auto& [module, copies] : listed) EXPECT_GT(Listed()[module], 0) << module;
    PassKilledAfter(std::chrono::microseconds(-1));
    const std::string differing = Differing(Files(), reference);
    EXPECT_EQ(differing, "");
    notSame += !differing.empty();
  }
  std::printf(
      "60 passes killed at random within %ld microseconds: %d cut short, %d of them "
      "with the journal left; %d next passes differ from an uninterrupted pass\n",
      static_cast<long>(took.count() * 3 / 2), killed, journalLeft, notSame);
}

}  // namespace

}  // namespace zorb
