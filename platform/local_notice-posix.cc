#include "platform/local_notice.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// True when descriptor `fd` is this process's controlling terminal.
bool IsControllingTerminal(int fd) { return isatty(fd) == 1 && tcgetsid(fd) == getsid(0); }

// The controlling terminal when it is neither standard input nor output,
// opened for writing; -1 for none.
int OpenTerminalApart() {
  if (IsControllingTerminal(0) || IsControllingTerminal(1)) return -1;
  return open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

// Writes all of `bytes` to `fd`, giving up at an error.
void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
}

// True when descriptors `a` and `b` are open on the same file.
bool SameFile(int a, int b) {
  struct stat sa, sb;
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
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
  WriteAllTo(fd, bytes);
  close(fd);
}

void StandardErrorNotice(std::string_view bytes) {
  struct stat st;
  if (fstat(2, &st) != 0) return;
  const bool apartTerminal = isatty(2) == 1 && !SameFile(2, 0) && !SameFile(2, 1);
  if (S_ISREG(st.st_mode) || apartTerminal) WriteAllTo(2, bytes);
}
