#include "platform/local_notice.h"

#include <errno.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// True when descriptor `fd` is this process's controlling terminal.
bool IsControllingTerminal(int fd) { return isatty(fd) == 1 && tcgetsid(fd) == getsid(0); }

}  // namespace

void LocalNotice(std::string_view bytes) {
  if (IsControllingTerminal(0) || IsControllingTerminal(1)) return;
  const int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;  // no controlling terminal
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  close(fd);
}
