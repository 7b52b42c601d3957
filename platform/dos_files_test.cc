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

#include <filesystem>
#include <functional>

#include "platform/program_end.h"
#include "platform/temporary_names.h"
#include "tests/support/clock.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace {

struct DosFilesTest : ::testing::Test {
  TempDir dir;
};

int FailureOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const RunFailure& failure) {
    return failure.code;
  }
  return 0;
}

// Runs `work` in a child process and gives what it returned (0 to 255), 128
// + the signal that ended it, or -1 when it was still waiting after 5 s (a
// blocked open): a file operation that would wait for ever cannot hang the
// test.
int OutcomeInChild(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work());  // no destructors: the directory is the parent's
  const double deadline = NowMs() + 5000;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (NowMs() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(2000);
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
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

// The kind of entry at a path, links not followed: 'f' plain, 'l' link,
// 'd' directory, 'p' FIFO, 's' socket, 'c' character device, '-' none.
char KindOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISSOCK(st.st_mode)) return 's';
  if (S_ISCHR(st.st_mode)) return 'c';
  return S_ISREG(st.st_mode) ? 'f' : '?';
}

// The names in a directory, for "nothing was written" checks.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DosFilesTest, ResolvePathMatchesEachComponentWithoutCase) {
  dir.Write("Lord/3RDPARTY.DAT", "x");
  EXPECT_EQ(ResolvePath(dir.path + "LORD/3rdparty.dat"), dir.path + "Lord/3RDPARTY.DAT");
  // A missing component and what follows it stay as given.
  EXPECT_EQ(ResolvePath(dir.path + "lord/new/Run3.bat"), dir.path + "Lord/new/Run3.bat");
  EXPECT_EQ(ResolvePath(dir.path + "lord/zorb1.bat"), dir.path + "Lord/zorb1.bat");
}

