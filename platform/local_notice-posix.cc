#include "platform/local_notice.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/fd_io-posix.h"

namespace {

// True when descriptor `fd` is this process's controlling terminal.
bool IsControllingTerminal(int fd) { return isatty(fd) == 1 && tcgetsid(fd) == getsid(0); }

// The controlling terminal when it is neither standard input nor output,
// opened for writing; -1 for none.
int OpenTerminalApart() {
  if (IsControllingTerminal(0) || IsControllingTerminal(1)) return -1;
  return open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

bool LocalNoticeHasTerminal() {
  const int fd = OpenTerminalApart();
  if (fd >= 0) close(fd);
  return fd >= 0;
}

void LocalNotice(std::string_view bytes) {
  const int fd = OpenTerminalApart();
  if (fd < 0) return;
  FdWriteAll(fd, bytes);  // a notice that cannot be shown is left
  close(fd);
}
