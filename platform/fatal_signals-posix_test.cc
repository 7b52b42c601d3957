#include "platform/fatal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zorb {

namespace {

// A pty pair: the child takes the slave over, the test reads its settings.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    tcgetattr(slave, &start);
  }
  ~Pty() {
    close(slave);
    close(master);
  }
  int master = -1;
  int slave = -1;
  termios start{};
};

void Say(const char* text) {
  if (write(1, text, std::char_traits<char>::length(text)) < 0) _exit(90);
}

void MakeRaw(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
}

// Runs `body` in a child whose standard output is a pipe; gives back how it
// ended and what it wrote.
template <typename Body>
int InChild(Body body, std::string& written) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    FatalSignalsInstall();
    body();
    _exit(0);
  }
  close(out[1]);
  char buffer[256];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) written.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(FatalSignalsTest, KeptTerminalsAndTheScreenArePutBackThenTheSignalEnds) {
  for (int signo : {SIGABRT, SIGILL, SIGTRAP, SIGSEGV}) {
    Pty kept, forgotten;
    std::string written;
    const int status = InChild(
        [&] {
          FatalSignalsKeepTerminal(kept.slave);
          MakeRaw(kept.slave);
          const int slot = FatalSignalsKeepTerminal(forgotten.slave);
          FatalSignalsForget(slot);  // put back and let go: no longer touched
          MakeRaw(forgotten.slave);
          FatalSignalsSetScreenRestore("\x1b[r");
          kill(getpid(), signo);
          Say("went on");
        },
        written);
    ASSERT_TRUE(WIFSIGNALED(status)) << signo;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(WTERMSIG(status), signo);
#endif
    // (A sanitizer's report of the fault ends in an abort, which puts the
    // screen back once more.)
    EXPECT_EQ(written.substr(0, 3), "\x1b[r") << signo;
    EXPECT_EQ(written.find("went on"), std::string::npos) << signo;
    termios after{};
    tcgetattr(kept.slave, &after);
    EXPECT_EQ(after.c_lflag, kept.start.c_lflag) << signo;
    EXPECT_EQ(after.c_iflag, kept.start.c_iflag) << signo;
    tcgetattr(forgotten.slave, &after);
    EXPECT_FALSE(after.c_lflag & ICANON) << signo;
  }
}

TEST(FatalSignalsTest, FileSizeLimitIsAFailingWrite) {
  std::string written;
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  const int status = InChild(
      [&] {
        rlimit none = {0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        const bool failed = write(fd, "x", 1) < 0 && errno == EFBIG;  // not killed by SIGXFSZ
        Say(failed ? "EFBIG" : "other");
      },
      written);
  fclose(file);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(written, "EFBIG");
}

TEST(FatalSignalsTest, ClearedScreenBytesAreNotWritten) {
  std::string written;
  const int status = InChild(
      [] {
        FatalSignalsSetScreenRestore("\x1b[?25h");
        FatalSignalsSetScreenRestore("");
        raise(SIGABRT);
      },
      written);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_EQ(written, "");
}

}  // namespace

}  // namespace zorb