TEST_F(DosFilesTest, HostFileExistsFollowsTheAttributeRule) {
  dir.Write("sub/.hidden", "");
  std::string readOnly = dir.Write("RO.TXT", "");
  chmod(readOnly.c_str(), 0444);
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {{"sub", false},   {"SUB", false},   {"sub/.hidden", true}, {"SUB/.HIDDEN", true},
               {"RO.TXT", true}, {"ro.txt", true}, {"missing.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(HostFileExists(dir.path + c.name), c.exists) << c.name;
  EXPECT_TRUE(DirectoryExists(dir.path + "SUB"));
}

TEST_F(DosFilesTest, SplitTextLinesTakesEveryLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a"
       "c\r\n",
       {"a", "b"}},
      {"\x1a"
       "a",
       {}},
      {"x\ry\r\n", {"x\ry"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes;
}

TEST_F(DosFilesTest, JoinTextLinesEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinTextLines({}), "");
  EXPECT_EQ(JoinTextLines({""}), "\r\n");
  EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST_F(DosFilesTest, ReplaceTextFileWritesCrLfAndKeepsNameAndMode) {
  std::string path = dir.Write("Zorb.Cfg", "old\r\n");
  chmod(path.c_str(), 0640);
  ReplaceTextFile(dir.path + "zorb.cfg", {"/srv/lord/", "2"});
  EXPECT_EQ(dir.Read("Zorb.Cfg"), "/srv/lord/\r\n2\r\n");
  EXPECT_FALSE(dir.Exists("zorb.cfg"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadTextLines(dir.path + "ZORB.CFG"), (std::vector<std::string>{"/srv/lord/", "2"}));
  // A new file gets the name as given; no temporary file stays behind.
  ReplaceWholeFile(dir.path + "new.txt", "bytes");
  EXPECT_EQ(dir.Read("new.txt"), "bytes");
  EXPECT_EQ(SearchDirectory(dir.path + "*").size(), 2u);
}

TEST_F(DosFilesTest, ReplaceThroughALinkRewritesItsTarget) {
  std::string target = dir.Write("real/3RDPARTY.DAT", "old\r\n");
  ASSERT_EQ(symlink(target.c_str(), (dir.path + "3RDPARTY.DAT").c_str()), 0);
  ReplaceTextFile(dir.path + "3rdparty.dat", {"new"});
  EXPECT_EQ(dir.Read("real/3RDPARTY.DAT"), "new\r\n");
  struct stat st;
  ASSERT_EQ(lstat((dir.path + "3RDPARTY.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(DosFilesTest, ReadTextLinesReturnsLongLinesWhole) {
  std::string longLine(300, 'x');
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

TEST_F(DosFilesTest, FailingOperationsRaiseTheirFailureCode) {
  std::string readOnly = dir.Write("RO.TXT", "x");
  chmod(readOnly.c_str(), 0444);
  dir.Write("sub/file", "");
  struct Case {
    const char* what;
    std::function<void()> work;
    int code;
  } cases[] = {
      {"read missing", [&] { ReadTextLines(dir.path + "missing"); }, 2},
      {"read under missing dir", [&] { ReadTextLines(dir.path + "nodir/x"); }, 3},
      {"read a directory", [&] { ReadWholeFile(dir.path + "sub"); }, 5},
      {"delete missing", [&] { DeleteFile(dir.path + "missing"); }, 2},
      {"delete read-only", [&] { DeleteFile(dir.path + "ro.txt"); }, 5},
      {"replace read-only", [&] { ReplaceTextFile(dir.path + "RO.TXT", {"y"}); }, 5},
      {"append read-only", [&] { AppendToFile(dir.path + "RO.TXT", "y"); }, 5},
      {"replace a directory", [&] { ReplaceWholeFile(dir.path + "SUB", "y"); }, 5},
      {"replace under missing dir", [&] { ReplaceWholeFile(dir.path + "nodir/x", "y"); }, 3},
      {"change to missing dir", [&] { ChangeDirectory(dir.path + "nodir"); }, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.work), c.code) << c.what;
  EXPECT_EQ(dir.Read("RO.TXT"), "x");
}

TEST_F(DosFilesTest, TryAppendReportsAnUnopenableFile) {
  dir.Write("ERROR.LOG/inside", "");
  EXPECT_FALSE(TryAppendToFile(dir.path + "error.log", "x", true));
  EXPECT_FALSE(TryAppendToFile(dir.path + "absent.log", "x", false));
  EXPECT_FALSE(dir.Exists("absent.log"));
  EXPECT_TRUE(TryAppendToFile(dir.path + "absent.log", "x", true));
  EXPECT_EQ(dir.Read("absent.log"), "x");
}

// What a name that is no plain file meets: every read, rewrite, append and
// delete is refused as access denied at once (never a wait on a FIFO), and
// the entry, and what a link leads to, stay as they were. A link to a plain
// file is followed (ReplaceThroughALinkRewritesItsTarget).
TEST_F(DosFilesTest, NamesThatAreNoPlainFileAreRefusedAndKept) {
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
TEST_F(DosFilesTest, DevicesAreNeitherReadNorRewritten) {
  PtyPair pty;
  ASSERT_EQ(symlink("/dev/null", (dir.path + "INFO.1").c_str()), 0);
  ASSERT_EQ(symlink(pty.slavePath.c_str(), (dir.path + "INFO.2").c_str()), 0);
  EXPECT_TRUE(HostFileExists(dir.path + "info.1"));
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
TEST_F(DosFilesTest, RewriteRemovesTheStaleTemporariesOfGoneProcesses) {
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
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const pid_t alive = fork();
  if (alive == 0) {
    pause();
    _exit(0);
  }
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
  kill(alive, SIGKILL);
  waitpid(alive, nullptr, 0);

  EXPECT_EQ(dir.Read("lord/3RDPARTY.DAT"), "new\r\n");
  EXPECT_FALSE(dir.Exists("lord/" + leftBehind[0]));
  EXPECT_FALSE(dir.Exists("lord/" + goneTemp));
  for (const std::string& name : kept) EXPECT_EQ(dir.Read("lord/" + name), "sysop's") << name;
  EXPECT_EQ(KindOf(d + goneDir), 'd');
  EXPECT_EQ(KindOf(d + goneLink), 'l');
  EXPECT_TRUE(dir.Exists("other/" + goneTemp));
}

TEST_F(DosFilesTest, SearchDirectoryMatchesWildcardsInUpperCasedOrder) {
  for (const char* name : {"3RDPARTY.DAT", "3rdparty.da1", "3rdparty.da2", "3RDPARTY.BAK",
                           "zorb1.bat", ".hidden", "Start.BAT"})
    dir.Write(name, "");
  dir.Write("Dir.DAT/x", "");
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
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0].name, ".hidden");
  EXPECT_TRUE(all[0].isHidden);
  EXPECT_TRUE(SearchDirectory(dir.path + "dir.dat")[0].isDirectory);
  EXPECT_TRUE(SearchDirectory(dir.path + "nodir/*").empty());
}

TEST_F(DosFilesTest, InjectedFaultFailsTheNthOperation) {
  dir.Write("a.txt", "a\r\n");
  long before = FileOperationCount();
  InjectFileFault(2, 101);
  ReadTextLines(dir.path + "a.txt");
  EXPECT_EQ(FailureOf([&] { AppendToFile(dir.path + "a.txt", "b"); }), 101);
  EXPECT_EQ(FileOperationCount() - before, 2);
  AppendToFile(dir.path + "a.txt", "c");  // the fault fired once
  EXPECT_EQ(dir.Read("a.txt"), "a\r\nc");
}

TEST_F(DosFilesTest, ChangeDirectoryResolvesCase) {
  dir.Write("Lord/x", "");
  std::string before = CurrentDirectory();
  ChangeDirectory(dir.path + "LORD");
  EXPECT_TRUE(HostFileExists("X"));
  ChangeDirectory(before);
  EXPECT_EQ(CurrentDirectory(), before);
}

}  // namespace
