// The socket line on Windows: the caller's TCP connection, a SOCKET handle
// the board left open across the start of the door (DOOR32.SYS comm type
// 2), spoken to in the telnet protocol. The kit waits on an event that
// WSAEventSelect sets for input and for the peer's close. Winsock is loaded
// only when a door opens a socket line: ZORB.EXE does not link ws2_32.dll,
// so no other run maps it (under wine that is a good part of a start).
#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h
#include <windows.h>

#include "doorkit/line_driver.h"
#include "doorkit/telnet_codec.h"

namespace zorb {

namespace {

constexpr int kChunk = 4096;

// The Winsock calls a socket line makes, from ws2_32.dll loaded at run time.
struct Winsock {
  decltype(&::WSAStartup) startup = nullptr;
  decltype(&::WSAGetLastError) lastError = nullptr;
  decltype(&::WSACreateEvent) createEvent = nullptr;
  decltype(&::WSACloseEvent) closeEvent = nullptr;
  decltype(&::WSAEventSelect) eventSelect = nullptr;
  decltype(&::WSAEnumNetworkEvents) enumNetworkEvents = nullptr;
  decltype(&::recv) recv = nullptr;
  decltype(&::send) send = nullptr;
  decltype(&::select) select = nullptr;
  decltype(&::getsockopt) getsockopt = nullptr;
  decltype(&::getpeername) getpeername = nullptr;
  decltype(&::ioctlsocket) ioctlsocket = nullptr;
};

template <typename Call>
bool Take(HMODULE dll, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  return call != nullptr;
}

// Winsock loaded and started, once per run; null when it cannot be.
const Winsock* Sockets() {
  static const Winsock* loaded = []() -> const Winsock* {
    static Winsock w;
    HMODULE dll = LoadLibraryW(L"ws2_32.dll");
    if (dll == nullptr) return nullptr;
    const bool found =
        Take(dll, "WSAStartup", w.startup) && Take(dll, "WSAGetLastError", w.lastError) &&
        Take(dll, "WSACreateEvent", w.createEvent) && Take(dll, "WSACloseEvent", w.closeEvent) &&
        Take(dll, "WSAEventSelect", w.eventSelect) &&
        Take(dll, "WSAEnumNetworkEvents", w.enumNetworkEvents) && Take(dll, "recv", w.recv) &&
        Take(dll, "send", w.send) && Take(dll, "select", w.select) &&
        Take(dll, "getsockopt", w.getsockopt) && Take(dll, "getpeername", w.getpeername) &&
        Take(dll, "ioctlsocket", w.ioctlsocket);
    WSADATA data;
    if (!found || w.startup(MAKEWORD(2, 2), &data) != 0) return nullptr;
    return &w;
  }();
  return loaded;
}

struct SocketLine final : LineDriver {
  const Winsock& ws;
  SOCKET s = INVALID_SOCKET;
  WSAEVENT event = WSA_INVALID_EVENT;
  bool lost = false;
  bool telnet = true;  // false: the board took the telnet off, bytes pass raw
  TelnetCodecPtr codec = NewTelnetCodec();
  std::string unsent;  // encoded bytes the socket has not taken yet

  explicit SocketLine(const Winsock& winsock) : ws(winsock) {}

  std::intptr_t WaitHandle() const override {
    return s == INVALID_SOCKET ? -1 : reinterpret_cast<std::intptr_t>(event);
  }

  bool ConnectionLost() override {
    if (s == INVALID_SOCKET || lost) return true;
    // A close or reset from the peer is news on the event; a peek tells it
    // without taking data.
    char byte;
    int n = ws.recv(s, &byte, 1, MSG_PEEK);
    if (n == 0) return lost = true;
    if (n < 0 && ws.lastError() != WSAEWOULDBLOCK) return lost = true;
    int error = 0;
    int size = sizeof error;
    if (ws.getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 ||
        error != 0) {
      return lost = true;
    }
    return false;
  }

  bool NeedsWatching() const override { return false; }

