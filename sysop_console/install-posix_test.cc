// Install and uninstall on a real LORD batch file with this host's directory
// changes: the plain "cd <dir>", as tools/batch runs it.
#include "sysop_console/install.h"

#include <gtest/gtest.h>

#include "sysop_console/uninstall.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(InstallPosixTest, InstallWritesPlainDirectoryChangesAndUninstallTakesThemOut) {
  TempDir dir;
  const ListLines batch = {"@ECHO OFF", "cd /srv/lord", "LORDBOOT %1", "exit"};
  const std::string original = DosText(batch);
  const std::string path = dir.Write("START.BAT", original);

  ASSERT_TRUE(InstallMaintenance(path, "/srv/zorb/", "/srv/lord/"));
  const std::string installed = DosText({"@ECHO OFF", "cd /srv/lord", "cd /srv/zorb",
                                         "ZORB.EXE MAINT", "cd /srv/lord", "LORDBOOT %1", "exit"});
  EXPECT_EQ(dir.Read("START.BAT"), installed);
  EXPECT_FALSE(InstallMaintenance(path, "/srv/zorb/", "/srv/lord/"));
  EXPECT_EQ(dir.Read("START.BAT"), installed);

  ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "/srv/zorb/", "/srv/lord/"));
  EXPECT_EQ(dir.Read("START.BAT"), original);
  EXPECT_FALSE(RemoveMaintenanceFromBatch(path, "/srv/zorb/", "/srv/lord/"));
  EXPECT_EQ(dir.Read("START.BAT"), original);
}

// The root as ZORB's home or LORD's directory: "cd /", never a bare "cd".
TEST(InstallPosixTest, TheRootDirectoryIsChangedToByName) {
  TempDir dir;
  const std::string original = DosText({"@ECHO OFF", "LORDBOOT %1"});
  const std::string path = dir.Write("START.BAT", original);
  ASSERT_TRUE(InstallMaintenance(path, "/", "/srv/lord/"));
  EXPECT_EQ(dir.Read("START.BAT"),
            DosText({"@ECHO OFF", "cd /", "ZORB.EXE MAINT", "cd /srv/lord", "LORDBOOT %1"}));
  ASSERT_TRUE(RemoveMaintenanceFromBatch(path, "/", "/srv/lord/"));
  EXPECT_EQ(dir.Read("START.BAT"), original);
}

}  // namespace

}  // namespace zorb
