// The serial line: a serial adapter's device, or any terminal device (a
// pseudo-terminal in the tests), opened by its path.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "doorkit/fd_line-posix.h"
#include "doorkit/line_driver.h"
#include "platform/failure_and_halt.h"
#include "platform/host_error-posix.h"

namespace zorb {

namespace {

struct SerialLine final : LineDriver {
  int fd = -1;
  bool xfossil = false;
  TtyState tty;

  std::intptr_t WaitHandle() const override { return fd; }
  bool ConnectionLost() override { return fd < 0 || FdHungUp(fd) || TtyCarrierLost(fd, tty); }
  bool NeedsWatching() const override { return tty.modemLines; }
  LineStatus ReadAvailable(std::string& bytes) override {
    return fd < 0 ? LineStatus::Lost : FdReadAvailable(fd, bytes);
  }
  LineStatus Send(std::string_view& bytes) override {
    return fd < 0 ? LineStatus::Lost : FdSend(fd, bytes);
  }
  void Drain(int ms) override {
    if (fd >= 0) TtyDrain(fd, ms);
  }
  void Release() override {
    if (fd < 0) return;
    if (!xfossil) {
      TtyRestore(fd, tty);
      close(fd);
    }
    fd = -1;
  }
  bool IsLocalConsole() const override { return fd >= 0 && FdIsLocalConsole(fd); }
};

}  // namespace

std::string ComPortDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

std::unique_ptr<LineDriver> OpenSerialLine(const LineRequest& request, bool& answered) {
  // Only a terminal device is a line: a plain file, a FIFO or a directory is
  // not even opened, and a device that is no terminal is closed at once, so
  // that nothing is ever written to it.
  struct stat st;
  if (stat(request.device.c_str(), &st) == 0 && !S_ISCHR(st.st_mode)) return nullptr;
  int fd = open(request.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) RaiseFailure(FailureCodeForPath(errno, false, request.device));
  if (isatty(fd) != 1) {
    close(fd);
    return nullptr;
  }
  auto line = std::make_unique<SerialLine>();
  line->fd = fd;
  line->xfossil = request.xfossil;
  line->tty = TtyTakeOver(fd, request);
  answered = line->tty.terminal || !request.fossil;
  return line;
}

}  // namespace zorb
