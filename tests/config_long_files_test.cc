// Files longer than any table of the console, in lines and in line length,
// go through install, uninstall and a module deletion with nothing lost.
#include <gtest/gtest.h>

#include "tests/support/console_session.h"

namespace zorb {

namespace {

// `count` lines of 300 characters, each told apart by its number and `tag`.
ListLines LongLines(int count, const std::string& tag) {
  ListLines lines;
  for (int i = 0; i < count; ++i) {
    std::string line = tag + std::to_string(i) + " ";
    // The prefix counts towards the 300: "rem 0 " takes 6 characters, so 294 letters follow. The
    // prefix must stay within 300, since the unsigned subtraction would wrap.
    line += std::string(300 - line.size(), static_cast<char>('a' + i % 26));
    lines.push_back(line);
  }
  return lines;
}

// Works on a copy, so the caller's list stays whole for later checks. `first + count` must not
// pass the end of `lines`.
ListLines Without(const ListLines& lines, size_t first, size_t count) {
  ListLines rest = lines;
  rest.erase(rest.begin() + first, rest.begin() + first + count);
  return rest;
}

TEST(ConfigLongFilesTest, NothingIsLostFromFilesLongerThanTheTables) {
  ConsoleSession s;
  ListLines batch = LongLines(200, "rem ");
  // 9 characters and 291 make 300, so the boot line is as long as its neighbours.
  batch[150] = "LORDBOOT " + std::string(291, 'x');
  ListLines list =
      JoinLines({{"call " + s.lord + "zorb1.bat * 1", "`2Deep Forest"}, LongLines(198, "cmd ")});
  ListLines page = LongLines(200, "page ");
  s.WriteLord("START.BAT", DosText(batch));
  s.WriteLord("3RDPARTY.DAT", DosText(list));
  s.WriteLord("3rdparty.da1", DosText(page));
  s.WriteLord("zorb1.bat", ":START\r\n");
  s.WriteConfig();
  s.Start();
  ASSERT_TRUE(s.ExpectMenu());

  s.Keys("i");
  ASSERT_TRUE(s.Expect("\nInstalled!\n<MORE>"));
  s.Keys(" ");
  ASSERT_TRUE(s.ExpectMenu());
  ListLines installed = batch;
  // The block goes in before index 150, which moves the boot line to 153.
  installed.insert(installed.begin() + 150,
                   {"cd " + s.home.substr(0, s.home.size() - 1), "ZORB.EXE MAINT",
                    "cd " + s.lord.substr(0, s.lord.size() - 1)});
  EXPECT_EQ(s.ReadLord("START.BAT"), DosText(installed));

  s.Keys("u");
  ASSERT_TRUE(s.Expect("(I)nfo, (Q)uit"));
  // Regular uninstall keeps the page files, and the deletion below needs one.
  s.Keys("u");
  ASSERT_TRUE(s.Expect("\nUnInstalled!\n<MORE>"));
  s.Keys(" ");
  ASSERT_TRUE(s.ExpectMenu());
  EXPECT_EQ(s.ReadLord("START.BAT"), DosText(batch));
  EXPECT_EQ(s.ReadLord("3RDPARTY.DAT"), DosText(Without(list, 0, 2)));
  EXPECT_FALSE(s.LordHas("zorb1.bat"));

  s.Keys("t");
  ASSERT_TRUE(s.Expect("(Q)uit"));
  s.Keys("d");
  ASSERT_TRUE(s.Expect("Which one? "));
  // Page files are numbered before 3RDPARTY.DAT, so module 1 is the first two lines of `page`.
  s.Line("1");
  ASSERT_TRUE(s.Expect("Deleting..."));
  // The menu's return shows the deletion has ended, so the files can be read.
  ASSERT_TRUE(s.Expect("(Q)uit"));
  EXPECT_EQ(s.ReadLord("3rdparty.da1"), DosText(Without(page, 0, 2)));
  // Still as the uninstall left it: the deletion changes one file.
  EXPECT_EQ(s.ReadLord("3RDPARTY.DAT"), DosText(Without(list, 0, 2)));
  s.Keys("q");
  ASSERT_TRUE(s.ExpectMenu());
  s.Keys("q");
  EXPECT_EQ(s.Exit(), 0);
}

}  // namespace

}  // namespace zorb
