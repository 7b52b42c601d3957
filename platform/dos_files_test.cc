// The rules of dos_files.h that hold alike on both hosts, with paths in the
// host's own separator.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "tests/support/failure_of.h"
#include "tests/support/read_only.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

struct DosFileRulesTest : ::testing::Test {
  TempDir dir;

  // `name` (with "/") inside the directory, in the host's separator.
  std::string Path(const std::string& name) const {
    // The whole path is converted, the directory's part included, so on Windows no "/" is left in
    // it.
    std::string path = dir.path + name;
    for (char& c : path)
      if (c == '/') c = DirectorySeparator();
    return path;
  }
};

// Code 2 stands for a missing last name, 3 for a missing directory on the way to it, and 5 for a
// name that is there but refused. Changing to a missing directory gives 2, as the directory is
// itself the last name.
TEST_F(DosFileRulesTest, FailingOperationsRaiseDosFailureCodes) {
  ASSERT_TRUE(MakeReadOnly(dir.Write("RO.TXT", "x")));
  dir.Write("sub/file", "");
  struct Case {
    const char* what;
    std::function<void()> work;
    int code;
  } cases[] = {
      {"read missing", [&] { ReadTextLines(Path("missing")); }, 2},
      {"read under missing dir", [&] { ReadTextLines(Path("nodir/x")); }, 3},
      {"read a directory", [&] { ReadWholeFile(Path("sub")); }, 5},
      {"delete missing", [&] { DeleteFile(Path("missing")); }, 2},
      {"delete read-only", [&] { DeleteFile(Path("ro.txt")); }, 5},
      {"replace read-only", [&] { ReplaceTextFile(Path("RO.TXT"), {"y"}); }, 5},
      {"append read-only", [&] { AppendToFile(Path("RO.TXT"), "y"); }, 5},
      {"replace a directory", [&] { ReplaceWholeFile(Path("SUB"), "y"); }, 5},
      {"replace under missing dir", [&] { ReplaceWholeFile(Path("nodir/x"), "y"); }, 3},
      {"change to missing dir", [&] { ChangeDirectory(Path("nodir")); }, 2},
  };
  // The cases share RO.TXT and `sub`, so each refusal must leave them whole for the next; the
  // checks after the loop confirm it.
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.work), c.code) << c.what;
  EXPECT_EQ(dir.Read("RO.TXT"), "x");
  EXPECT_TRUE(dir.Exists("sub/file"));
}

// A fault that has not fired when its scope ends (an assertion between arm
// and fire failed, say) is gone with it: the operations after it act.
TEST_F(DosFileRulesTest, AFileFaultEndsWithItsScope) {
  dir.Write("a.txt", "a\r\n");
  {
    // The one read takes the countdown from 3 to 2, so the fault is still armed when the scope
    // closes and the destructor sets it to 0.
    const FileFault fault(3, 101);
    ReadTextLines(Path("a.txt"));
  }
  // Had the countdown stayed at 2, the second of these reads would raise 101; four reads go well
  // past that point.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FailureOf([&] { ReadTextLines(Path("a.txt")); }), 0);
}

TEST_F(DosFileRulesTest, ClearReadOnlyLetsTheFileBeDeleted) {
  ASSERT_TRUE(MakeReadOnly(dir.Write("RUN3.BAT", "OLD.EXE\r\n")));
  // The search result is indexed without a size check, so the file must be found here in spite of
  // the other case.
  ASSERT_TRUE(SearchDirectory(Path("run3.bat"))[0].isReadOnly);
  ClearReadOnly(Path("run3.bat"));
  EXPECT_FALSE(SearchDirectory(Path("RUN3.BAT"))[0].isReadOnly);
  EXPECT_EQ(dir.Read("RUN3.BAT"), "OLD.EXE\r\n");
  ClearReadOnly(Path("RUN3.BAT"));  // a file that is not read-only stays as it is
  DeleteFile(Path("run3.bat"));
  EXPECT_FALSE(dir.Exists("RUN3.BAT"));
  // With the file gone the call raises 2 rather than passing quietly: only a file that exists and
  // is not read-only is left alone without a failure.
  EXPECT_EQ(FailureOf([&] { ClearReadOnly(Path("run3.bat")); }), 2);
}

TEST(FileExistsTest, IsTrueForFilesOnly) {
  TempDir dir;
  dir.Write("lord/.hidden", "");
  // Mode 0444 has no write bit, which makes the file read-only; it must count as existing all the
  // same.
  chmod(dir.Write("lord/READ.ONL", "").c_str(), 0444);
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

TEST(HomeDirTest, IsTheProgramsDirectory) {
  const std::string& home = HomeDir();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(home.back(), DirectorySeparator());
  const std::string program = ProgramPath();
  // Together these two checks pin HomeDir to the last separator: it begins the program's path, and
  // what follows it is a bare file name.
  EXPECT_EQ(program.substr(0, home.size()), home);
  EXPECT_EQ(program.find_first_of("/\\", home.size()), std::string::npos);
  EXPECT_TRUE(FileExists(program));
}

}  // namespace

}  // namespace zorb
