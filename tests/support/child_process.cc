/*
 * Starts a program with a chosen environment, terminal and set of descriptors, then waits for its
 * end under a deadline. StartChild builds its strings and arrays before the fork, and the child
 * then places its descriptors, closes the rest and runs the program. The caller owns the returned
 * process id and passes it to WaitChild, which reaps the child whether it ends in time or has to
 * be killed.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/clock.h"

extern char** environ;

namespace zorb {

namespace {

// The variable's name with its "=".
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=') + 1); }

}  // namespace

int StartChild(const std::vector<std::string>& argv, const ChildSetup& setup) {
  // Everything the child needs is made here: between fork and exec it only
  // makes system calls.
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // Names are compared with their "=", so an entry for PATH does not replace one whose name
    // merely starts with PATH.
    const bool replaced =
        std::any_of(setup.env.begin(), setup.env.end(),
                    [&](const std::string& add) { return NameOf(add) == NameOf(entry); });
    const bool dropped =
        std::any_of(setup.unset.begin(), setup.unset.end(),
                    [&](const std::string& name) { return name + "=" == NameOf(entry); });
    if (!replaced && !dropped) environment.push_back(entry);
  }
  environment.insert(environment.end(), setup.env.begin(), setup.env.end());
  // These hold pointers into argv and environment, so neither may change until the exec.
  std::vector<char*> argp, envp;
  for (const std::string& a : argv) argp.push_back(const_cast<char*>(a.c_str()));
  argp.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::vector<InheritedFd> moved = setup.inherit;
  int keepBelow = 3;
  // One past the highest inherited number: with a childFd of 5 it is 6, so 3 and 4 are closed one
  // by one and close_range takes 6 and up.
  for (const InheritedFd& i : setup.inherit) keepBelow = std::max(keepBelow, i.childFd + 1);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid != 0) return pid;

  // A new session has no controlling terminal, and only its leader can take one with TIOCSCTTY
  // below.
  setsid();
  // The inherited descriptors are moved out of the way first, so that no
  // standard stream or target number overwrites one still to be placed.
  for (InheritedFd& m : moved) m.fd = fcntl(m.fd, F_DUPFD, 1000);
  int in = setup.in, out = setup.out, err = setup.err;
  if (!setup.terminal.empty()) {
    const int terminal = open(setup.terminal.c_str(), O_RDWR);
    if (terminal < 0) _exit(126);
    ioctl(terminal, TIOCSCTTY, 0);
    in = out = terminal;
    if (err < 0) err = terminal;
  } else if (in < 0 || out < 0 || err < 0) {
    const int null = open("/dev/null", O_RDWR);
    if (in < 0) in = null;
    if (out < 0) out = null;
    if (err < 0) err = null;
  }
  // dup2 onto a different number leaves close-on-exec off, so these stay open in the program.
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (const InheritedFd& m : moved) dup2(m.fd, m.childFd);
  for (int fd = 3; fd < keepBelow; ++fd) {
    bool kept = false;
    for (const InheritedFd& m : moved) kept = kept || m.childFd == fd;
    if (!kept) close(fd);
  }
  // This also closes the copies parked at 1000 and above, and the terminal or /dev/null
  // descriptor.
  close_range(static_cast<unsigned>(keepBelow), ~0U, 0);
  // Ignored signals stay ignored across exec, so they are reset here.
  signal(SIGPIPE, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  if (!setup.workDir.empty() && chdir(setup.workDir.c_str()) != 0) _exit(126);
  execvpe(argp[0], argp.data(), envp.data());
  _exit(127);
}

int ExitCodeOf(int waitStatus) {
  return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : WEXITSTATUS(waitStatus);
}

int WaitChild(int pid, int timeoutMs) {
  const double deadline = NowMs() + timeoutMs;
  // A pidfd becomes readable when the process ends, so poll can sleep until then or the deadline.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int status = 0;
  bool reaped = false;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      break;
    }
    const double left = deadline - NowMs();
    if (left <= 0) break;
    // Without a pidfd (an old kernel) the end is looked for every 10 ms.
    pollfd wait = {ended, POLLIN, 0};
    poll(&wait, ended >= 0 ? 1 : 0,
         ended >= 0 ? static_cast<int>(left) : std::min(10, static_cast<int>(left)));
  }
  if (ended >= 0) close(ended);
  if (reaped) return ExitCodeOf(status);
  // The child is not reaped yet, so its id cannot have passed to another process.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace zorb
