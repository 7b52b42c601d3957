/*
 * Checks FileExists against a scratch directory and HomeDir against the running test binary's own
 * path.
 */
#include "app/dos_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos_files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DosHelpersTest, FileExistsIsTrueForFilesOnly) {
  TempDir dir;
  dir.Write("lord/.hidden", "");
  chmod(dir.Write("lord/READ.ONL", "").c_str(), 0444);
  // Written in upper case but looked up as LORD/3rdparty.dat below, so the directory and the file
  // name must both match in any case.
  dir.Write("lord/3RDPARTY.DAT", "");
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {
      {"lord", false},
      {"lord/", false},
      {"lord/.hidden", true},
      {"lord/READ.ONL", true},
      {"lord/missing.dat", false},
      {"LORD/3rdparty.dat", true},
      {"nodir/3rdparty.dat", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(dir.path + c.name), c.exists) << c.name;
}

TEST(DosHelpersTest, HomeDirIsTheProgramsDirectory) {
  const std::string& home = HomeDir();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(home.back(), DirectorySeparator());
  const std::string program = ProgramPath();
  EXPECT_EQ(program.substr(0, home.size()), home);
  // No separator may follow the prefix, so home must reach the last one: for /a/b/prog only /a/b/
  // passes, not /a/.
  EXPECT_EQ(program.find_first_of("/\\", home.size()), std::string::npos);
  EXPECT_TRUE(FileExists(program));
}

}  // namespace
