#include "platform/local_notice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/fd_io-posix.h"

namespace zorb {

namespace {

// True when descriptor `fd` is this process's controlling terminal.
bool IsControllingTerminal(int fd) { return isatty(fd) == 1 && tcgetsid(fd) == getsid(0); }

// The controlling terminal when it is neither standard input nor output,
// opened for writing; -1 for none.
int OpenTerminalApart() {
  if (IsControllingTerminal(0) || IsControllingTerminal(1)) return -1;
  return open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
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
  FdWriteAll(fd, bytes);  // a notice that cannot be shown is left
  close(fd);
}

void StandardErrorNotice(std::string_view bytes) {
  struct stat st;
  if (fstat(2, &st) != 0) return;
  const bool apartTerminal = isatty(2) == 1 && !SameFile(2, 0) && !SameFile(2, 1);
  if (S_ISREG(st.st_mode) || apartTerminal) FdWriteAll(2, bytes);
}

}  // namespace zorb
