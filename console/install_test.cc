/*
 * Checks the text rules for LORD's batch file: which line counts as a maintenance line, how a
 * directory loses its trailing slash, and where the three-line block is put in. Everything runs on
 * strings and line vectors, so no batch file is read or written.
 */
#include "console/install.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(InstallTest, IsMaintenanceLineIgnoresCase) {
  EXPECT_TRUE(IsMaintenanceLine("ZORB.EXE MAINT"));
  EXPECT_TRUE(IsMaintenanceLine("call zorb.exe maint"));
  EXPECT_TRUE(IsMaintenanceLine("/srv/zorb/Zorb.Exe Maint now"));
  // Two blanks break the match: the text is looked for with exactly one blank, not as two separate
  // words.
  EXPECT_FALSE(IsMaintenanceLine("ZORB.EXE  MAINT"));
  EXPECT_FALSE(IsMaintenanceLine("ZORB.EXE DOOR 1 2"));
  EXPECT_FALSE(HoldsMaintenanceLine({"cd /srv/lord", "LORDBOOT"}));
  EXPECT_TRUE(HoldsMaintenanceLine({"cd /srv/lord", "zorb.exe maint", "LORDBOOT"}));
}

TEST(InstallTest, DirectoryTextDropsTrailingSlash) {
  EXPECT_EQ(DirectoryText("/srv/zorb/"), "/srv/zorb");
  EXPECT_EQ(DirectoryText("/"), "");
}

TEST(InstallTest, InsertMaintenanceBlocksTable) {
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

TEST(InstallTest, InsertMaintenanceBlocksKeepsLongFileWhole) {
  Lines in;
  for (int i = 0; i < 200; ++i) in.push_back(std::string(300, static_cast<char>('a' + i % 26)));
  // The boot word starts only at column 291, so a search on shortened lines would miss it.
  in[150] = std::string(290, 'x') + "LORDBOOT";
  Lines out = InsertMaintenanceBlocks(in, "cd /z", "cd /l");
  // 200 lines plus one block of three; the block takes indexes 150 to 152 and moves the boot line
  // to 153.
  ASSERT_EQ(out.size(), 203u);
  EXPECT_EQ(Lines(out.begin(), out.begin() + 150), Lines(in.begin(), in.begin() + 150));
  EXPECT_EQ(out[151], "ZORB.EXE MAINT");
  EXPECT_EQ(Lines(out.begin() + 153, out.end()), Lines(in.begin() + 150, in.end()));
}
