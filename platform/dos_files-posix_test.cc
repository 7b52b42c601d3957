#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "dos/temporary_names.h"
#include "platform/failure_and_halt.h"
#include "platform/file_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/entry_kind.h"
#include "tests/support/failure_of.h"
#include "tests/support/process_pair.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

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
  const FileFault fault(2, 101);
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

// The host's own kinds of entries (FIFOs, sockets, devices, links) and its
// processes, as ZORB's files meet them on a POSIX host.
namespace {

struct DosFilesPosixTest : ::testing::Test {
  TempDir dir;
};

// Runs `work` in a child process and gives what it returned (0 to 255), 128
// + the signal that ended it, or -1 when it was still waiting after 5 s (a
// blocked open): a file operation that would wait for ever cannot hang the
// test.
int OutcomeInChild(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work());  // no destructors: the directory is the parent's
  return WaitChild(child, 5000);
}

// A unix socket bound at `path`, closed (the name stays) when it goes.
struct BoundSocket {
  explicit BoundSocket(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~BoundSocket() { close(fd); }
  int fd;
  bool bound;
};

// The names in a directory, for "nothing was written" checks.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What a name that is no plain file meets: every read, rewrite, append and
// delete is refused as access denied at once (never a wait on a FIFO), and
// the entry, and what a link leads to, stay as they were. A link to a plain
// file is followed (ReplaceThroughALinkRewritesItsTarget).
TEST_F(DosFilesPosixTest, NamesThatAreNoPlainFileAreRefusedAndKept) {
  const std::string d = dir.path + "lord/";
  std::filesystem::create_directories(d + "ADIR");
  ASSERT_EQ(mkfifo((d + "FIFO").c_str(), 0666), 0);
  BoundSocket sock(d + "SOCK");
  ASSERT_TRUE(sock.bound);
  // A device node of our own (a copy of the null device) where the host
  // lets this user make one: a rewrite that renamed over it would show.
  const bool device = mknod((d + "DEV").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  std::vector<std::string> names = {"FIFO", "SOCK", "ADIR"};
  if (device) names.push_back("DEV");
  for (const std::string& name : std::vector<std::string>(names)) {
    ASSERT_EQ(symlink((d + name).c_str(), (d + "TO-" + name).c_str()), 0);
    names.push_back("TO-" + name);
  }
  ASSERT_EQ(symlink((d + "NOWHERE").c_str(), (d + "DANGLING").c_str()), 0);

  struct Operation {
    const char* what;
    std::function<int(const std::string&)> run;
    bool onLinks;  // deleting a link removes the link, which is fine
  };
  const std::vector<Operation> operations = {
      {"read lines", [](const std::string& p) { return FailureOf([&] { ReadTextLines(p); }); },
       true},
      {"read bytes", [](const std::string& p) { return FailureOf([&] { ReadWholeFile(p); }); },
       true},
      {"replace",
       [](const std::string& p) { return FailureOf([&] { ReplaceTextFile(p, {"x"}); }); }, true},
      {"replace bytes",
       [](const std::string& p) { return FailureOf([&] { ReplaceWholeFile(p, "x"); }); }, true},
      {"append", [](const std::string& p) { return FailureOf([&] { AppendToFile(p, "x"); }); },
       true},
      {"append lines",
       [](const std::string& p) { return FailureOf([&] { AppendTextLines(p, {"x"}); }); }, true},
      {"try append (5 = refused)",
       [](const std::string& p) { return TryAppendToFile(p, "x", true) ? 0 : 5; }, true},
      {"delete", [](const std::string& p) { return FailureOf([&] { DeleteFile(p); }); }, false},
      // A lock name that holds anything else is no lock: passes would no
      // longer take turns.
      {"take a lock",
       [](const std::string& p) {
         FileLock lock;
         return FailureOf([&] { TryTakeFileLock(p, lock); });
       },
       true},
  };
  const std::vector<std::string> before = NamesIn(d);
  for (const std::string& name : names) {
    for (const Operation& op : operations) {
      const bool link = name.rfind("TO-", 0) == 0;
      if (link && !op.onLinks) continue;
      const char kind = KindOf(d + name);
      const char target = link ? KindOf(d + name.substr(3)) : kind;
      // Asked for in lower case: the refusal holds after case-blind lookup.
      std::string asked = name;
      for (char& c : asked) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(OutcomeInChild([&] { return op.run(d + asked); }), 5) << op.what << " " << name;
      EXPECT_EQ(KindOf(d + name), kind) << op.what << " " << name;
      if (link) {
        EXPECT_EQ(KindOf(d + name.substr(3)), target) << op.what << " " << name;
      }
    }
  }
  // A link that leads to no file is not made into a file where it points.
  for (const Operation& op : operations) {
    if (!op.onLinks || std::string(op.what).rfind("read", 0) == 0) continue;
    EXPECT_EQ(OutcomeInChild([&] { return op.run(d + "dangling"); }), 5) << op.what;
  }
  EXPECT_EQ(KindOf(d + "NOWHERE"), '-');
  EXPECT_EQ(NamesIn(d), before);  // no temporary file, nothing new
}

// The null device and a terminal are only ever looked at here: the null
// device through a link, for reading (nothing may write or rename over the
// real one), a pty of the test's own for every operation.
TEST_F(DosFilesPosixTest, DevicesAreNeitherReadNorRewritten) {
  PtyPair pty;
  ASSERT_EQ(symlink("/dev/null", (dir.path + "INFO.1").c_str()), 0);
  ASSERT_EQ(symlink(pty.slavePath.c_str(), (dir.path + "INFO.2").c_str()), 0);
  EXPECT_TRUE(FileExists(dir.path + "info.1"));
  EXPECT_EQ(OutcomeInChild([&] { return FailureOf([&] { ReadTextLines(dir.path + "info.1"); }); }),
            5);
  EXPECT_EQ(OutcomeInChild([&] { return FailureOf([&] { ReadWholeFile(dir.path + "info.1"); }); }),
            5);
  // A terminal with nothing typed would hold a read for ever.
  EXPECT_EQ(OutcomeInChild([&] { return FailureOf([&] { ReadTextLines(dir.path + "info.2"); }); }),
            5);
  EXPECT_EQ(OutcomeInChild(
                [&] { return FailureOf([&] { ReplaceTextFile(dir.path + "info.2", {"60"}); }); }),
            5);
  EXPECT_EQ(OutcomeInChild([&] { return FailureOf([&] { AppendToFile(pty.slavePath, "x"); }); }),
            5);
  EXPECT_EQ(KindOf(pty.slavePath), 'c');
  EXPECT_EQ(KindOf(dir.path + "INFO.2"), 'l');
  EXPECT_EQ(pty.Output(), "");  // nothing reached the terminal
}

// A rewrite killed while it writes leaves its temporary file; the next
// rewrite in that directory removes it and every other temporary of ZORB's
// naming whose process is gone, and nothing else.
TEST_F(DosFilesPosixTest, RewriteRemovesTheStaleTemporariesOfGoneProcesses) {
  dir.Write("lord/3RDPARTY.DAT", "old\r\n");
  const std::string d = dir.path + "lord/";
  // A real kill mid-write: the file-size limit stops the child with SIGXFSZ
  // after its temporary file is made and before the rename.
  const int killed = OutcomeInChild([&] {
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    ReplaceWholeFile(d + "3rdparty.dat", std::string(65536, 'x'));
    return 0;
  });
  ASSERT_EQ(killed, 128 + SIGXFSZ);
  std::vector<std::string> leftBehind;
  for (const std::string& name : NamesIn(d))
    if (TemporaryNameProcess(name)) leftBehind.push_back(name);
  ASSERT_EQ(leftBehind.size(), 1u);
  EXPECT_EQ(dir.Read("lord/3RDPARTY.DAT"), "old\r\n");

  // A process that is gone, and one that still runs.
  ProcessPair processes;
  const pid_t gone = processes.gone, alive = processes.alive;
  const std::string goneTemp = TemporaryName("3rdparty.da1", gone, 0);
  const std::string aliveTemp = TemporaryName("3rdparty.da1", alive, 0);
  const std::string g = std::to_string(gone);
  const std::vector<std::string> kept = {
      aliveTemp,
      "." + g + ".0.tmp",                // no target name
      "3rdparty.da1." + g + ".0.tmp",    // not hidden
      ".3rdparty.da1.0" + g + ".0.tmp",  // leading zero
      ".3rdparty.da1." + g + ".0.tmp.bak",
      ".3rdparty.da1." + g + ".x.tmp",
      ".3RDPARTY.DAT.BAK",
      "3RDPARTY.DAT.BAK",
  };
  dir.Write("lord/" + goneTemp, "half");
  for (const std::string& name : kept) dir.Write("lord/" + name, "sysop's");
  // ZORB's naming, a gone process, but a directory and a link: not files
  // that a rewrite leaves.
  const std::string goneDir = TemporaryName("a", gone, 1), goneLink = TemporaryName("b", gone, 2);
  std::filesystem::create_directories(d + goneDir);
  ASSERT_EQ(symlink((d + "3RDPARTY.DAT.BAK").c_str(), (d + goneLink).c_str()), 0);
  // Another directory is not this rewrite's business.
  dir.Write("other/" + goneTemp, "half");

  ReplaceTextFile(d + "3rdparty.dat", {"new"});
  processes.Stop();

  EXPECT_EQ(dir.Read("lord/3RDPARTY.DAT"), "new\r\n");
  EXPECT_FALSE(dir.Exists("lord/" + leftBehind[0]));
  EXPECT_FALSE(dir.Exists("lord/" + goneTemp));
  for (const std::string& name : kept) EXPECT_EQ(dir.Read("lord/" + name), "sysop's") << name;
  EXPECT_EQ(KindOf(d + goneDir), 'd');
  EXPECT_EQ(KindOf(d + goneLink), 'l');
  EXPECT_TRUE(dir.Exists("other/" + goneTemp));
}

}  // namespace

}  // namespace zorb
