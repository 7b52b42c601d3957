// The Windows build's maintenance passes started together under wine, as two
// to four nodes' batch files start them: they take turns through the lock
// file, and none ends with a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace zorb {

namespace {

// Maps the name of each regular file directly in `dir` to its bytes, so that two states of the
// directory compare with one ==: a file added, removed or changed makes them differ.
// Subdirectories are not entered.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = FileBytes(entry.path().string());
    }
  }
  return files;
}

TEST(WineMaintTest, PassesStartedTogetherTakeTurns) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {}, false);
  const std::string dat = FileBytes(lord.lordDir + "3RDPARTY.DAT");
  const std::map<std::string, std::string> unchanged = Files(lord.lordDir);
  // A single pass with no rival gives the result that the competing passes are measured against.
  ASSERT_EQ(WineMaintain(lord), 0);
  const std::map<std::string, std::string> reference = Files(lord.lordDir);
  // If the pass changed nothing, the comparison in the loop would hold even for passes that did no
  // work.
  ASSERT_NE(reference, unchanged);
  for (int passes = 2; passes <= 4; ++passes) {
    SCOPED_TRACE(std::to_string(passes) + " passes");
    // Files the pass created are not in `unchanged`, so writing that back would leave them;
    // removing the reference's names first clears them.
    for (const auto& [name, bytes] : reference) std::filesystem::remove(lord.lordDir + name);
    for (const auto& [name, bytes] : unchanged) WriteFileBytes(lord.lordDir + name, bytes);
    std::vector<std::unique_ptr<WineProcess>> runs;
    for (int p = 0; p < passes; ++p) {
      runs.push_back(std::make_unique<WineProcess>(
          std::vector<std::string>{lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir));
    }
    // Waiting starts only after the last process is launched; a wait inside the loop above would
    // run the passes one after another.
    for (auto& run : runs) {
      EXPECT_EQ(run->WaitExit(), 0) << run->Output();
      EXPECT_EQ(run->Output().find("Runtime error"), std::string::npos) << run->Output();
      EXPECT_NE(run->Output().find("Finished."), std::string::npos) << run->Output();
    }
    // However many passes ran, the directory must end as after one, with no extra file left over.
    EXPECT_EQ(Files(lord.lordDir), reference);
  }
}

// The Windows build's pass names the file it cannot write, in Windows
// terms, before the standard report, and logs it in LORD's directory.
TEST(WineMaintTest, FailureNamesItsFileAndIsLoggedInLordsDirectory) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {}, false);
  std::filesystem::create_directories(lord.lordDir + "3rdparty.da1");
  const PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir);
  EXPECT_EQ(run.exitCode, 5) << run.output << run.errors;
  const std::string line = "Can't write " + lord.lordWinDir + "3rdparty.da1: it is a directory.";
  const size_t named = run.output.find(line + "\r\n");
  ASSERT_NE(named, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Runtime error 005 at ", named), std::string::npos) << run.output;
  const std::string log = FileBytes(lord.lordDir + "ERROR.LOG");
  EXPECT_NE(log.find("\r\n" + line + "\r\nRun-time error occurred\r\nExitcode = 5\r\n"),
            std::string::npos)
      << log;
}

}  // namespace

}  // namespace zorb
