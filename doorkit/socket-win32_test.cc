// The socket line of the Windows build on a loopback connection made here
// (under wine a board's inherited socket cannot be used, so the connection
// is the test's own): a caller who stops reading.
#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "doorkit/line_driver.h"

namespace zorb {

namespace {

// A connected pair on the loopback interface: the door's end and the caller's.
bool ConnectPair(SOCKET& door, SOCKET& caller) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return false;
  door = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // Small buffers: the line is full after a few kilobytes.
  int small = 4096;
  setsockopt(door, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
  if (connect(door, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  caller = accept(listener, nullptr, nullptr);
  closesocket(listener);
  if (caller == INVALID_SOCKET) return false;
  setsockopt(caller, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&small), sizeof small);
  return true;
}

TEST(SocketLineTest, SendToACallerWhoStopsReadingStallsAndGoesOnWhenTheCallerReads) {
  SOCKET door = INVALID_SOCKET, caller = INVALID_SOCKET;
  ASSERT_TRUE(ConnectPair(door, caller));
  std::unique_ptr<LineDriver> line = OpenSocketLine(static_cast<long long>(door), true);
  ASSERT_TRUE(line);

  // The caller reads nothing: a send comes back Stalled (the kit then
  // decides), never blocking for good.
  const std::string screen(4096, 'x');
  LineStatus status = LineStatus::Ok;
  size_t given = 0;
  for (int i = 0; i < 4096 && status == LineStatus::Ok; ++i) {
    std::string_view bytes = screen;
    status = line->Send(bytes);
    EXPECT_TRUE(bytes.empty());  // taken whole; the rest waits inside the line
    given += screen.size();
  }
  ASSERT_EQ(status, LineStatus::Stalled);

  // Once the caller reads, what waited goes out, nothing lost or doubled.
  std::string got;
  while (got.size() < given) {
    char buffer[65536];
    const int n = recv(caller, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0) << got.size() << " of " << given;
    got.append(buffer, static_cast<size_t>(n));
    if (status != LineStatus::Ok) {
      std::string_view none;
      status = line->Send(none);
      ASSERT_NE(status, LineStatus::Lost);
    }
  }
  EXPECT_EQ(status, LineStatus::Ok);
  EXPECT_EQ(got.size(), given);
  EXPECT_EQ(std::count(got.begin(), got.end(), 'x'), static_cast<long>(given));
  line->Release();
  closesocket(door);
  closesocket(caller);
}

}  // namespace

}  // namespace zorb
