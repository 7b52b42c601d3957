/*
 * Checks the batch file rules on lists of lines in memory, without touching a file. Recognition of
 * single lines comes first, then the insertion of blocks, then their removal, which has the most
 * cases because it must tell install's directory changes from the sysop's own.
 */
#include "lists/lord_batch.h"

#include <gtest/gtest.h>

namespace zorb {

using Lines = std::vector<std::string>;

TEST(LordBatchTest, IsMaintenanceLineIgnoresCase) {
  EXPECT_TRUE(IsMaintenanceLine("ZORB.EXE MAINT"));
  EXPECT_TRUE(IsMaintenanceLine("call zorb.exe maint"));
  EXPECT_TRUE(IsMaintenanceLine("/srv/zorb/Zorb.Exe Maint now"));
  // The match is a plain search for the text with one blank, so a second blank is enough to miss
  // it.
  EXPECT_FALSE(IsMaintenanceLine("ZORB.EXE  MAINT"));
  EXPECT_FALSE(IsMaintenanceLine("ZORB.EXE DOOR 1 2"));
  EXPECT_FALSE(HoldsMaintenanceLine({"cd /srv/lord", "LORDBOOT"}));
  EXPECT_TRUE(HoldsMaintenanceLine({"cd /srv/lord", "zorb.exe maint", "LORDBOOT"}));
}

TEST(LordBatchTest, DirectoryTextDropsTrailingSlash) {
  EXPECT_EQ(DirectoryText("/srv/zorb/"), "/srv/zorb");
  // The root directory is nothing but its slash, so its text comes out empty.
  EXPECT_EQ(DirectoryText("/"), "");
}

TEST(LordBatchTest, InsertMaintenanceBlocksTable) {
  const Lines block = {"cd /z", "ZORB.EXE MAINT", "cd /l"};
  struct Case {
    const char* what;
    Lines in;
    Lines out;
  } cases[] = {
      {"one boot line",
       {"@echo off", "LORDBOOT /N1", "exit"},
       {"@echo off", "cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT /N1", "exit"}},
      {"two boot lines",
       {"LORDBOOT 1", "rem", "call LORDBOOT.BAT 2"},
       {"cd /z", "ZORB.EXE MAINT", "cd /l", "LORDBOOT 1", "rem", "cd /z", "ZORB.EXE MAINT", "cd /l",
        "call LORDBOOT.BAT 2"}},
      {"lower case is no boot line", {"lordboot", "LordBoot"}, {"lordboot", "LordBoot"}},
      {"no boot line", {"a", "", "b"}, {"a", "", "b"}},
      {"empty file", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsertMaintenanceBlocks(c.in, "cd /z", "cd /l"), c.out) << c.what;
  }
}

TEST(LordBatchTest, InsertMaintenanceBlocksKeepsLongFileWhole) {
  Lines in;
  for (int i = 0; i < 200; ++i) in.push_back(std::string(300, static_cast<char>('a' + i % 26)));
  // The boot word starts only after 290 other characters, so a search that stopped early in the
  // line would miss it.
  in[150] = std::string(290, 'x') + "LORDBOOT";
  Lines out = InsertMaintenanceBlocks(in, "cd /z", "cd /l");
  // One boot line adds one block of three: 200 + 3.
  ASSERT_EQ(out.size(), 203u);
  EXPECT_EQ(Lines(out.begin(), out.begin() + 150), Lines(in.begin(), in.begin() + 150));
  // The block takes places 150 to 152, with the maintenance line in the middle.
  EXPECT_EQ(out[151], "ZORB.EXE MAINT");
  // From 153 on the old lines follow, beginning with the boot line that stood at 150.
  EXPECT_EQ(Lines(out.begin() + 153, out.end()), Lines(in.begin() + 150, in.end()));
}

// Removal judges a line by its direct neighbours in the input, not in the result. With "cd /l",
// "cd /z", "ZORB.EXE MAINT", "cd /l", only the second and fourth lines touch the maintenance line,
// so the first stays even though it names LORD's directory.
TEST(LordBatchTest, RemoveMaintenanceBlocksTable) {
  struct Case {
    const char* what;
    Lines in;
    Lines out;
    const char* home = "/z/";  // ZORB's home now
    // A row that ends after `out` uses these two defaults; rows with drives or with another home
    // give their own.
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
    // The home is compared before LORD's directory. With both at "/l/", a "cd /l" before the
    // maintenance line goes as the change to ZORB's home; with the home at "D:\ZORB\" and LORD at
    // "C:\LORD\", "cd \lord" in the same place stays as the sysop's.
    EXPECT_EQ(RemoveMaintenanceBlocks(c.in, c.home, c.lord), c.out) << c.what;
  }
}

}  // namespace zorb
