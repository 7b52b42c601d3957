// Crash safety of the maintenance pass: a pass cut short at any one of its
// file operations, by a failure or by the process being killed, leaves every
// module line of its input in some list file, every page that holds modules
// has its page entry in 3RDPARTY.DAT, and the next pass ends with the files
// an uninterrupted pass makes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "tests/support/capture_sink.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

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
            {{"; IGMs"}, Module(0), {PageEntryCommand(lord, 1), PageTitles(1)}, Modules(1, 12)})));
    WriteFileBytes(Page(1), DosText(Modules(21, 29)));
    input = JoinLines({Module(0), Modules(1, 12), Modules(21, 29)});
  }

  void ExpectNothingLost(long n) {
    ListLines everywhere = ReadModuleList(Dat()).EntryLines;
    const std::string dat = FileBytes(Dat());
    for (int p = 1; p <= kLastPage; ++p) {
      if (!std::filesystem::exists(Page(p))) continue;
      const ListLines lines = ReadModuleList(Page(p)).EntryLines;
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

TEST_F(MaintenanceCrashTest, FailureAtEachOperationLosesNoModule) {
  for (int scenario = 0; scenario < 3; ++scenario) {
    SCOPED_TRACE(scenario);
    const auto reference = Reference(scenario);
    long n = 1;
    for (; n < 1000; ++n) {
      SetUpFiles(scenario);
      InjectFileFault(n, 101);
      bool failed = false;
      try {
        ClearCaptured();
        MaintainModuleLists(lord, 2, kCaptureSink);
      } catch (const RunFailure& failure) {
        failed = true;
        EXPECT_EQ(failure.code, 101);
      }
      InjectFileFault(0, 0);
      ExpectNothingLost(n);
      ExpectRecovery(n, reference);
      if (!failed) break;
    }
    EXPECT_GT(n, 5);  // the pass makes at least that many file operations
    EXPECT_LT(n, 1000);
  }
}

TEST_F(MaintenanceCrashTest, KillAtEachOperationLosesNoModule) {
  for (int scenario = 0; scenario < 3; ++scenario) {
    SCOPED_TRACE(scenario);
    const auto reference = Reference(scenario);
    long n = 1;
    for (; n < 1000; ++n) {
      SetUpFiles(scenario);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        InjectFileFault(n, 0, true);
        try {
          MaintainModuleLists(lord, 2, kCaptureSink);
        } catch (...) {
          _exit(2);
        }
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ExpectNothingLost(n);
      ExpectRecovery(n, reference);
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    EXPECT_GT(n, 5);
    EXPECT_LT(n, 1000);
  }
}

}  // namespace
