// Every end of a door run puts both terminals back: the player's line and
// the sysop's local screen. build/ZORB.EXE DOOR waits at the page menu on a
// pty line (or on its own terminal as a STDIO line) and is sent a signal: a
// crash signal ends it at once, every other one through its exit steps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/info_file.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A sanitizer reports a fault it catches and ends the program with SIGABRT.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The signal a run sent `signo` dies of.
int DeathSignal(int signo) {
  if (kSanitized && (signo == SIGSEGV || signo == SIGBUS || signo == SIGFPE)) return SIGABRT;
  return signo;
}

const char kPromptEnd[] = "What's your pleasure? : [";

// The terminal settings a signal must not leave changed.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}

bool Cooked(const termios& t) { return (t.c_lflag & ICANON) && (t.c_lflag & ECHO); }

class DoorSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Signals that dump core must not fill the disk or wait for a crash
    // reporter; the limit is inherited by the door runs.
    rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    lord = dir.path + "lord/";
    dir.Write("home/zorb.cfg", JoinTextLines({lord, lord + "start.bat", "2"}));
    zorb = CopyZorbTo(dir.path + "home/");
    dir.Write("lord/3rdparty.da2", JoinTextLines({"C:\\IGM\\PIT.EXE *", "`2The Pit"}));
  }

  // 45 minutes in INFO.3, cut to MAXTIME's 20: a write-back shows as 20
  // (or 19) in line 5.
  void WriteInfo(bool remote) {
    dir.Write("lord/INFO.3", JoinTextLines(InfoFileLines({.line1 = "player3",
                                                          .minutes = 45,
                                                          .name = "Joe",
                                                          .port = remote ? 1 : 0,
                                                          .speed = remote ? 38400 : 0})));
  }

  bool WrittenBack() {
    const std::vector<std::string> lines = SplitTextLines(dir.Read("lord/INFO.3"));
    return lines.size() == 14 && (lines[4] == "20" || lines[4] == "19");
  }

  // The door on a pty line, with its local screen on a pty of its own; the
  // line starts cooked, as a BBS might leave it. `shell` runs before it.
  void StartOnPtyLine(const std::string& shell = "") {
    WriteInfo(true);
    line = std::make_unique<PtyPair>();
    termios cooked{};
    tcgetattr(line->slaveKeeper, &cooked);
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= ICRNL;
    cooked.c_oflag |= OPOST;
    tcsetattr(line->slaveKeeper, TCSANOW, &cooked);
    tcgetattr(line->slaveKeeper, &lineBefore);
    dir.Write("lord/NODE3.DAT", JoinTextLines({"COMDEVICE " + line->slavePath, "MAXTIME 20"}));
    Launch(shell);
    ASSERT_TRUE(line->WaitFor(kPromptEnd)) << console->Output();
    termios during{};
    tcgetattr(line->slaveKeeper, &during);
    ASSERT_FALSE(during.c_lflag & ICANON);  // the run has the line raw
    ASSERT_FALSE(console->Settings().c_lflag & ICANON);
  }

  // The door whose own terminal is the STDIO line.
  void StartOnStdioLine(const std::string& shell = "") {
    WriteInfo(true);
    dir.Write("lord/NODE3.DAT", JoinTextLines({"COMDEVICE STDIO", "MAXTIME 20"}));
    Launch(shell);
    ASSERT_TRUE(console->WaitFor(kPromptEnd)) << console->Output();
    ASSERT_FALSE(console->Settings().c_lflag & ICANON);
  }

  void Launch(const std::string& shell) {
    std::vector<std::string> argv = {zorb, "DOOR", "3", "2"};
    if (!shell.empty()) argv = {"/bin/sh", "-c", shell + "; exec \"$0\" DOOR 3 2", zorb};
    console = std::make_unique<PtyProcess>(argv, lord);
  }

  TempDir dir;
  std::string lord;
  std::string zorb;
  std::unique_ptr<PtyPair> line;
  termios lineBefore{};
  std::unique_ptr<PtyProcess> console;
};

// Raised by the failing instruction itself (SIGABRT by abort()): nothing
// more can be trusted to run.
const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

TEST_F(DoorSignalsTest, CrashSignalOnAPtyLineRestoresBothTerminals) {
  for (int signo : kCrashSignals) {
    const std::string name = strsignal(signo);
    StartOnPtyLine();
    const size_t shown = console->Output().size();
    console->Signal(signo);
    EXPECT_EQ(console->WaitExit(), 128 + DeathSignal(signo)) << name;
    EXPECT_EQ(console->termSignal, DeathSignal(signo)) << name;
    termios after{};
    tcgetattr(line->slaveKeeper, &after);
    EXPECT_TRUE(SameModes(after, lineBefore)) << name;
    EXPECT_TRUE(Cooked(console->Settings())) << name;
    // The window, the status line and the cursor put back on the local screen.
    const std::string last = console->Output().substr(shown);
    EXPECT_NE(last.find("\x1b[25;1H\x1b[0m\x1b[2K"), std::string::npos) << name;
    EXPECT_NE(last.find("\x1b[r"), std::string::npos) << name;
    EXPECT_NE(last.find("\x1b[?25h"), std::string::npos) << name;
  }
}

