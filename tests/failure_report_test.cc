// A file operation failing in build/ZORB.EXE: the standard failure report on
// standard output, the failure code as exit code, and a location that
// addr2line turns into ZORB's source line. A door run whose standard output
// is (or may be) the caller's connection keeps the report off it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/child_process.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/info_file.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

struct FailureReportTest : ::testing::Test {
  TempDir home;
};

TEST_F(FailureReportTest, ReadErrorEndsWithTheReportAndItsCode) {
  std::string zorb = CopyZorbTo(home.path);
  // Reading this file fails with EIO at its first byte: a disk read error.
  ASSERT_EQ(symlink("/proc/self/mem", (home.path + "zorb.cfg").c_str()), 0);
  CapturedRun run = RunCaptured({zorb, "MAINT"}, home.path);
  EXPECT_EQ(run.exitCode, 100);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      run.output, match, std::regex("Runtime error 100 at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n$")))
      << run.output;
  std::string address = "0x" + match[1].str() + match[2].str();
  EXPECT_NE(address, "0x00000000");

  FILE* pipe = popen(("addr2line -e " + zorb + " " + address + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[4096] = {};
  bool read = fgets(line, sizeof line, pipe) != nullptr;
  int status = pclose(pipe);
  if (!read || status != 0) GTEST_SKIP() << "addr2line is not available";
  std::string where = line;
  EXPECT_EQ(where.rfind(SourceDir(), 0), 0u) << where;  // one of ZORB's own sources
  EXPECT_NE(where.find(".cc:"), std::string::npos) << where;
}

// Node 3 of a LORD directory whose NODE3.DAT puts the caller on standard
// input and output; the door runs in LORD's directory, as from its loop.
struct StdioDoorFailureTest : ::testing::Test {
  TempDir dir;
  std::string lord = dir.path + "lord/";
  std::string home = dir.path + "home/";
  std::string zorb;

  // zorb.cfg and LORD's directory as they are before each case.
  void Fresh() {
    std::filesystem::remove_all(lord);
    std::filesystem::remove(home + "zorb.cfg");
    dir.Write("home/zorb.cfg", JoinTextLines({lord, lord + "START.BAT", "2"}));
    if (zorb.empty()) zorb = CopyZorbTo(home);
    dir.Write("lord/NODE3.DAT", JoinTextLines({"COMDEVICE STDIO"}));
    dir.Write("lord/INFO.3", JoinTextLines(InfoFileLines({.line1 = "player3"})));
    dir.Write("lord/3rdparty.da1", JoinTextLines({"IGM/PIT.EXE *", "`2The Pit"}));
  }

  void Fifo(const std::string& path) { ASSERT_TRUE(MakeFifo(path)) << path; }

  // Everything that has reached the caller's end by now.
  static std::string Drain(int fd) {
    std::string got;
    char buf[4096];
    pollfd ready = {fd, POLLIN, 0};
    while (poll(&ready, 1, 0) == 1) {
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
};

bool HasAnyOf(const std::string& text, const std::vector<std::string>& needles) {
  for (const std::string& n : needles) {
    if (text.find(n) != std::string::npos) return true;
  }
  return false;
}

// What a failure report or an error-log screen line begins with.
const std::vector<std::string> kReportWords = {"Runtime error", "Run-time error", "Exitcode",
                                               "Address of error", "Segment:"};

TEST_F(StdioDoorFailureTest, TheReportNeverReachesTheCaller) {
  struct FailCase {
    std::string name;
    std::function<void()> prepare;
    int code;
    // What ERROR.LOG gains ("" = nothing, the file stays away), with a
    // terminal apart from the caller's line and with none.
    std::string logApart, logAlone;
    bool reportApart;  // the standard failure report shows on the terminal apart
    // An entry that names the file comes first ("" = none): LORD's INFO.<node>
    // missing leaves it on every line.
    std::string named = "";
  };
  const std::string entry5 = "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n";
  const std::string entry2 = "Exitcode = 2\r\nDOS ERROR      :File not found\r\n";
  const std::vector<FailCase> cases = {
      // Before the control file is read, standard output may be the line: the
      // report goes to a terminal apart, and without one the entry to the log.
      {"zorb.cfg a FIFO", [&] { Fifo(home + "zorb.cfg"); }, 5, "", entry5, true},
      {"NODE3.DAT a FIFO", [&] { Fifo(lord + "NODE3.DAT"); }, 5, "", entry5, true},
      // The control file says the line is STDIO: no local screen of the
      // sysop's own, so the log tells of it (and a terminal apart too).
      {"INFO.3 a FIFO", [&] { Fifo(lord + "INFO.3"); }, 5, entry5, entry5, true},
      {"INFO.3 missing", [&] { std::filesystem::remove(lord + "INFO.3"); }, 2, entry2, entry2, true,
       "ERROR: Can't open " + lord + "info.3: "},
      // At the page, with the exit steps in place: the entry tells of it.
      {"the page file a FIFO", [&] { Fifo(lord + "3rdparty.da1"); }, 5, entry5, entry5, false},
      // ... and the log cannot be opened: the report of that failure.
      {"the page file a FIFO, ERROR.LOG a directory",
       [&] {
         Fifo(lord + "3rdparty.da1");
         std::filesystem::create_directories(lord + "ERROR.LOG");
       },
       103, "", "", true},
  };
  for (const FailCase& c : cases) {
    for (bool terminalApart : {false, true}) {
      const std::string name = c.name + (terminalApart ? ", a terminal apart" : ", no terminal");
      const std::string& log = terminalApart ? c.logApart : c.logAlone;
      Fresh();
      c.prepare();
      int pair[2];
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
      const int caller = pair[0];
      int code = -1;
      std::string terminal;
      if (terminalApart) {
        // The pty is the controlling terminal and standard error; the
        // caller's socket standard input and output.
        PtyProcess door({"/bin/sh", "-c", "exec \"$0\" DOOR 3 1 <&3 >&3 3>&-", zorb}, lord, {}, 25,
                        80, {{pair[1], 3}});
        close(pair[1]);
        code = door.WaitExit();
        if (c.reportApart) {
          EXPECT_TRUE(
              door.WaitFor("Runtime error " + std::to_string(1000 + c.code).substr(1) + " at "))
              << name << door.Output();
        }
        terminal = door.Output();
      } else {
        const int pid = StartChild({zorb, "DOOR", "3", "1"},
                                   {.workDir = lord, .in = pair[1], .out = pair[1], .err = -1});
        close(pair[1]);
        code = WaitChild(pid, kWaitMs);
      }
      const std::string reached = Drain(caller);
      close(caller);
      EXPECT_EQ(code, c.code) << name << terminal;
      EXPECT_FALSE(HasAnyOf(reached, kReportWords)) << name << ": " << reached;
      if (log.empty()) {
        EXPECT_FALSE(std::filesystem::is_regular_file(lord + "ERROR.LOG")) << name;
      } else {
        std::string written = dir.Read("lord/ERROR.LOG");
        EXPECT_NE(written.find(log), std::string::npos) << name << written;
        if (!c.named.empty()) {
          const std::string title = "Error Log Generated by ZORB\r\n \r\nDate : ";
          ASSERT_EQ(written.rfind(title, 0), 0u) << name << written;
          const size_t at = written.find("\r\n", title.size()) + 2;
          EXPECT_EQ(written.compare(at, c.named.size(), c.named), 0) << name << written;
          written = written.substr(written.find("\r\n", at) + 2);
        }
        // One failure entry: no title line, closed by its line of dashes.
        EXPECT_EQ(written.find("Error Log Generated"), std::string::npos) << name << written;
        EXPECT_EQ(written.find("Run-time error occurred"), written.rfind("Run-time error occurred"))
            << name << written;
        const std::string dashes = std::string(48, '-') + "\r\n";
        EXPECT_TRUE(written.size() >= dashes.size() &&
                    written.compare(written.size() - dashes.size(), dashes.size(), dashes) == 0)
            << name << written;
      }
    }
  }
}

// A door run on a pty line in a node directory of its own (the kit's
// INFO.3 there), whose INFO.3 in LORD's directory is missing: failure 2
// before the exit step is in place.
TEST_F(StdioDoorFailureTest, EarlyFailureIsLoggedWhereNoLocalScreenShowsIt) {
  const std::string entry2 = "Exitcode = 2\r\nDOS ERROR      :File not found\r\n";
  for (bool screen : {true, false}) {
    const std::string name = screen ? "local screen" : "no terminal but the line";
    Fresh();
    std::filesystem::remove(lord + "INFO.3");
    const std::string node = dir.path + "node3/";
    std::filesystem::remove_all(node);
    dir.Write("node3/INFO.3", JoinTextLines(InfoFileLines({.line1 = "player3"})));
    PtyPair line;
    dir.Write("lord/NODE3.DAT", JoinTextLines({"COMDEVICE " + line.slavePath}));
    int code = -1;
    if (screen) {
      // The report on the local screen, with the line that names the file;
      // the log has that line alone (no failure entry: the screen showed it).
      PtyProcess door({zorb, "DOOR", "3", "1"}, node);
      code = door.WaitExit();
      EXPECT_TRUE(door.WaitFor("ERROR: Can't open " + lord + "info.3: ")) << door.Output();
      EXPECT_TRUE(door.WaitFor("Runtime error 002 at ")) << door.Output();
      const std::string written = dir.Read("node3/ERROR.LOG");
      EXPECT_NE(written.find("ERROR: Can't open " + lord + "info.3: "), std::string::npos)
          << written;
      EXPECT_EQ(written.find("Run-time error occurred"), std::string::npos) << written;
    } else {
      const int pid = StartChild({zorb, "DOOR", "3", "1"}, {.workDir = node});
      code = WaitChild(pid, kWaitMs);
      EXPECT_NE(dir.Read("node3/ERROR.LOG").find(entry2), std::string::npos)
          << dir.Read("node3/ERROR.LOG");
    }
    EXPECT_EQ(code, 2) << name;
    EXPECT_FALSE(HasAnyOf(line.Output(), kReportWords)) << name << line.Output();
  }
}

}  // namespace

}  // namespace zorb
