/*
 * Makes both ends of a loopback TCP connection within one process. The client end carries the
 * player's traffic: Send writes to it, and `out` reads from the same descriptor through the pty
 * helpers. The server end is left for the test to hand on and can be closed separately.
 */
#include "tests/support/tcp_pair.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zorb {

TcpPair::TcpPair() {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 at bind, so the system picks a free one; getsockname puts its number into
  // `address` for the connect below.
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("no loopback listener");
  client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The listen backlog completes the connection, so this blocking connect returns before accept4
  // is called on the same thread.
  if (client < 0 || connect(client, reinterpret_cast<sockaddr*>(&address), size) != 0)
    throw std::runtime_error("cannot connect on loopback");
  server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  close(listener);
  if (server < 0) throw std::runtime_error("cannot accept on loopback");
  // With a non-blocking client, a full send buffer gives EAGAIN, and Send then polls for room.
  fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
  out.fd = client;
}

TcpPair::~TcpPair() {
  CloseServer();
  Hangup();
}

void TcpPair::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size() && client >= 0) {
    ssize_t n = send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p = {client, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      // Any other error, such as a closed peer, drops the remaining bytes.
      return;
    }
  }
}

bool TcpPair::WaitFor(const std::string& needle, int timeoutMs) {
  return WaitForText(out, needle, timeoutMs);
}

const std::string& TcpPair::Output() {
  PumpPty(out, 0);
  return out.bytes;
}

void TcpPair::CloseServer() {
  if (server >= 0) close(server);
  // -1 marks the end as closed, so the destructor cannot close a reused descriptor number.
  server = -1;
}

void TcpPair::Hangup() {
  if (client >= 0) close(client);
  client = -1;
  // `out` holds a copy of the client descriptor and must forget it too; the bytes already received
  // stay readable.
  out.fd = -1;
}

}  // namespace zorb
