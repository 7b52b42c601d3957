/*
 * Puts a FIFO or a socket name at a path. The old entry is removed first because mkfifo and bind
 * both fail on an existing name.
 */
#include "tests/support/fifo_and_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace zorb {

bool MakeFifo(const std::string& path) {
  std::filesystem::remove(path);
  return mkfifo(path.c_str(), 0666) == 0;
}

bool MakeSocketName(const std::string& path) {
  std::filesystem::remove(path);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The strict limit leaves room for the final NUL, which the zeroed addr provides.
  if (path.size() >= sizeof addr.sun_path) return false;
  path.copy(addr.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return bound;
}

}  // namespace zorb
