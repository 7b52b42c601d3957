#include "console/uninstall.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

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
