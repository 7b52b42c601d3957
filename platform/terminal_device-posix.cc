#include "platform/terminal_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_files.h"

namespace zorb {

bool IsTerminalDevice(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  // stat follows links, so a link to a port counts as the port.
  if (stat(resolved.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  // O_NONBLOCK: a serial port without carrier would hold the open.
  const int fd = open(resolved.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  const bool terminal = isatty(fd) == 1;
  close(fd);
  return terminal;
}

}  // namespace zorb
