// The serial line on Windows: a COM port (\\.\COMn) opened for overlapped
// I/O. The kit waits on a pending WaitCommEvent for a received byte or a
// change of the carrier; reads take what the port holds and never block.
#include <windows.h>

#include "doorkit/line_driver.h"
#include "platform/failure_and_halt.h"
#include "platform/host_error-win32.h"
#include "platform/wide_text-win32.h"

namespace zorb {

namespace {

DWORD NearestRate(long speed) {
  static const DWORD kRates[] = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};
  DWORD best = 38400;
  long bestGap = -1;
  for (DWORD rate : kRates) {
    long gap = static_cast<long>(rate) > speed ? static_cast<long>(rate) - speed
                                               : speed - static_cast<long>(rate);
    if (bestGap < 0 || gap < bestGap) {
      bestGap = gap;
      best = rate;
    }
  }
  return best;
}

// Waits for an overlapped operation that has been started; false when it failed.
bool Finish(HANDLE h, OVERLAPPED& o, BOOL started, DWORD& n) {
  if (!started && GetLastError() != ERROR_IO_PENDING) return false;
  return GetOverlappedResult(h, &o, &n, TRUE) != 0;
}

struct SerialLine final : LineDriver {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool xfossil = false;
  bool settingsChanged = false;
  bool modemLines = false;
  bool lost = false;
  DCB saved{};
  COMMTIMEOUTS savedTimeouts{};
  // The pending wait for a comm event, and its event handle.
  mutable OVERLAPPED waitIo{};
  mutable DWORD eventMask = 0;
  mutable bool waiting = false;

  std::intptr_t WaitHandle() const override {
    if (h == INVALID_HANDLE_VALUE) return -1;
    if (!waiting) {
      ResetEvent(waitIo.hEvent);
      if (WaitCommEvent(h, &eventMask, &waitIo) || GetLastError() == ERROR_IO_PENDING) {
        waiting = true;
      } else {
        SetEvent(waitIo.hEvent);  // the port failed: let the kit look at once
      }
    }
    return reinterpret_cast<std::intptr_t>(waitIo.hEvent);
  }
  // Collects a comm event that has come in; a wait that is still pending
  // stays as it is.
  void Collect() {
    if (!waiting) return;
    DWORD n = 0;
    if (GetOverlappedResult(h, &waitIo, &n, FALSE)) {
      waiting = false;
    } else if (GetLastError() != ERROR_IO_INCOMPLETE) {
      waiting = false;
      lost = true;
    }
  }
  bool CarrierLost() {
    DWORD status = 0;
    return modemLines && GetCommModemStatus(h, &status) && !(status & MS_RLSD_ON);
  }
  bool ConnectionLost() override {
    if (h == INVALID_HANDLE_VALUE || lost) return true;
    Collect();
    DWORD errors = 0;
    COMSTAT stat{};
    if (!ClearCommError(h, &errors, &stat)) lost = true;
    return lost || CarrierLost();
  }
  bool NeedsWatching() const override { return modemLines; }
  LineStatus ReadAvailable(std::string& bytes) override {
    if (h == INVALID_HANDLE_VALUE || lost) return LineStatus::Lost;
    Collect();
    for (;;) {
      char buffer[512];
      OVERLAPPED io{};
      io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      DWORD n = 0;
      bool ok = Finish(h, io, ReadFile(h, buffer, sizeof buffer, &n, &io), n);
      CloseHandle(io.hEvent);
      if (!ok) {
        lost = true;
        return LineStatus::Lost;
      }
      bytes.append(buffer, n);
      if (n < sizeof buffer) return CarrierLost() ? LineStatus::Lost : LineStatus::Ok;
    }
  }
  LineStatus Send(std::string_view& bytes) override {
    if (h == INVALID_HANDLE_VALUE || lost) return LineStatus::Lost;
    while (!bytes.empty()) {
      OVERLAPPED io{};
      io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      DWORD n = 0;
      DWORD chunk = bytes.size() < 512 ? static_cast<DWORD>(bytes.size()) : 512;
      const BOOL started = WriteFile(h, bytes.data(), chunk, &n, &io);
      bool stalled = false;
      bool ok = true;
      if (!started && GetLastError() == ERROR_IO_PENDING &&
          WaitForSingleObject(io.hEvent, 1000) == WAIT_TIMEOUT) {
        // The port took nothing for a second: what went out counts, the
        // rest is the kit's to send again or give up.
        CancelIoEx(h, &io);
        stalled = true;
        ok =
            GetOverlappedResult(h, &io, &n, TRUE) != 0 || GetLastError() == ERROR_OPERATION_ABORTED;
      } else {
        ok = Finish(h, io, started, n);
      }
      CloseHandle(io.hEvent);
      if (!ok || CarrierLost()) {
        lost = true;
        return LineStatus::Lost;
      }
      bytes.remove_prefix(n);
      if (stalled) return LineStatus::Stalled;
    }
    return LineStatus::Ok;
  }
  void Drain(int ms) override {
    if (h == INVALID_HANDLE_VALUE) return;
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(ms);
    for (;;) {
      DWORD errors = 0;
      COMSTAT stat{};
      if (!ClearCommError(h, &errors, &stat) || stat.cbOutQue == 0) return;
      if (GetTickCount64() >= deadline) return;
      Sleep(10);
    }
  }
  void Release() override {
    if (h == INVALID_HANDLE_VALUE) return;
    if (!xfossil) {
      // The pending wait ends when the mask changes; then the port goes back.
      SetCommMask(h, 0);
      if (waiting) {
        DWORD n = 0;
        GetOverlappedResult(h, &waitIo, &n, TRUE);
        waiting = false;
      }
      if (settingsChanged) {
        SetCommState(h, &saved);
        SetCommTimeouts(h, &savedTimeouts);
      }
      CloseHandle(h);
    }
    h = INVALID_HANDLE_VALUE;
  }
  bool IsLocalConsole() const override { return false; }
  ~SerialLine() override {
    if (waitIo.hEvent != nullptr && !waiting) CloseHandle(waitIo.hEvent);
  }
};

}  // namespace

