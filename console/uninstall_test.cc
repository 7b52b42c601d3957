/*
 * Checks the two line filters of uninstall on lists in memory, without touching a batch file or
 * 3RDPARTY.DAT. Each test is a table of input lines and the lines that must be left, run through
 * the filter by one loop. The rows pin down both sides of each rule: what must go, and which
 * similar lines of the sysop's must stay.
 */
#include "console/uninstall.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// At most one line on either side of a maintenance line may go with it. In "cd /l", "cd /z",
// "ZORB.EXE MAINT", "cd /l", the two changes next to the maintenance line go and the first "cd /l"
// stays. A change to LORD's directory before a maintenance line goes only where that is also
// ZORB's home, as in the last row; with another home the same line counts as the sysop's own.
TEST(UninstallTest, RemoveMaintenanceBlocksTable) {
  struct Case {
    const char* what;
    Lines in;
    Lines out;
    // Rows that leave the directories off get these defaults. The values fill the members in
    // order, so a row that needs another `lord` must name `home` as well.
    const char* home = "/z/";  // ZORB's home now
    const char* lord = "/l/";
  } cases[] = {
      {"block in the middle",
       {"@echo off", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"every block of a LORD that starts several nodes",
       {"@echo off", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT /N1", "cd /z", "ZORB.EXE MAINT",
        "cd /l", "LORDBOOT /N2", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT /N3"},
       {"@echo off", "LORDBOOT /N1", "LORDBOOT /N2", "LORDBOOT /N3"}},
      {"maintenance line first", {"ZORB.EXE MAINT", "cd /l", "LORDBOOT"}, {"LORDBOOT"}},
      {"maintenance line last", {"a", "cd /z", "ZORB.EXE MAINT"}, {"a"}},
      {"only line", {"ZORB.EXE MAINT"}, {}},
      {"hand-written line keeps its neighbours",
       {"@echo off", "ZORB.EXE MAINT", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      // ZORB's home moved since the install: its change to the old home
      // would start LORD there.
      {"the change to an old home goes",
       {"@echo off", "cd /old/zorb", "ZORB.EXE MAINT", "cd /l", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"an old home on Windows, quoted and with a doubled percent",
       {"cd /d \"C:\\BBS 100%%\\OLD\"", "ZORB.EXE MAINT", "cd /d \"C:\\BBS 100%%\\LORD\"",
        "LORDBOOT"},
       {"LORDBOOT"},
       "D:\\ZORB\\",
       "C:\\BBS 100%\\LORD\\"},
      {"an earlier build's lines with a lone percent",
       {"cd /d \"C:\\BBS 100%\\ZORB\"", "ZORB.EXE MAINT", "cd /d \"C:\\BBS 100%\\LORD\"",
        "LORDBOOT"},
       {"LORDBOOT"},
       "C:\\BBS 100%\\ZORB\\",
       "C:\\BBS 100%\\LORD\\"},
      // A change to LORD's directory (also without its drive) before the
      // maintenance line, a change after it to another directory, and a
      // bare cd are none that install wrote.
      {"the sysop's own directory changes stay",
       {"cd \\lord", "ZORB.EXE MAINT", "LORDBOOT", "cd c:\\lord", "ZORB.EXE MAINT", "cd C:\\X",
        "LORDBOOT", "cd", "zorb.exe maint"},
       {"cd \\lord", "LORDBOOT", "cd c:\\lord", "cd C:\\X", "LORDBOOT", "cd"},
       "D:\\ZORB\\",
       "C:\\LORD\\"},
      {"the sysop's cd above install's block stays",
       {"cd /l", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT"},
       {"cd /l", "LORDBOOT"}},
      {"directory changes in any case, indent and separator",
       {"  CD /Z/", "zorb.exe maint", "Cd /L", "x"},
       {"x"}},
      {"a command that only starts like cd stays",
       {"cdrom /z", "ZORB.EXE MAINT", "cd /l"},
       {"cdrom /z"}},
      {"drive-switching and quoted directory changes",
       {"@echo off", "cd /d /z", "ZORB.EXE MAINT", "cd /d \"/l\"", "LORDBOOT"},
       {"@echo off", "LORDBOOT"}},
      {"ZORB at home in LORD's directory",
       {"cd /l", "ZORB.EXE MAINT", "cd /l", "LORDBOOT 1", "cd /l", "ZORB.EXE MAINT", "cd /l",
        "LORDBOOT 2"},
       {"LORDBOOT 1", "LORDBOOT 2"},
       "/l/"},
  };
  for (const Case& c : cases) {
    // A failed row does not stop the loop, and `what` names it in the test's output.
    EXPECT_EQ(RemoveMaintenanceBlocks(c.in, c.home, c.lord), c.out) << c.what;
  }
}

// The marker counts in any letter case and anywhere in a line, so "kazorba.exe *" goes while
// "absorb.exe *", which has no "zorb" in it, stays. The line after a marked one goes unread: from
// "ZORB", "a", "b", "zorb" only "b" is left, and the last line needs no follower. Nothing is made
// of the pairing of command and display line, so a marker in a display line takes the next command
// with it.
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
