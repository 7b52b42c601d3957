#include "platform/directory_change.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(DirectoryChangeTest, ChangesToDirectoryKnowsInstallsLinesInEveryForm) {
  struct Case {
    const char* line;
    const char* dir;
    bool changes;
    bool whenRun;  // as cmd reads the line when it runs it
  } cases[] = {
      {"cd /srv/zorb", "/srv/zorb/", true, true},
      {"cd /srv/zorb/", "/srv/zorb/", true, true},
      {"  CD /SRV/ZORB  ", "/srv/zorb/", true, true},
      {"cd \"/srv/bbs doors/zorb\"", "/srv/bbs doors/zorb/", true, true},
      {"cd /srv/bbs doors/zorb", "/srv/bbs doors/zorb/", true, true},
      {"cd /", "/", true, true},
      {"cd /d C:\\DOORS\\LORD", "C:\\DOORS\\LORD\\", true, true},
      {"CD /D \"C:\\BBS Doors\\LORD\"", "c:\\bbs doors\\lord\\", true, true},
      {"cd /d D:\\", "D:\\", true, true},
      {"cd C:\\DOORS\\LORD\\", "C:\\DOORS\\LORD\\", true, true},
      // A "%" doubled, as ZORB writes it, or as an earlier build wrote it:
      // alone, cmd drops it and the line goes elsewhere.
      {"cd /d \"C:\\BBS 100%%\\LORD\"", "C:\\BBS 100%\\LORD\\", true, true},
      {"cd /d \"C:\\BBS 100%\\LORD\"", "C:\\BBS 100%\\LORD\\", true, false},
      {"cd /srv/a%%b%%c", "/srv/a%b%c/", true, true},
      {"cd /srv/a%b%c", "/srv/a%b%c/", true, false},
      {"cd /srv/a%b%c", "/srv/ac/", true, true},
      {"cd /d \"C:\\BBS 100%%\\LORD\"", "C:\\BBS 100\\LORD\\", false, false},
      // Another directory, or the same one written another way, is the sysop's.
      {"cd \\lord", "C:\\LORD\\", false, false},
      {"cd /srv/zorb2", "/srv/zorb/", false, false},
      {"cd /srv", "/srv/zorb/", false, false},
      {"cd", "/srv/zorb/", false, false},
      {"cd /d", "/srv/zorb/", false, false},
      {"cdrom /srv/zorb", "/srv/zorb/", false, false},
      {"rem cd /srv/zorb", "/srv/zorb/", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangesToDirectory(c.line, c.dir), c.changes) << c.line << " / " << c.dir;
    EXPECT_EQ(ChangesToDirectoryWhenRun(c.line, c.dir), c.whenRun) << c.line << " / " << c.dir;
  }
}

// What install writes is known again, whatever the directory holds.
TEST(DirectoryChangeTest, ChangesToDirectoryKnowsTheLineItsHostWrites) {
  for (const char* dir :
       {"/srv/zorb", "/srv/bbs doors/zorb", "C:\\A&B (x)", "/", "C:\\BBS 100%\\LORD", "/a%b%c"}) {
    EXPECT_TRUE(ChangesToDirectory(DirectoryChangeLine(dir), dir)) << dir;
    EXPECT_TRUE(ChangesToDirectoryWhenRun(DirectoryChangeLine(dir), dir)) << dir;
  }
}

TEST(DirectoryChangeTest, DirectoryChangedToNamesTheDirectoryAsWritten) {
  EXPECT_EQ(DirectoryChangedTo("cd /d \"C:\\BBS 100%%\\LORD\""), "C:\\BBS 100%%\\LORD");
  EXPECT_EQ(DirectoryChangedTo("  CD \\lord"), "\\lord");
  EXPECT_EQ(DirectoryChangedTo("cd"), "");
  EXPECT_EQ(DirectoryChangedTo("cd /d"), "/d");
  EXPECT_EQ(DirectoryChangedTo("cdrom /z"), "");
  EXPECT_EQ(DirectoryChangedTo("rem cd /z"), "");
}

}  // namespace

}  // namespace zorb
