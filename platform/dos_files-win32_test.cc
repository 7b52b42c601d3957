/*
 * Checks the operations of dos_files.h against a real Windows directory: case-blind names,
 * attributes, 8.3 searches, rewrites, appends and injected faults. The fixture gives each test a
 * TempDir of its own; tests lay files there, run the operations on paths under `root`, and compare
 * what these return with what TempDir and direct Windows calls find on disk. The working
 * directory, the operation counter and the armed fault belong to the whole process, so a test that
 * touches them restores them or measures a difference.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile

#include <functional>

#include "platform/failure_and_halt.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

std::wstring Wide(const std::string& utf8) {
  // The first call only asks for the length. As the byte count is passed instead of -1, no
  // terminator is counted, and an empty string gives n = 0 and so an empty result.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// `dir` must stay declared before `root`: members are initialized in that order, and `root` is
// built from `dir.path`. Tests append names straight to `root`, so it has to end in a separator.
struct DosFilesTest : ::testing::Test {
  TempDir dir;
  // The temporary directory with Windows' own separators.
  std::string root = WindowsPath(dir.path);

  static std::string WindowsPath(std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  // SetFileAttributesW sets the whole attribute set, so flags wanted together go in one call. A
  // failed ASSERT leaves only this helper; the calling test runs on.
  void SetAttributes(const std::string& name, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(Wide(root + name).c_str(), attributes)) << name;
  }
  // For a missing file this gives INVALID_FILE_ATTRIBUTES, which has every bit set, so a test for
  // a single flag would pass; check separately that the file is there.
  DWORD Attributes(const std::string& name) {
    return GetFileAttributesW(Wide(root + name).c_str());
  }
  // Every entry of the directory by Windows' own listing, for what a
  // replace may leave behind.
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // Hidden files and directories are listed too, which is how a leftover temporary would show.
    // The order is the file system's, so callers that compare names sort first.
    HANDLE search = FindFirstFileA((root + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }
};

std::vector<std::string> Names(const std::vector<SearchEntry>& entries) {
  std::vector<std::string> names;
  for (const SearchEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(DosFilesTest, NamesAreCaseBlindAndKeepTheStoredCase) {
  dir.Write("Lord/3RDPARTY.DAT", "x");
  EXPECT_EQ(ResolvePath(root + "LORD\\3rdparty.dat"), root + "Lord\\3RDPARTY.DAT");
  // A missing component and what follows it stay as given.
  EXPECT_EQ(ResolvePath(root + "lord\\new\\Run3.bat"), root + "Lord\\new\\Run3.bat");
  EXPECT_EQ(ResolvePath(root + "lord/zorb1.bat"), root + "Lord/zorb1.bat");
  EXPECT_EQ(ReadTextLines(root + "LORD\\3rdparty.DAT"), (std::vector<std::string>{"x"}));

  // The rewrite is asked for in lower case but must land in the stored 3RDPARTY.DAT, with CR LF
  // added to the line.
  ReplaceTextFile(root + "lord\\3rdparty.dat", {"new"});
  EXPECT_EQ(dir.Read("Lord/3RDPARTY.DAT"), "new\r\n");
  ReplaceTextFile(root + "lord\\zorb1.bat", {"@ECHO OFF"});
  EXPECT_EQ(Listing().size(), 1u);  // only Lord
  EXPECT_EQ(dir.Read("Lord/zorb1.bat"), "@ECHO OFF\r\n");
}

TEST_F(DosFilesTest, FileExistsCountsHiddenSystemAndReadOnlyFiles) {
  // Writing `sub/x` is what makes the directory `sub` that the cases below probe.
  dir.Write("sub/x", "");
  for (const char* name : {"HIDDEN.TXT", "SYSTEM.TXT", "RO.TXT", "PLAIN.TXT"}) dir.Write(name, "");
  SetAttributes("HIDDEN.TXT", FILE_ATTRIBUTE_HIDDEN);
  SetAttributes("SYSTEM.TXT", FILE_ATTRIBUTE_SYSTEM);
  SetAttributes("RO.TXT", FILE_ATTRIBUTE_READONLY);
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {{"sub", false},   {"SUB", false},      {"hidden.txt", true},   {"System.Txt", true},
               {"ro.txt", true}, {"PLAIN.TXT", true}, {"missing.txt", false}, {"nodir\\x", false}};
  for (const Case& c : cases) EXPECT_EQ(FileExists(root + c.name), c.exists) << c.name;
  EXPECT_TRUE(DirectoryExists(root + "SUB"));
  EXPECT_FALSE(DirectoryExists(root + "plain.txt"));
}

TEST_F(DosFilesTest, SearchMatchesDosNamesOnlyAndReportsAttributes) {
  // The names beyond 8.3 are bait: 3RDPARTY.DAT.BAK has a second dot, 3rdparty.dat~ a
  // four-character extension, and "longer name" eleven characters before the dot. No pattern below
  // may return them.
  for (const char* name :
       {"3RDPARTY.DAT", "3rdparty.da1", "3rdparty.da2", "3RDPARTY.DAT.BAK", "3rdparty.dat~",
        "3rdparty.da1.old", "zorb1.bat", "zorb1.bat.orig", "Start.BAT", "longer name.bat"})
    dir.Write(name, "");
  dir.Write("Dir.DAT/x", "");
  SetAttributes("3rdparty.da2", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  SetAttributes("zorb1.bat", FILE_ATTRIBUTE_READONLY);
  // Expected names stand in the search's own order, by upper-cased name: 3RDPARTY.DA1, then DA2,
  // then DAT, as digits sort before letters. The stored case is what comes back.
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"3rdparty.da*", {"3rdparty.da1", "3rdparty.da2", "3RDPARTY.DAT"}},
      {"3RDPARTY.DA?", {"3rdparty.da1", "3rdparty.da2", "3RDPARTY.DAT"}},
      {"zorb*.bat", {"zorb1.bat"}},
      {"*.bat", {"Start.BAT", "zorb1.bat"}},
      {"*.dat", {"3RDPARTY.DAT", "Dir.DAT"}},
      {"start.bat", {"Start.BAT"}},
      {"nothing*", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(SearchDirectory(root + c.pattern)), c.names) << c.pattern;

  std::vector<SearchEntry> pages = SearchDirectory(root + "3rdparty.da*");
  // An ASSERT, since the lines below index the result: pages[1] is 3rdparty.da2, the one marked
  // hidden and system.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_FALSE(pages[0].isHidden);
  EXPECT_TRUE(pages[1].isHidden);
  EXPECT_FALSE(pages[1].isReadOnly);
  EXPECT_TRUE(SearchDirectory(root + "ZORB1.BAT")[0].isReadOnly);
  EXPECT_TRUE(SearchDirectory(root + "dir.dat")[0].isDirectory);
  EXPECT_TRUE(SearchDirectory(root + "nodir\\*.*").empty());
  // A bare name searches the current directory.
  std::string before = CurrentDirectory();
  // The working directory is shared by the process, and Windows will not remove a directory that
  // is in use as one, so it is changed back before TempDir goes. The check between is an EXPECT,
  // so a mismatch does not skip that step.
  ChangeDirectory(root);
  EXPECT_EQ(Names(SearchDirectory("start.bat")), (std::vector<std::string>{"Start.BAT"}));
  ChangeDirectory(before);
}

TEST_F(DosFilesTest, ReplaceIsAtomicAndKeepsTheOldFilesMarks) {
  dir.Write("ZORB.CFG", "old\r\n");
  dir.Write("HIDDEN.DAT", "old\r\n");
  SetAttributes("HIDDEN.DAT", FILE_ATTRIBUTE_HIDDEN);
  // Both old files are named in another case, so a rewrite that took the given name would show up
  // in the listing below.
  ReplaceTextFile(root + "zorb.cfg", {"C:\\LORD\\", "2"});
  ReplaceTextFile(root + "hidden.dat", {"new"});
  ReplaceWholeFile(root + "new.txt", "bytes");
  EXPECT_EQ(dir.Read("ZORB.CFG"), "C:\\LORD\\\r\n2\r\n");
  EXPECT_EQ(dir.Read("HIDDEN.DAT"), "new\r\n");
  EXPECT_EQ(dir.Read("new.txt"), "bytes");
  // The content arrives in a temporary file renamed over the old one, so the hidden mark survives
  // only if the rewrite carries it across. The two files without the mark must not gain it.
  EXPECT_TRUE(Attributes("HIDDEN.DAT") & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(Attributes("ZORB.CFG") & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(Attributes("new.txt") & FILE_ATTRIBUTE_HIDDEN);
  // No temporary file stays behind, and no second name beside the old one.
  std::vector<std::string> names = Listing();
  // std::sort compares bytes, which puts capitals before small letters: new.txt comes last.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"HIDDEN.DAT", "ZORB.CFG", "new.txt"}));
}

TEST_F(DosFilesTest, AppendsReachAHiddenErrorLog) {
  dir.Write("ERROR.LOG", "a\r\n");
  SetAttributes("ERROR.LOG", FILE_ATTRIBUTE_HIDDEN);
  ASSERT_EQ(SearchDirectory(root + "ERROR.LOG").size(), 1u);
  EXPECT_TRUE(SearchDirectory(root + "ERROR.LOG")[0].isHidden);
  // TryAppendToFile writes its bytes as given, so the CR LF is in the argument; AppendTextLines
  // adds its own after "c".
  EXPECT_TRUE(TryAppendToFile(root + "error.log", "b\r\n", false));
  AppendTextLines(root + "Error.Log", {"c"});
  EXPECT_EQ(dir.Read("ERROR.LOG"), "a\r\nb\r\nc\r\n");
  EXPECT_TRUE(Attributes("ERROR.LOG") & FILE_ATTRIBUTE_HIDDEN);
  // A missing log is created only when asked for.
  EXPECT_FALSE(TryAppendToFile(root + "absent.log", "x", false));
  EXPECT_FALSE(dir.Exists("absent.log"));
  EXPECT_TRUE(TryAppendToFile(root + "absent.log", "x", true));
  EXPECT_EQ(dir.Read("absent.log"), "x");
}

// (The failures both hosts share are in dos_files_test.cc.)
TEST_F(DosFilesTest, DevicesAreNeitherReadNorReplaced) {
  // NUL is a reserved device name in either case, not a plain file, so reading and replacing both
  // fail with 5.
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(root + "NUL"); }), 5);
  EXPECT_EQ(FailureOf([&] { ReadTextLines(root + "nul"); }), 5);
  EXPECT_EQ(FailureOf([&] { ReplaceWholeFile(root + "NUL", "y"); }), 5);
}

TEST_F(DosFilesTest, NonAsciiDirectoryNamesWork) {
  // A hex escape runs on through every hex digit that follows; here the "r" ends it. A name with a
  // letter from a to f at that place would need the literal split.
  std::string lord = root + "L\xC3\xB6rd";  // "Lörd" in UTF-8
  // The directory is made by a direct wide call, so the setup does not lean on the path conversion
  // being tested.
  ASSERT_TRUE(CreateDirectoryW(Wide(lord).c_str(), nullptr));
  ReplaceTextFile(lord + "\\3RDPARTY.DAT", {"x"});
  AppendToFile(lord + "\\ERROR.LOG", "y");
  EXPECT_TRUE(FileExists(root + "L\xC3\x96RD\\3rdparty.dat"));  // "LÖRD": Windows folds it
  EXPECT_EQ(Names(SearchDirectory(lord + "\\*.*")),
            (std::vector<std::string>{"3RDPARTY.DAT", "ERROR.LOG"}));
  EXPECT_EQ(ReadWholeFile(lord + "\\error.log"), "y");
  // The name on disk is the wide name, not its UTF-8 bytes read as ANSI.
  EXPECT_NE(GetFileAttributesW((L"" + Wide(root) + L"L\u00F6rd\\3RDPARTY.DAT").c_str()),
            INVALID_FILE_ATTRIBUTES);
  std::string before = CurrentDirectory();
  ChangeDirectory(lord);
  EXPECT_EQ(CurrentDirectory(), lord + "\\");
  ChangeDirectory(before);
}

TEST_F(DosFilesTest, ARewriteRemovesOnlyStaleTemporariesOfZorbsOwnNaming) {
  // No process has this id (Windows hands out multiples of 4 far below it).
  const std::string gone = "4000001";
  const std::string own = std::to_string(GetCurrentProcessId());
  // Temporaries are named .NAME.PROCESS.NUMBER.tmp. Only the first two may go, and the second
  // shows that the sweep is not limited to the file being rewritten. The others stay: a living
  // process's id, a further suffix, the number 100, and an id with a leading zero.
  for (const std::string& name :
       {".3RDPARTY.DAT." + gone + ".0.tmp", ".zorb1.bat." + gone + ".7.tmp",
        ".3RDPARTY.DAT." + own + ".0.tmp", ".3RDPARTY.DAT." + gone + ".0.tmp.bak",
        ".3RDPARTY.DAT." + gone + ".100.tmp", ".3RDPARTY.DAT.0" + gone + ".0.tmp"})
    dir.Write(name, "left");
  // A directory whose name fits the pattern must stay as well.
  dir.Write(".dir." + gone + ".0.tmp/x", "");
  ReplaceTextFile(root + "3rdparty.dat", {"new"});
  std::vector<std::string> names = Listing();
  std::sort(names.begin(), names.end());
  // Seven entries were laid out, two go and 3rdparty.dat is added, which leaves six.
  std::vector<std::string> kept = {".3RDPARTY.DAT." + own + ".0.tmp",
                                   ".3RDPARTY.DAT." + gone + ".0.tmp.bak",
                                   ".3RDPARTY.DAT." + gone + ".100.tmp",
                                   ".3RDPARTY.DAT.0" + gone + ".0.tmp",
                                   ".dir." + gone + ".0.tmp",
                                   "3rdparty.dat"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
  EXPECT_EQ(dir.Read("3rdparty.dat"), "new\r\n");
}

TEST_F(DosFilesTest, InjectedFaultFailsTheNthOperation) {
  dir.Write("a.txt", "a\r\n");
  // The counter runs from the start of the process, so only the difference means anything.
  long before = FileOperationCount();
  // The read takes the countdown from 2 to 1, and the append takes it to 0 and raises 101 before
  // any byte is written. The failed append is still counted, hence a difference of 2, and "b"
  // never reaches the file.
  const FileFault fault(2, 101);
  ReadTextLines(root + "a.txt");
  EXPECT_EQ(FailureOf([&] { AppendToFile(root + "a.txt", "b"); }), 101);
  EXPECT_EQ(FileOperationCount() - before, 2);
  AppendToFile(root + "a.txt", "c");  // the fault fired once
  EXPECT_EQ(dir.Read("a.txt"), "a\r\nc");
}

TEST_F(DosFilesTest, ProgramPathAndSeparatorAreWindows) {
  std::string program = ProgramPath();
  // Guards the substr below, which throws when its start lies past the end of the string. A drive
  // path such as C:\x.exe has ":\" at index 1.
  ASSERT_GT(program.size(), 4u);
  EXPECT_EQ(program.substr(1, 2), ":\\");
  EXPECT_TRUE(FileExists(program));
  EXPECT_EQ(DirectorySeparator(), '\\');
  EXPECT_EQ(CurrentDirectory().back(), '\\');
}

}  // namespace

}  // namespace zorb
