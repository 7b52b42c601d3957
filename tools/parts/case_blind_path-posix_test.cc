/*
 * Checks the lookup against real files in a temporary directory, where a name asked for in any
 * case must come back as stored. Expected paths are built from the same directory prefix, so the
 * stored spelling of the parts below it is what gets compared.
 */
#include "tools/parts/case_blind_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

class CaseBlindPathTest : public ::testing::Test {
 protected:
  // Names are appended straight to `dir_`, so the temporary path has to end in a slash. The tree
  // mixes cases on purpose, with an upper-case ZORB.EXE and a lower-case game.exe.
  void SetUp() override {
    dir_ = temp_.path;
    std::filesystem::create_directories(dir_ + "Lord/IGM");
    std::ofstream(dir_ + "Lord/ZORB.EXE") << "x";
    std::ofstream(dir_ + "Lord/IGM/game.exe") << "x";
  }
  TempDir temp_;
  std::string dir_;
};

TEST_F(CaseBlindPathTest, FindCaseBlindMatchesEachComponent) {
  struct Case {
    std::string asked, found;
  } cases[] = {
      {"Lord/ZORB.EXE", "Lord/ZORB.EXE"},
      {"lord/zorb.exe", "Lord/ZORB.EXE"},
      {"LORD/igm/GAME.EXE", "Lord/IGM/game.exe"},
      {"lord/./IGM/../zorb.exe", "Lord/./IGM/../ZORB.EXE"},
      {"lord/", "Lord/"},
      {"lord/missing.exe", ""},
      {"nolord/zorb.exe", ""},
  };
  for (const Case& c : cases) {
    // An empty `found` in a row means the lookup must fail, so no prefix is added.
    std::string expected = c.found.empty() ? "" : dir_ + c.found;
    EXPECT_EQ(FindCaseBlind(dir_ + c.asked), expected) << c.asked;
  }
}

// The three names must be three separate files, which needs a case-sensitive file system.
TEST_F(CaseBlindPathTest, NamesDifferingOnlyInCaseFindTheFileZorbFinds) {
  for (const char* name : {"start.BAT", "Start.bat", "START.BAT"})
    std::ofstream(dir_ + name) << name;
  for (const char* asked : {"start.bat", "sTaRt.BaT"}) {
    EXPECT_EQ(FindCaseBlind(dir_ + asked), dir_ + "START.BAT") << asked;
    EXPECT_EQ(FindCaseBlind(dir_ + asked), ResolvePath(dir_ + asked)) << asked;
  }
  EXPECT_EQ(FindCaseBlind(dir_ + "Start.bat"), dir_ + "Start.bat");  // an exact name is itself
}

TEST_F(CaseBlindPathTest, FindFileAndFindDirectoryTellKinds) {
  std::string found;
  EXPECT_TRUE(FindFile(dir_ + "LORD/Zorb.Exe", &found));
  EXPECT_EQ(found, dir_ + "Lord/ZORB.EXE");
  // A path that exists but is of the other kind must be refused.
  EXPECT_FALSE(FindFile(dir_ + "lord/igm", &found));
  EXPECT_TRUE(FindDirectory(dir_ + "lord/igm", &found));
  EXPECT_EQ(found, dir_ + "Lord/IGM");
  EXPECT_FALSE(FindDirectory(dir_ + "lord/zorb.exe", &found));
}

TEST_F(CaseBlindPathTest, DirectoryOfKeepsTheSlash) {
  EXPECT_EQ(DirectoryOf("/srv/lord/ZORB.EXE"), "/srv/lord/");
  EXPECT_EQ(DirectoryOf("ZORB.EXE"), "");
}

}  // namespace

}  // namespace zorb
