/*
 * Checks which batch lines count as changing to a given directory, first from a table of
 * hand-written lines, then with the lines DirectoryChangeLine itself produces. Both parts only
 * compare text, so the directories need not exist.
 */
#include "platform/directory_change.h"

#include <gtest/gtest.h>

namespace {

// "cd /" matches because both sides compare as empty once their separators are gone, while a bare
// "cd" is refused before that. In "cd /d" nothing follows the switch, so "/d" is taken as the
// directory.
TEST(DirectoryChangeTest, ChangesToDirectoryKnowsInstallsLinesInEveryForm) {
  struct Case {
    const char* line;
    const char* dir;
    bool changes;
  } cases[] = {
      {"cd /srv/zorb", "/srv/zorb/", true},
      {"cd /srv/zorb/", "/srv/zorb/", true},
      {"  CD /SRV/ZORB  ", "/srv/zorb/", true},
      {"cd \"/srv/bbs doors/zorb\"", "/srv/bbs doors/zorb/", true},
      {"cd /srv/bbs doors/zorb", "/srv/bbs doors/zorb/", true},
      {"cd /", "/", true},
      {"cd /d C:\\DOORS\\LORD", "C:\\DOORS\\LORD\\", true},
      {"CD /D \"C:\\BBS Doors\\LORD\"", "c:\\bbs doors\\lord\\", true},
      {"cd /d D:\\", "D:\\", true},
      {"cd C:\\DOORS\\LORD\\", "C:\\DOORS\\LORD\\", true},
      // Another directory, or the same one written another way, is the sysop's.
      {"cd \\lord", "C:\\LORD\\", false},
      {"cd /srv/zorb2", "/srv/zorb/", false},
      {"cd /srv", "/srv/zorb/", false},
      {"cd", "/srv/zorb/", false},
      {"cd /d", "/srv/zorb/", false},
      {"cdrom /srv/zorb", "/srv/zorb/", false},
      {"rem cd /srv/zorb", "/srv/zorb/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangesToDirectory(c.line, c.dir), c.changes) << c.line << " / " << c.dir;
  }
}

// What install writes is known again, whatever the directory holds.
TEST(DirectoryChangeTest, ChangesToDirectoryKnowsTheLineItsHostWrites) {
  // The blank and the "&" make the writer add quotes, which the reader must take off again.
  for (const char* dir : {"/srv/zorb", "/srv/bbs doors/zorb", "C:\\A&B (x)", "/"}) {
    EXPECT_TRUE(ChangesToDirectory(DirectoryChangeLine(dir), dir)) << dir;
  }
}

}  // namespace
