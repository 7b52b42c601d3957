// Install and uninstall on a real LORD batch file with Windows' directory
// changes: "cd /d <dir>", so that cmd also switches the drive when ZORB and
// LORD live on different ones.
#include "sysop_console/install.h"

#include <gtest/gtest.h>

#include "sysop_console/uninstall.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(InstallWin32Test, InstallWritesDriveSwitchingDirectoryChanges) {
  TempDir dir;
  const ListLines batch = {"@ECHO OFF", "CD C:\\DOORS\\LORD\\", "LORDBOOT %1"};
  const std::string original = DosText(batch);
  const std::string path = dir.Write("START.BAT", original);

  ASSERT_TRUE(InstallMaintenance(path, "D:\\ZORB\\", "C:\\DOORS\\LORD\\"));
  const std::string installed = DosText({"@ECHO OFF", "CD C:\\DOORS\\LORD\\", "cd /d D:\\ZORB",
                                         "ZORB.EXE MAINT", "cd /d C:\\DOORS\\LORD", "LORDBOOT %1"});
  EXPECT_EQ(dir.Read("START.BAT"), installed);
  EXPECT_FALSE(InstallMaintenance(path, "D:\\ZORB\\", "C:\\DOORS\\LORD\\"));
  EXPECT_EQ(dir.Read("START.BAT"), installed);

  ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "D:\\ZORB\\", "C:\\DOORS\\LORD\\"));
  EXPECT_EQ(dir.Read("START.BAT"), original);
  EXPECT_FALSE(RemoveMaintenanceFromBatch(path, "D:\\ZORB\\", "C:\\DOORS\\LORD\\"));
}

// "cd /d D:" would go to drive D:'s current directory: a directory at a
// drive's root keeps its backslash, and uninstall still knows the lines.
TEST(InstallWin32Test, DirectoryAtADriveRootKeepsItsBackslash) {
  TempDir dir;
  const std::string original = DosText({"@ECHO OFF", "LORDBOOT %1"});
  const std::string path = dir.Write("START.BAT", original);

  ASSERT_TRUE(InstallMaintenance(path, "D:\\", "C:\\"));
  EXPECT_EQ(dir.Read("START.BAT"),
            DosText({"@ECHO OFF", "cd /d D:\\", "ZORB.EXE MAINT", "cd /d C:\\", "LORDBOOT %1"}));
  ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "D:\\", "C:\\"));
  EXPECT_EQ(dir.Read("START.BAT"), original);

  ASSERT_TRUE(InstallMaintenance(path, "E:\\ZORB\\", "c:\\"));
  EXPECT_EQ(dir.Read("START.BAT"), DosText({"@ECHO OFF", "cd /d E:\\ZORB", "ZORB.EXE MAINT",
                                            "cd /d c:\\", "LORDBOOT %1"}));
  ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "E:\\ZORB\\", "c:\\"));
  EXPECT_EQ(dir.Read("START.BAT"), original);
}

// A batch file installed into by an earlier build (plain cd lines) or edited
// by the sysop (another case) loses its block all the same.
TEST(InstallWin32Test, UninstallTakesEitherFormOfBlockOut) {
  struct Case {
    const char* what;
    ListLines block;
  } cases[] = {
      {"plain", {"cd D:\\ZORB", "ZORB.EXE MAINT", "cd C:\\DOORS\\LORD"}},
      {"drive switch", {"cd /d D:\\ZORB", "ZORB.EXE MAINT", "cd /d C:\\DOORS\\LORD"}},
      {"upper case", {"CD /D D:\\ZORB", "zorb.exe maint", "CD /D C:\\DOORS\\LORD"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path =
        dir.Write("START.BAT", DosText(JoinLines({{"@ECHO OFF"}, c.block, {"LORDBOOT %1"}})));
    ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "D:\\ZORB\\", "C:\\DOORS\\LORD\\")) << c.what;
    EXPECT_EQ(dir.Read("START.BAT"), DosText({"@ECHO OFF", "LORDBOOT %1"})) << c.what;
  }
}

}  // namespace

}  // namespace zorb
