/*
 * Alternates write and poll until the caller's view is empty or a write fails for good.
 */
#include "platform/fd_io-posix.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace zorb {

int FdWriteAll(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return errno;
    pollfd wait = {fd, POLLOUT, 0};  // a descriptor shared with a line driver
    // The result is not needed: the next write shows whether there is room.
    poll(&wait, 1, 1000);
  }
  return 0;
}

}  // namespace zorb
