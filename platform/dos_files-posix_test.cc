/*
 * Runs the file layer on a case-sensitive POSIX file system against real files in a temporary
 * directory. A test puts names on disk through `dir`, reaches them through the layer in another
 * case, then looks at the result through `dir` or plain system calls, so that a mistake in the
 * layer's name matching cannot hide itself. The later tests also touch state of the whole process,
 * the operation count with its injected fault and the current directory, which a new fixture does
 * not reset.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/program_end.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace {

// gtest builds a new fixture for each test, so files written by one test never show up in
// another's searches or counts.
struct DosFilesTest : ::testing::Test {
  TempDir dir;
};

TEST_F(DosFilesTest, ResolvePathMatchesEachComponentWithoutCase) {
  dir.Write("Lord/3RDPARTY.DAT", "x");
  EXPECT_EQ(ResolvePath(dir.path + "LORD/3rdparty.dat"), dir.path + "Lord/3RDPARTY.DAT");
  // A missing component and what follows it stay as given.
  EXPECT_EQ(ResolvePath(dir.path + "lord/new/Run3.bat"), dir.path + "Lord/new/Run3.bat");
  EXPECT_EQ(ResolvePath(dir.path + "lord/zorb1.bat"), dir.path + "Lord/zorb1.bat");
}

// The names a lookup read serve the next lookups only while the directory
// is unchanged: a name made or removed since, by anyone, is seen. Several
// spellings of one name give the first in upper-cased order.
TEST_F(DosFilesTest, ResolvePathSeesNamesChangedSinceTheLastLookup) {
  dir.Write("Lord/Info.1", "x");
  // A directory left alone a while, so that its names can be kept.
  usleep(200 * 1000);
  const std::string lord = dir.path + "Lord/";
  EXPECT_EQ(ResolvePath(lord + "info.1"), lord + "Info.1");
  // This miss must not be remembered: the same spelling has to find Out.1 once it is written
  // below.
  EXPECT_EQ(ResolvePath(lord + "out.1"), lord + "out.1");
  dir.Write("Lord/Out.1", "x");
  // Info.1 and iNFO.1 are equal once upper-cased. The winners expected here agree with plain byte
  // order: 'I' comes before 'i', so Info.1 wins, and INFO.1 written later beats it because 'N'
  // comes before 'n'.
  dir.Write("Lord/iNFO.1", "x");
  EXPECT_EQ(ResolvePath(lord + "out.1"), lord + "Out.1");
  EXPECT_EQ(ResolvePath(lord + "info.1"), lord + "Info.1");
  EXPECT_TRUE(FileExists(lord + "OUT.1"));
  dir.Write("Lord/INFO.1", "x");
  EXPECT_EQ(ResolvePath(lord + "info.1"), lord + "INFO.1");
  // Removed behind the layer's back, so the next lookup has to notice the change by itself.
  std::remove((lord + "Out.1").c_str());
  EXPECT_FALSE(FileExists(lord + "out.1"));
  EXPECT_EQ(ResolvePath(lord + "out.1"), lord + "out.1");
}

TEST_F(DosFilesTest, FileExistsFollowsTheAttributeRule) {
  dir.Write("sub/.hidden", "");
  std::string readOnly = dir.Write("RO.TXT", "");
  chmod(readOnly.c_str(), 0444);
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {{"sub", false},   {"SUB", false},   {"sub/.hidden", true}, {"SUB/.HIDDEN", true},
               {"RO.TXT", true}, {"ro.txt", true}, {"missing.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(FileExists(dir.path + c.name), c.exists) << c.name;
  EXPECT_TRUE(DirectoryExists(dir.path + "SUB"));
}

TEST_F(DosFilesTest, ReplaceTextFileWritesCrLfAndKeepsNameAndMode) {
  std::string path = dir.Write("Zorb.Cfg", "old\r\n");
  // 0640 differs from the 0644 a new file gets under the common umask 022, so a rewrite that
  // dropped the old mode would show.
  chmod(path.c_str(), 0640);
  ReplaceTextFile(dir.path + "zorb.cfg", {"/srv/lord/", "2"});
  EXPECT_EQ(dir.Read("Zorb.Cfg"), "/srv/lord/\r\n2\r\n");
  EXPECT_FALSE(dir.Exists("zorb.cfg"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadTextLines(dir.path + "ZORB.CFG"), (std::vector<std::string>{"/srv/lord/", "2"}));
  // A new file gets the name as given; no temporary file stays behind.
  ReplaceWholeFile(dir.path + "new.txt", "bytes");
  EXPECT_EQ(dir.Read("new.txt"), "bytes");
  // Zorb.Cfg and new.txt make two; "*" finds dot names too, so a hidden leftover would make three.
  EXPECT_EQ(SearchDirectory(dir.path + "*").size(), 2u);
}

TEST_F(DosFilesTest, ReplaceThroughALinkRewritesItsTarget) {
  std::string target = dir.Write("real/3RDPARTY.DAT", "old\r\n");
  ASSERT_EQ(symlink(target.c_str(), (dir.path + "3RDPARTY.DAT").c_str()), 0);
  ReplaceTextFile(dir.path + "3rdparty.dat", {"new"});
  EXPECT_EQ(dir.Read("real/3RDPARTY.DAT"), "new\r\n");
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the target.
  ASSERT_EQ(lstat((dir.path + "3RDPARTY.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(DosFilesTest, ReadTextLinesReturnsLongLinesWhole) {
  std::string longLine(300, 'x');
  // The last line has no line end and must still be returned.
  dir.Write("long.txt", longLine + "\r\nshort");
  EXPECT_EQ(ReadTextLines(dir.path + "LONG.TXT"), (std::vector<std::string>{longLine, "short"}));
}

TEST_F(DosFilesTest, AppendAndDeleteWorkWithoutCase) {
  dir.Write("ERROR.LOG", "a\r\n");
  AppendTextLines(dir.path + "error.log", {"b", "c"});
  AppendToFile(dir.path + "fresh.log", "x");
  EXPECT_EQ(dir.Read("ERROR.LOG"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(dir.Read("fresh.log"), "x");
  DeleteFile(dir.path + "Fresh.LOG");
  EXPECT_FALSE(dir.Exists("fresh.log"));
}

TEST_F(DosFilesTest, TryAppendReportsAnUnopenableFile) {
  // Makes ERROR.LOG a directory, which cannot be opened for appending even when creation is
  // allowed.
  dir.Write("ERROR.LOG/inside", "");
  EXPECT_FALSE(TryAppendToFile(dir.path + "error.log", "x", true));
  EXPECT_FALSE(TryAppendToFile(dir.path + "absent.log", "x", false));
  EXPECT_FALSE(dir.Exists("absent.log"));
  EXPECT_TRUE(TryAppendToFile(dir.path + "absent.log", "x", true));
  EXPECT_EQ(dir.Read("absent.log"), "x");
}

TEST_F(DosFilesTest, SearchDirectoryMatchesWildcardsInUpperCasedOrder) {
  for (const char* name : {"3RDPARTY.DAT", "3rdparty.da1", "3rdparty.da2", "3RDPARTY.BAK",
                           "zorb1.bat", ".hidden", "Start.BAT"})
    dir.Write(name, "");
  dir.Write("Dir.DAT/x", "");
  // Raw byte order would put 3RDPARTY.DAT before 3rdparty.da1, as 'R' comes before 'r';
  // upper-cased, '1' comes before 'T' and da1 leads.
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"3rdparty.da*", {"3rdparty.da1", "3rdparty.da2", "3RDPARTY.DAT"}},
      {"3RDPARTY.DA?", {"3rdparty.da1", "3rdparty.da2", "3RDPARTY.DAT"}},
      {"*.bat", {"Start.BAT", "zorb1.bat"}},
      {"*.dat", {"3RDPARTY.DAT", "Dir.DAT"}},
      {"start.bat", {"Start.BAT"}},
      {".*", {".hidden"}},
      {"nothing*", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const SearchEntry& e : SearchDirectory(dir.path + c.pattern)) names.push_back(e.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  std::vector<SearchEntry> all = SearchDirectory(dir.path + "*");
  // Seven files and Dir.DAT; the entries "." and ".." and the file inside Dir.DAT are not counted.
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0].name, ".hidden");
  EXPECT_TRUE(all[0].isHidden);
  EXPECT_TRUE(SearchDirectory(dir.path + "dir.dat")[0].isDirectory);
  EXPECT_TRUE(SearchDirectory(dir.path + "nodir/*").empty());
}

// The searches of uninstall and the module manager match as DOS did: a
// sysop's backups of the list files and loop batch files are never found.
TEST_F(DosFilesTest, SearchDosNamesFindsOnlyDosNamesInUpperCasedOrder) {
  // A DOS name has up to eight characters, a dot and up to three more. "3rdparty.dat~" has four
  // after the dot, "zorbsaved" has nine before it, and the .BAK, .bak and .old names have two
  // dots.
  for (const char* name :
       {"3RDPARTY.DAT", "3rdparty.da1", "3RDPARTY.DAT.BAK", "3rdparty.dat~", "3rdparty.da1.old",
        "zorb1.bat", "ZORB2.BAT", "zorb1.bat.bak", "zorbsaved.bat", ".zorb3.bat"})
    dir.Write(name, "");
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"3rdparty.da*", {"3rdparty.da1", "3RDPARTY.DAT"}},
      {"zorb*.bat", {"zorb1.bat", "ZORB2.BAT"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const SearchEntry& e : SearchDosNames(dir.path + c.pattern)) names.push_back(e.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  EXPECT_TRUE(SearchDosNames(dir.path + "nodir/*.*").empty());
}

TEST_F(DosFilesTest, InjectedFaultFailsTheNthOperation) {
  dir.Write("a.txt", "a\r\n");
  long before = FileOperationCount();
  // Counted from here, the read is operation 1 and the append of "b" is operation 2, which fails
  // with code 101 and leaves the file unchanged. The failed operation counts too.
  InjectFileFault(2, 101);
  ReadTextLines(dir.path + "a.txt");
  EXPECT_EQ(FailureOf([&] { AppendToFile(dir.path + "a.txt", "b"); }), 101);
  EXPECT_EQ(FileOperationCount() - before, 2);
  AppendToFile(dir.path + "a.txt", "c");  // the fault fired once
  EXPECT_EQ(dir.Read("a.txt"), "a\r\nc");
}

TEST_F(DosFilesTest, ChangeDirectoryResolvesCase) {
  dir.Write("Lord/x", "");
  // The current directory belongs to the process, so it is put back before later tests run and the
  // temporary directory goes away.
  std::string before = CurrentDirectory();
  ChangeDirectory(dir.path + "LORD");
  EXPECT_TRUE(FileExists("X"));
  ChangeDirectory(before);
  EXPECT_EQ(CurrentDirectory(), before);
}

}  // namespace
