#include "console/uninstall.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(UninstallTest, LastMaintenanceLineFindsTheLastOne) {
  EXPECT_EQ(LastMaintenanceLine({"a", "b"}), -1);
  EXPECT_EQ(LastMaintenanceLine({"ZORB.EXE MAINT", "b", "zorb.exe maint", "c"}), 2);
}

TEST(UninstallTest, RemoveMaintenanceBlockTable) {
  struct Case {
    const char* what;
    Lines in;
    Lines out;
  } cases[] = {
      {"block in the middle",
       {"@echo off", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"maintenance line first", {"ZORB.EXE MAINT", "cd /l", "LORDBOOT"}, {"LORDBOOT"}},
      {"maintenance line last", {"a", "cd /z", "ZORB.EXE MAINT"}, {"a"}},
      {"only line", {"ZORB.EXE MAINT"}, {}},
      {"hand-written line keeps its neighbours",
       {"@echo off", "ZORB.EXE MAINT", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"directory changes in any case and indent",
       {"  CD /z", "zorb.exe maint", "Cd /l", "x"},
       {"x"}},
      {"a command that only starts like cd stays", {"cdrom", "ZORB.EXE MAINT", "cd /l"}, {"cdrom"}},
      {"drive-switching directory changes",
       {"@echo off", "cd /d D:\\ZORB", "ZORB.EXE MAINT", "cd /d C:\\DOORS\\LORD", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"drive switches in any case",
       {"CD /D D:\\ZORB", "ZORB.EXE MAINT", "Cd /D C:\\LORD", "x"},
       {"x"}},
      {"one neighbour of each form", {"cd D:\\ZORB", "ZORB.EXE MAINT", "cd /d C:\\LORD"}, {}},
      {"last of two blocks",
       {"cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT 1", "cd /z", "ZORB.EXE MAINT", "cd /l",
        "LORDBOOT 2"},
       {"cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT 1", "LORDBOOT 2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveMaintenanceBlock(c.in, LastMaintenanceLine(c.in)), c.out) << c.what;
  }
}

TEST(UninstallTest, RemoveOwnEntriesTable) {
  struct Case {
    const char* what;
    Lines in;
    Lines out;
  } cases[] = {
      {"page entry then module",
       {"call /l/zorb1.bat * 1", "`2Deep Forest", "mod.exe *", "`2Module"},
       {"mod.exe *", "`2Module"}},
      {"two page entries in a row",
       {"call /l/zorb1.bat * 1", "`2Deep Forest", "call /l/zorb2.bat * 2", "`2North", "stays"},
       {"stays"}},
      {"marker inside another word",
       {"keep.exe", "Keep", "absorb.exe *", "`2Absorb", "kazorba.exe *", "`2Cave", "last"},
       {"keep.exe", "Keep", "absorb.exe *", "`2Absorb", "last"}},
      {"marker in a display line", {"cmd", "`2The ZORB place", "next", "after"}, {"cmd", "after"}},
      {"own line first and last", {"ZORB", "a", "b", "zorb"}, {"b"}},
      {"comment lines are lines too", {"; zorb", "cmd", "disp"}, {"disp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveOwnEntries(c.in), c.out) << c.what;
}
