/*
 * Checks which paths get quotes on a command line, and that stripping the quotes gives the path
 * back.
 */
#include "dos/command_path.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(CommandPathTest, QuotesOnlyWhatTheInterpreterWouldSplit) {
  // Separators and operators bring quotes, while a path with only characters such as - _ . ! ~
  // stays byte for byte the same, and so does an empty one.
  struct Case {
    const char* path;
    const char* written;
  } cases[] = {
      {"C:\\DOORS\\LORD\\zorb1.bat", "C:\\DOORS\\LORD\\zorb1.bat"},
      {"/srv/lord/zorb1.bat", "/srv/lord/zorb1.bat"},
      {"C:\\BBS Doors\\LORD\\zorb1.bat", "\"C:\\BBS Doors\\LORD\\zorb1.bat\""},
      {"C:\\A&B\\zorb.exe", "\"C:\\A&B\\zorb.exe\""},
      {"C:\\A^B", "\"C:\\A^B\""},
      {"C:\\Doors (old)\\LORD", "\"C:\\Doors (old)\\LORD\""},
      {"C:\\A,B", "\"C:\\A,B\""},
      {"C:\\A;B", "\"C:\\A;B\""},
      {"C:\\A=B", "\"C:\\A=B\""},
      {"/srv/a\tb", "\"/srv/a\tb\""},
      {"C:\\LORD-2_x.y!~", "C:\\LORD-2_x.y!~"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLinePath(c.path), c.written) << c.path;
    EXPECT_EQ(UnquotedPath(CommandLinePath(c.path)), c.path) << c.path;
  }
}

TEST(CommandPathTest, UnquotedPathTakesEveryQuoteOff) {
  // Quotes may enclose just part of a word; they go and the rest stays joined.
  EXPECT_EQ(UnquotedPath("\"C:\\BBS Doors\"\\LORD"), "C:\\BBS Doors\\LORD");
  EXPECT_EQ(UnquotedPath("plain"), "plain");
  EXPECT_EQ(UnquotedPath("\"\""), "");
}

}  // namespace

}  // namespace zorb
