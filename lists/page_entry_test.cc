/*
 * Pins the page entry text from both sides: the command and titles as they are written, and the
 * recognition and removal that must undo them. The removal table works on bare lines, since
 * RemoveOwnEntries knows nothing of command and display pairs.
 */
#include "lists/page_entry.h"

#include <gtest/gtest.h>

#include "lists/module_list.h"

namespace zorb {

namespace {

using Lines = std::vector<std::string>;

TEST(PageEntryTest, CommandsAndTitles) {
  EXPECT_EQ(PageEntryCommand("/srv/lord/", 2), "call /srv/lord/zorb2.bat * 2");
  // The command has to count as an own line, or RemoveOwnEntries would leave the entry in the
  // list.
  EXPECT_TRUE(IsOwnLine(PageEntryCommand("/l/", 5)));
  const char* titles[] = {"`2Deep Forest",
                          "`2Deep Forest`%: `0North",
                          "`2Deep Forest`%: `0East",
                          "`2Deep Forest`%: `0South",
                          "`2Deep Forest`%: `0West",
                          "`2Deep Forest`%: `0NorthEast",
                          "`2Deep Forest`%: `0SouthEast",
                          "`2Deep Forest`%: `0NorthWest",
                          "`2Deep Forest`%: `0SouthWest"};
  for (int page = 1; page <= 9; ++page) {
    EXPECT_EQ(PageTitle(page), titles[page - 1]);
    // A title that counted as an own line would make RemoveOwnEntries drop the line after it too,
    // which is the next module's command.
    EXPECT_FALSE(IsOwnLine(PageTitle(page)));
  }
  EXPECT_EQ(PageTitle(0), "");
  EXPECT_EQ(PageTitle(10), "");
}

TEST(PageEntryTest, MarkIsTheLoopBatchFilesUpperCaseName) {
  EXPECT_EQ(PageEntryMark(7), "ZORB7.BAT");
  EXPECT_EQ(PageNamedBy("call C:\\LORD\\zorb7.bat * 7"), 7);
  EXPECT_EQ(PageNamedBy("call /l/Zorb2.Bat * 2 zorb9.bat"), 2);
  // The program's own name is no page mark: the digit and .BAT must follow ZORB directly.
  EXPECT_EQ(PageNamedBy("ZORB.EXE MAINT"), 0);
}

// Each own line goes together with its follower, whatever that is. With ZORB, a, b, zorb, the
// first line takes a along, b stays, and the last has nothing after it to take.
TEST(PageEntryTest, RemoveOwnEntriesTable) {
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

}  // namespace

}  // namespace zorb
