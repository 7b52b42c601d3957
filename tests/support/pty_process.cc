/*
 * Runs programs behind a pseudo-terminal and collects what they print. Output from the
 * non-blocking master is read by PumpPty, which appends it to a PtyOutput; WaitForText searches
 * those bytes from searchFrom and moves that past each match. PtyProcess adds a child, whose exit
 * status is taken once, by WaitExit or Kill. PtyPair has no child: it offers a raw slave side by
 * its path for other code to open.
 */
#include "tests/support/pty_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/clock.h"
#include "tests/support/write_all.h"

namespace zorb {

namespace {

int OpenMaster(std::string& slavePath) {
  // O_NOCTTY keeps the pty from becoming the test's own controlling terminal, and O_CLOEXEC keeps
  // the master out of programs it executes.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    throw std::runtime_error("cannot open a pty");
  slavePath = ptsname(master);
  // Without O_NONBLOCK the read in PumpPty would hang once the output is drained.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return master;
}

}  // namespace

void PumpPty(PtyOutput& out, int timeoutMs) {
  // Limits a call to one poll: once that is spent or bytes have come, the next empty read returns.
  bool waited = false;
  for (;;) {
    if (out.closed || out.fd < 0) return;
    char buffer[4096];
    ssize_t n = read(out.fd, buffer, sizeof buffer);
    if (n > 0) {
      out.bytes.append(buffer, static_cast<size_t>(n));
      waited = true;  // something came: take the rest that is ready, no more waiting
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      out.closed = true;  // EIO: the last holder of the other side is gone
      return;
    }
    if (waited || timeoutMs <= 0) return;
    waited = true;
    pollfd p = {out.fd, POLLIN, 0};
    poll(&p, 1, timeoutMs);
  }
}

bool WaitForText(PtyOutput& out, const std::string& needle, int timeoutMs) {
  double deadline = NowMs() + timeoutMs;
  for (;;) {
    // The search comes before the deadline check, so text already collected is found even with a
    // timeout of 0.
    size_t at = out.bytes.find(needle, out.searchFrom);
    if (at != std::string::npos) {
      out.searchFrom = at + needle.size();
      return true;
    }
    double left = deadline - NowMs();
    if (left <= 0 || out.closed) return false;
    PumpPty(out, static_cast<int>(left));
  }
}

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const std::string& workDir,
                       const std::vector<std::string>& env, int rows, int cols,
                       const std::vector<InheritedFd>& inherit) {
  out.fd = OpenMaster(slavePath);
  winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // The size is set before the child starts, so its first query already sees it.
  ioctl(out.fd, TIOCSWINSZ, &size);

  pid =
      StartChild(argv, {.workDir = workDir, .env = env, .terminal = slavePath, .inherit = inherit});
  // While this descriptor is open, the child's end does not close the terminal, and Settings can
  // still query it.
  slaveKeeper = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PtyProcess::~PtyProcess() {
  // The child is killed and reaped before the descriptors close, so no process outlives the
  // object.
  if (!reaped) Kill();
  if (slaveKeeper >= 0) close(slaveKeeper);
  if (out.fd >= 0) close(out.fd);
}

void PtyProcess::Send(const std::string& bytes) { WriteAllTo(out.fd, bytes); }

bool PtyProcess::WaitFor(const std::string& needle, int timeoutMs) {
  return WaitForText(out, needle, timeoutMs);
}

const std::string& PtyProcess::Output() {
  PumpPty(out, 0);
  return out.bytes;
}

int PtyProcess::WaitExit(int timeoutMs) {
  if (!reaped) {
    double deadline = NowMs() + timeoutMs;
    // A pidfd becomes readable when the process ends. Where the call fails, the loop checks at
    // least every 10 ms instead.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        reaped = true;
        if (WIFSIGNALED(status)) {
          termSignal = WTERMSIG(status);
          // A death by signal is reported as a shell does: SIGTERM, 15, gives 143.
          exitStatus = 128 + termSignal;
        } else {
          exitStatus = WEXITSTATUS(status);
        }
        break;
      }
      double left = deadline - NowMs();
      if (left <= 0) break;
      // Wakes on the program's end or on its output (which is taken, so that
      // a program writing a lot never blocks on a full terminal).
      pollfd fds[2] = {{out.fd, POLLIN, 0}, {pidfd, POLLIN, 0}};
      int wait = static_cast<int>(left);
      if (pidfd < 0 && wait > 10) wait = 10;
      poll(fds, pidfd >= 0 ? 2 : 1, wait);
      PumpPty(out, 0);
    }
    if (pidfd >= 0) close(pidfd);
  }
  // Takes what the program wrote between the last pump and its end. Later calls skip the loop and
  // return the stored status.
  PumpPty(out, 0);
  return reaped ? exitStatus : -1;
}

void PtyProcess::Kill() {
  // Once reaped, the pid may belong to another process, so it must not be signalled again.
  if (reaped || pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  reaped = true;
  termSignal = SIGKILL;
  exitStatus = 128 + SIGKILL;
}

void PtyProcess::Signal(int signo) {
  if (!reaped && pid > 0) kill(pid, signo);
}

termios PtyProcess::Settings() const {
  termios t = {};
  tcgetattr(slaveKeeper, &t);
  return t;
}

PtyPair::PtyPair() {
  masterFd = OpenMaster(slavePath);
  out.fd = masterFd;
  slaveKeeper = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t = {};
  tcgetattr(slaveKeeper, &t);
  // Raw mode turns off echo, line editing and CR/LF translation, so bytes pass unchanged both
  // ways.
  cfmakeraw(&t);
  tcsetattr(slaveKeeper, TCSANOW, &t);
}

PtyPair::~PtyPair() {
  CloseKeeper();
  Hangup();
}

void PtyPair::Send(const std::string& bytes) { WriteAllTo(masterFd, bytes); }

bool PtyPair::WaitFor(const std::string& needle, int timeoutMs) {
  return WaitForText(out, needle, timeoutMs);
}

const std::string& PtyPair::Output() {
  PumpPty(out, 0);
  return out.bytes;
}

void PtyPair::CloseKeeper() {
  if (slaveKeeper >= 0) close(slaveKeeper);
  // The -1 makes a second call harmless, such as the destructor's after a test has closed it.
  slaveKeeper = -1;
}

void PtyPair::Hangup() {
  if (masterFd >= 0) close(masterFd);
  masterFd = -1;
  // out.fd is the same descriptor as masterFd, so it is cleared too; otherwise PumpPty could read
  // from a reused number.
  out.fd = -1;
  out.closed = true;
}

}  // namespace zorb
