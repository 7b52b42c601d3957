#include "tests/support/run_capture.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/clock.h"

namespace zorb {

CapturedRun RunCaptured(const std::vector<std::string>& argv, const std::string& workDir,
                        const std::string& input, int timeoutMs) {
  CapturedRun run;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return run;
  // Whatever fits in the pipe is in it, and its end is there, before the
  // program starts: a program that looks at its input at once sees the same
  // input however busy the machine is.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  while (sent < input.size()) {
    ssize_t n = write(in[1], input.data() + sent, input.size() - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // No controlling terminal: the program sees only the pipes.
  const int pid = StartChild(argv, {.workDir = workDir, .in = in[0], .out = out[1], .err = out[1]});
  close(in[0]);
  close(out[1]);
  // A program may end before it has read all its input: the write then
  // fails (EPIPE) instead of killing the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  if (sent == input.size()) {
    close(in[1]);
    in[1] = -1;
  }
  double deadline = NowMs() + timeoutMs;
  bool outOpen = true;
  while (outOpen) {
    double left = deadline - NowMs();
    if (left <= 0) break;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    if (poll(fds, in[1] >= 0 ? 2 : 1, static_cast<int>(left)) <= 0) continue;
    if (fds[0].revents) {
      char buffer[4096];
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) outOpen = false;
    }
    if (in[1] >= 0 && fds[1].revents) {
      ssize_t n = write(in[1], input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      if (n < 0 || sent == input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  int status = 0;
  if (outOpen) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  if (outOpen) return run;  // the deadline passed
  run.exitCode = ExitCodeOf(status);
  return run;
}

}  // namespace zorb
