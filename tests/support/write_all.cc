/*
 * Repeats write until every byte is taken, and returns silently on an error.
 */
#include "tests/support/write_all.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace zorb {

void WriteAllTo(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      // The 100 ms bounds one wait only; write is retried whatever poll reports.
      pollfd p = {fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;
    }
  }
}

}  // namespace zorb