std::string ComPortDevice(int port) { return "\\\\.\\COM" + std::to_string(port); }

std::unique_ptr<LineDriver> OpenSerialLine(const LineRequest& request, bool& answered) {
  HANDLE h = CreateFileW(WidePath(request.device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) RaiseFailure(FailureCodeFromWindowsError(GetLastError(), false));
  auto line = std::make_unique<SerialLine>();
  line->h = h;
  line->xfossil = request.xfossil;
  line->waitIo.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  bool isPort = GetCommState(h, &dcb) != 0;
  if (isPort) {
    line->saved = dcb;
    GetCommTimeouts(h, &line->savedTimeouts);
    if (request.xfossil) {
      PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);  // set up by the BBS: only its buffers purged
    } else if (!request.fossil) {
      // 8 bits, no parity, one stop bit, binary, no software flow control.
      if (request.speed > 0) dcb.BaudRate = NearestRate(request.speed);
      dcb.ByteSize = 8;
      dcb.Parity = NOPARITY;
      dcb.StopBits = ONESTOPBIT;
      dcb.fBinary = TRUE;
      dcb.fParity = FALSE;
      dcb.fOutX = FALSE;
      dcb.fInX = FALSE;
      dcb.fNull = FALSE;
      dcb.fDtrControl = DTR_CONTROL_ENABLE;
      if (SetCommState(h, &dcb)) line->settingsChanged = true;
    }
    // Reads return at once with what the port holds; the wait is the comm event's.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    SetCommTimeouts(h, &timeouts);
    line->settingsChanged = line->settingsChanged || !request.fossil;
    SetCommMask(h, EV_RXCHAR | EV_RLSD | EV_ERR | EV_BREAK);
    DWORD status = 0;
    line->modemLines = GetCommModemStatus(h, &status) != 0;
  }
  answered = isPort || !request.fossil;
  return line;
}

}  // namespace zorb