// Every other signal that would end the program: a board's CPU limit, its
// kill of a door, a stray timer, a SIGPIPE sent by hand.
std::vector<int> EndingSignals() {
  return {SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM, SIGXCPU,  SIGVTALRM,
          SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT, SIGPIPE, SIGRTMIN, SIGRTMAX};
}

TEST_F(DoorSignalsTest, OtherSignalsEndTheRunThroughTheExitSteps) {
  for (bool stdio : {false, true}) {
    for (int signo : EndingSignals()) {
      const std::string name = std::string(strsignal(signo)) + (stdio ? ", STDIO line" : "");
      if (stdio) {
        StartOnStdioLine();
      } else {
        StartOnPtyLine();
      }
      const size_t shown = console->Output().size();
      console->Signal(signo);
      // As a lost connection: exit code 0, the minutes written back, no
      // ERROR.LOG entry, and both terminals put back.
      EXPECT_EQ(console->WaitExit(), 0) << name << console->Output();
      EXPECT_EQ(console->termSignal, 0) << name;
      EXPECT_TRUE(WrittenBack()) << name << dir.Read("lord/INFO.3");
      EXPECT_FALSE(dir.Exists("lord/ERROR.LOG")) << name;
      EXPECT_TRUE(Cooked(console->Settings())) << name;
      if (stdio) continue;
      termios after{};
      tcgetattr(line->slaveKeeper, &after);
      EXPECT_TRUE(SameModes(after, lineBefore)) << name;
      const std::string last = console->Output().substr(shown);
      EXPECT_NE(last.find("Carrier Dropped, returning to BBS."), std::string::npos) << name << last;
      EXPECT_NE(last.find("\x1b[r"), std::string::npos) << name;
      EXPECT_NE(last.find("\x1b[?25h"), std::string::npos) << name;
    }
  }
}

TEST_F(DoorSignalsTest, SignalTheBoardIgnoredStaysIgnored) {
  // A shell's background job starts with SIGQUIT ignored: the run goes on.
  StartOnPtyLine("trap '' QUIT");
  console->Signal(SIGQUIT);
  line->Send("1");
  EXPECT_EQ(console->WaitExit(), 1) << console->Output();
  EXPECT_EQ(dir.Read("lord/run3.bat"), "C:\\IGM\\PIT.EXE 3\r\n");
}

TEST_F(DoorSignalsTest, CrashSignalOnAStdioLineRestoresIt) {
  for (int signo : kCrashSignals) {
    const std::string name = strsignal(signo);
    StartOnStdioLine();
    console->Signal(signo);
    EXPECT_EQ(console->WaitExit(), 128 + DeathSignal(signo)) << name;
    EXPECT_EQ(console->termSignal, DeathSignal(signo)) << name;
    EXPECT_TRUE(Cooked(console->Settings())) << name;
  }
}

TEST_F(DoorSignalsTest, FileSizeLimitIsAWriteFailureThroughTheExitSteps) {
  // With no room to grow any file, the write-back of INFO.3 at the player's
  // quit fails: failure 101 with its report, and both terminals put back.
  const std::string limit = "ulimit -f 0";
  StartOnPtyLine(limit);
  line->Send("q");
  EXPECT_EQ(console->WaitExit(), 101) << console->Output();
  EXPECT_NE(console->Output().find("Runtime error 101 at "), std::string::npos)
      << console->Output();
  termios after{};
  tcgetattr(line->slaveKeeper, &after);
  EXPECT_TRUE(SameModes(after, lineBefore));
  EXPECT_TRUE(Cooked(console->Settings()));

  // The STDIO line is the door's own terminal: the report stays off it.
  StartOnStdioLine(limit);
  console->Send("q");
  EXPECT_EQ(console->WaitExit(), 101) << console->Output();
  EXPECT_EQ(console->Output().find("Runtime error"), std::string::npos) << console->Output();
  EXPECT_TRUE(Cooked(console->Settings()));
}

TEST_F(DoorSignalsTest, RealCrashRestoresBothTerminals) {
  // Not a signal sent from outside: the kit's probe door writes to a page
  // that allows no access, and the fault itself ends it.
  WriteInfo(true);
  line = std::make_unique<PtyPair>();
  tcgetattr(line->slaveKeeper, &lineBefore);
  dir.Write("lord/NODE3.DAT", JoinTextLines({"COMDEVICE " + line->slavePath}));
  console =
      std::make_unique<PtyProcess>(std::vector<std::string>{ToolPath("doorkit_probe"), "NODE3.DAT",
                                                            "3", "line:READY", "flush", "fault"},
                                   lord);
  EXPECT_EQ(console->WaitExit(), 128 + DeathSignal(SIGSEGV)) << console->Output();
  EXPECT_TRUE(line->WaitFor("READY"));
  termios after{};
  tcgetattr(line->slaveKeeper, &after);
  EXPECT_TRUE(SameModes(after, lineBefore));
  EXPECT_TRUE(Cooked(console->Settings()));
  const std::string& shown = console->Output();
  EXPECT_NE(shown.find("\x1b[25;1H\x1b[0m\x1b[2K", shown.find("1;24r")), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\x1b[r"), std::string::npos) << shown;
}

}  // namespace

}  // namespace zorb
