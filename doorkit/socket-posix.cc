// The socket line: the caller's TCP connection left open by the board
// across the start of the door (DOOR32.SYS comm type 2), spoken to in the
// telnet protocol.
#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <climits>

#include "doorkit/fd_line-posix.h"
#include "doorkit/line_driver.h"
#include "doorkit/telnet_codec.h"
#include "platform/clock.h"

#ifndef SIOCOUTQ
#include <linux/sockios.h>

namespace zorb {

#endif

namespace {

constexpr size_t kChunk = 4096;

struct SocketLine final : LineDriver {
  int fd = -1;
  bool telnet = true;  // false: the board took the telnet off, bytes pass raw
  TelnetCodecPtr codec = NewTelnetCodec();
  // Encoded bytes a send cut short has not yet sent: they go out before
  // anything else, so that no command or IAC pair is torn or sent twice.
  std::string unsent;

  std::intptr_t WaitHandle() const override { return fd; }

  bool ConnectionLost() override {
    if (fd < 0) return true;
    // The peer's close shows as POLLRDHUP, a reset as POLLERR or POLLHUP.
    pollfd p = {fd, POLLRDHUP, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) return true;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0;
  }

  bool NeedsWatching() const override { return false; }

  LineStatus ReadAvailable(std::string& bytes) override {
    if (fd < 0) return LineStatus::Lost;
    std::string replies;
    LineStatus status = LineStatus::Ok;
    for (;;) {
      char buffer[kChunk];
      ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        const std::string_view got(buffer, static_cast<size_t>(n));
        if (telnet)
          TelnetReceive(*codec, got, bytes, replies);
        else
          bytes.append(got);
        if (static_cast<size_t>(n) < sizeof buffer) break;
        continue;
      }
      if (n < 0 && errno == EINTR) {
        status = LineStatus::Interrupted;
      } else if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
        status = LineStatus::Lost;  // the peer closed, a reset, an error
      }
      break;
    }
    if (!replies.empty() && status != LineStatus::Lost) {
      unsent += replies;
      LineStatus sent = SendUnsent();
      if (sent == LineStatus::Lost) status = sent;
    }
    return status;
  }

  LineStatus Send(std::string_view& bytes) override {
    if (fd < 0) return LineStatus::Lost;
    unsent += telnet ? TelnetEncode(*codec, bytes) : std::string(bytes);
    bytes = {};
    return SendUnsent();
  }

  // Waits while the socket is full; never raises SIGPIPE.
  LineStatus SendUnsent() {
    std::string_view rest = unsent;
    LineStatus status = FdSend(fd, rest, true);
    unsent.erase(0, unsent.size() - rest.size());
    return status;
  }

  void Drain(int ms) override {
    if (fd < 0) return;
    long long deadline = MonotonicMs() + ms;
    for (;;) {
      int unsent = 0;
      if (ioctl(fd, SIOCOUTQ, &unsent) != 0 || unsent <= 0) return;
      if (MonotonicMs() >= deadline || ConnectionLost()) return;
      poll(nullptr, 0, 10);
    }
  }

  // The descriptor stays open: it is the board's, and the process's end
  // closes this copy of it.
  void Release() override { fd = -1; }

  bool IsLocalConsole() const override { return fd >= 0 && FdIsLocalConsole(fd); }
};

bool IsConnectedStreamSocket(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  int type = 0;
  socklen_t size = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) return false;
  sockaddr_storage peer;
  socklen_t peerSize = sizeof peer;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
}

}  // namespace

std::unique_ptr<LineDriver> OpenSocketLine(long long handle, bool telnet) {
  if (handle < 0 || handle > INT_MAX || !IsConnectedStreamSocket(static_cast<int>(handle)))
    return nullptr;
  auto line = std::make_unique<SocketLine>();
  line->fd = static_cast<int>(handle);
  line->telnet = telnet;
  return line;
}

}  // namespace zorb