  LineStatus ReadAvailable(std::string& bytes) override {
    if (s == INVALID_SOCKET || lost) return LineStatus::Lost;
    // The event is reset first: what comes in from here on sets it again.
    WSANETWORKEVENTS news{};
    ws.enumNetworkEvents(s, event, &news);
    std::string replies;
    LineStatus status = LineStatus::Ok;
    for (;;) {
      char buffer[kChunk];
      int n = ws.recv(s, buffer, sizeof buffer, 0);
      if (n > 0) {
        const std::string_view got(buffer, static_cast<size_t>(n));
        if (telnet)
          TelnetReceive(*codec, got, bytes, replies);
        else
          bytes.append(got);
        if (n < kChunk) break;
        continue;
      }
      if (!(n < 0 && ws.lastError() == WSAEWOULDBLOCK)) {
        lost = true;  // the peer closed, a reset, an error
        status = LineStatus::Lost;
      }
      break;
    }
    if (!replies.empty() && status != LineStatus::Lost) {
      unsent += replies;
      if (SendUnsent() == LineStatus::Lost) status = LineStatus::Lost;
    }
    return status;
  }

  LineStatus Send(std::string_view& bytes) override {
    if (s == INVALID_SOCKET || lost) return LineStatus::Lost;
    unsent += telnet ? TelnetEncode(*codec, bytes) : std::string(bytes);
    bytes = {};  // taken whole: what the socket does not take yet waits in `unsent`
    return SendUnsent();
  }

  // Sends what waits, a second at most while the socket is full: then the
  // rest stays for the next call (Stalled).
  LineStatus SendUnsent() {
    size_t sent = 0;
    LineStatus status = LineStatus::Ok;
    while (sent < unsent.size()) {
      const size_t left = unsent.size() - sent;
      int chunk = left < kChunk ? static_cast<int>(left) : kChunk;
      int n = ws.send(s, unsent.data() + sent, chunk, 0);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && ws.lastError() == WSAEWOULDBLOCK) {
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(s, &writable);
        timeval second = {1, 0};
        if (ws.select(0, nullptr, &writable, nullptr, &second) == 0) {
          status = LineStatus::Stalled;
          break;
        }
        continue;
      }
      lost = true;
      status = LineStatus::Lost;
      break;
    }
    unsent.erase(0, sent);
    return status;
  }

  // Winsock sends what was written also after the door ends; there is no
  // queue to look at.
  void Drain(int) override {}

  // The socket is the board's and stays open. WSAEventSelect made it
  // non-blocking for every holder of it, so it goes back to blocking, the
  // mode a board hands over.
  void Release() override {
    if (s == INVALID_SOCKET) return;
    ws.eventSelect(s, nullptr, 0);
    u_long blocking = 0;
    ws.ioctlsocket(s, FIONBIO, &blocking);
    ws.closeEvent(event);
    event = WSA_INVALID_EVENT;
    s = INVALID_SOCKET;
  }

  bool IsLocalConsole() const override {
    HANDLE h = reinterpret_cast<HANDLE>(s);
    return s != INVALID_SOCKET &&
           (h == GetStdHandle(STD_INPUT_HANDLE) || h == GetStdHandle(STD_OUTPUT_HANDLE));
  }
};

bool IsConnectedStreamSocket(const Winsock& ws, SOCKET s) {
  int type = 0;
  int size = sizeof type;
  if (ws.getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) != 0 ||
      type != SOCK_STREAM) {
    return false;
  }
  sockaddr_storage peer;
  int peerSize = sizeof peer;
  return ws.getpeername(s, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
}

}  // namespace

std::unique_ptr<LineDriver> OpenSocketLine(long long handle, bool telnet) {
  const Winsock* ws = Sockets();
  if (ws == nullptr || handle <= 0) return nullptr;
  SOCKET s = static_cast<SOCKET>(handle);
  // A number a SOCKET cannot hold (beyond 32 bits on 32-bit Windows) names
  // no socket, rather than a cut-down one.
  if (static_cast<long long>(s) != handle) return nullptr;
  if (!IsConnectedStreamSocket(*ws, s)) return nullptr;
  auto line = std::make_unique<SocketLine>(*ws);
  line->s = s;
  line->telnet = telnet;
  line->event = ws->createEvent();
  if (line->event == WSA_INVALID_EVENT ||
      ws->eventSelect(s, line->event, FD_READ | FD_CLOSE) != 0) {
    return nullptr;
  }
  return line;
}

}  // namespace zorb
