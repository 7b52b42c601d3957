#include "platform/local_terminal.h"

#include "platform/local_terminal_host.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "dos/cp437.h"
#include "platform/clock.h"
#include "platform/console_cells-win32.h"
#include "platform/failure_and_halt.h"
#include "platform/fatal_signals-win32.h"
#include "platform/host_error-win32.h"
#include "platform/signals.h"
#include "platform/wide_text-win32.h"
#include "terminal/console_attribute.h"
#include "terminal/console_key_event.h"
#include "terminal/console_vt.h"

namespace zorb {

namespace {

// Bytes of a keyboard that is not a console (a pipe, as under wine in
// tests), read by a thread of their own so that a wait can have a deadline:
// an anonymous pipe cannot be waited for.
struct PipeReader {
  std::mutex lock;
  std::deque<char> bytes;
  bool ended = false;
  HANDLE ready = nullptr;  // manual reset: set while bytes or the end wait
};

// The console's one owner: the keyboard's mode found at start, the screen
// and whether it takes VT sequences (the keys decoded are LocalKeys()).
struct Terminal {
  bool opened = false;
  HANDLE in = INVALID_HANDLE_VALUE;
  bool isConsole = false;     // the keyboard is a console
  bool outIsConsole = false;  // the screen is a console
  bool vt = false;            // the screen takes VT sequences
  DWORD inMode = 0;
  bool raw = false;
  PipeReader* pipe = nullptr;
  ConsoleCells* screen = nullptr;  // the process's console unless a test gave one
  ConsoleVtState drawn;            // VT sequences drawn for a screen without them
};

Terminal gTerm;

void EnsureOpen() {
  if (!gTerm.opened) LocalTerminalOpen();
}

// The signals' wake event, or nullptr.
HANDLE WakeEvent() {
  const std::intptr_t wake = SignalsWaitHandle();
  return wake == -1 ? nullptr : reinterpret_cast<HANDLE>(wake);
}

// Keys one at a time without echo; Ctrl-C comes as key 3 (the break key),
// Ctrl-Break still as a control event.
void SetRaw(bool raw) {
  if (!gTerm.isConsole || gTerm.raw == raw) return;
  DWORD mode = gTerm.inMode;
  if (raw) {
    mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                                ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT);
  } else {
    mode |= ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  }
  SetConsoleMode(gTerm.in, mode);
  gTerm.raw = raw;
}

// Waits for `handle` or a signal until `deadline` (MonotonicMs; waitMs < 0:
// no limit). False when the time ran out before the wait began.
bool WaitOrWake(HANDLE handle, int waitMs, long long deadline) {
  DWORD left = INFINITE;
  if (waitMs >= 0) {
    long long rest = deadline - MonotonicMs();
    if (rest <= 0) return false;
    left = static_cast<DWORD>(rest);
  }
  HANDLE handles[2] = {handle, WakeEvent()};
  WaitForMultipleObjects(handles[1] != nullptr ? 2 : 1, handles, FALSE, left);
  return true;
}

void ReadPipe(PipeReader* pipe, HANDLE in) {
  for (;;) {
    char buffer[256];
    DWORD n = 0;
    BOOL ok = ReadFile(in, buffer, sizeof buffer, &n, nullptr);
    std::lock_guard<std::mutex> hold(pipe->lock);
    if (!ok || n == 0) {
      pipe->ended = true;
      SetEvent(pipe->ready);
      return;
    }
    pipe->bytes.insert(pipe->bytes.end(), buffer, buffer + n);
    SetEvent(pipe->ready);
  }
}

PipeReader& Pipe() {
  if (gTerm.pipe == nullptr) {
    gTerm.pipe = new PipeReader;  // lives as long as its thread, to the end
    gTerm.pipe->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread(ReadPipe, gTerm.pipe, gTerm.in).detach();
  }
  return *gTerm.pipe;
}

// One byte of the piped keyboard, or -1 at its end; waits at most `ms` (-1:
// no limit), -2 when the time ran out.
int PipeByte(int ms) {
  PipeReader& pipe = Pipe();
  long long deadline = ms < 0 ? 0 : MonotonicMs() + ms;
  for (;;) {
    CheckSignals();
    {
      std::lock_guard<std::mutex> hold(pipe.lock);
      if (!pipe.bytes.empty()) {
        int byte = static_cast<unsigned char>(pipe.bytes.front());
        pipe.bytes.pop_front();
        if (pipe.bytes.empty() && !pipe.ended) ResetEvent(pipe.ready);
        return byte;
      }
      if (pipe.ended) return -1;
    }
    if (!WaitOrWake(pipe.ready, ms, deadline)) return -2;
  }
}

// Decodes the console's waiting input events into keys without blocking.
void TakeConsoleEvents() {
  for (;;) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(gTerm.in, &waiting) || waiting == 0) return;
    INPUT_RECORD records[64];
    DWORD n = 0;
    if (!ReadConsoleInputW(gTerm.in, records, 64, &n) || n == 0) return;
    std::vector<int> keys;
    for (DWORD i = 0; i < n; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      ConsoleKeyEvent event;
      event.keyDown = key.bKeyDown != 0;
      event.virtualKey = key.wVirtualKeyCode;
      event.character = key.uChar.UnicodeChar;
      event.repeat = key.wRepeatCount;
      TranslateConsoleKey(event, keys);
    }
    LocalKeys().insert(LocalKeys().end(), keys.begin(), keys.end());
  }
}

}  // namespace

void HostFillKeys(int waitMs) {
  std::deque<int>& keys = LocalKeys();
  if (!keys.empty()) return;
  if (!gTerm.isConsole) {
    int byte = PipeByte(waitMs);
    if (byte == -1) BreakKey();  // the end of the keyboard's input
    if (byte >= 0) keys.push_back(byte);
    return;
  }
  SetRaw(true);
  long long deadline = waitMs < 0 ? 0 : MonotonicMs() + waitMs;
  for (;;) {
    CheckSignals();
    TakeConsoleEvents();
    if (!keys.empty() || !WaitOrWake(gTerm.in, waitMs, deadline)) return;
  }
}

// Console input events decode to whole keys: nothing is left under way.
bool HostKeyUnderWay() { return false; }

namespace {

// The standard output handle is asked for at every write, as a POSIX
// program writes to descriptor 1: whoever redirects it (a test capturing the
// output) is followed.
void WriteBytes(std::string_view bytes, bool raising) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      if (raising) RaiseFailure(FailureCodeFromWindowsError(GetLastError(), true));
      return;
    }
    bytes.remove_prefix(written);
  }
}

// The console's write failed: a failure when `raising`.
void ScreenWritten(unsigned long error, bool raising) {
  if (error != 0 && raising) RaiseFailure(FailureCodeFromWindowsError(error, true));
}

}  // namespace

void LocalTerminalUseConsole(ConsoleCells* console) { gTerm.screen = console; }

// Bytes the caller built (escape sequences among them) as they are; a
// console without VT sequences has them drawn through its API.
void HostWriteOut(std::string_view bytes, bool raising) {
  EnsureOpen();
  if (!gTerm.outIsConsole) {
    WriteBytes(bytes, raising);
  } else if (gTerm.vt) {
    ScreenWritten(gTerm.screen->WriteText(bytes), raising);
  } else {
    ScreenWritten(ConsoleVtWrite(gTerm.drawn, *gTerm.screen, bytes), raising);
  }
}

void HostWriteShown(std::string_view bytes) {
  if (!gTerm.outIsConsole) {
    WriteBytes(bytes, true);
    return;
  }
  std::string shown = Cp437ToUtf8Shown(bytes);  // code page 437's glyphs
  // Without VT sequences the text still keeps to the door screen's window.
  ScreenWritten(
      gTerm.vt ? gTerm.screen->WriteText(shown) : ConsoleVtWrite(gTerm.drawn, *gTerm.screen, shown),
      true);
}

// A console without VT sequences takes the colour as its attribute.
bool HostColorByAttribute(int pcColor) {
  EnsureOpen();
  if (!gTerm.outIsConsole || gTerm.vt) return false;
  gTerm.screen->SetAttribute(ConsoleAttribute(pcColor, gTerm.screen->View().attribute));
  return true;
}

bool HostClearByAttribute() {
  EnsureOpen();
  if (!gTerm.outIsConsole || gTerm.vt) return false;
  gTerm.screen->Clear(gTerm.screen->View().attribute);
  return true;
}

namespace {

// A crash ends the program without its exit steps; the console's modes are
// still put back before the crash takes its course.
LPTOP_LEVEL_EXCEPTION_FILTER gFormerFilter = nullptr;

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  // The local door screen is put back while the console still draws as ZORB
  // drew (VT mode, or the console API for one without), not written raw
  // after its modes are back.
  if (gTerm.outIsConsole) {
    std::string_view restore = FatalSignalsTakeScreenRestore();
    if (!restore.empty()) HostWriteOut(restore, false);
  }
  LocalTerminalRestore();
  // The filter installed before (the local door screen's) runs too.
  return gFormerFilter != nullptr ? gFormerFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void LocalTerminalOpen() {
  if (gTerm.opened) return;
  gTerm.opened = true;
  SignalsInstall();
  gTerm.in = GetStdHandle(STD_INPUT_HANDLE);
  gTerm.isConsole = GetConsoleMode(gTerm.in, &gTerm.inMode) != 0;
  if (gTerm.screen == nullptr) gTerm.screen = &ProcessConsole();
  gTerm.outIsConsole = gTerm.screen->Open();
  if (gTerm.outIsConsole) gTerm.vt = gTerm.screen->TakeVt();
  if (gTerm.isConsole || gTerm.outIsConsole) gFormerFilter = SetUnhandledExceptionFilter(OnCrash);
}

void LocalTerminalRestore() {
  if (gTerm.isConsole) {
    SetConsoleMode(gTerm.in, gTerm.inMode);
    gTerm.raw = false;
  }
  if (gTerm.outIsConsole) gTerm.screen->Close();
}

std::string HostReadLineRest(const std::string& typedAhead) {
  std::string line = typedAhead;
  if (!gTerm.isConsole) {
    for (;;) {
      int byte = PipeByte(-1);
      if (byte < 0) {
        if (line.empty()) BreakKey();
        break;
      }
      if (byte == '\n') break;
      line += static_cast<char>(byte);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  SetRaw(false);
  std::wstring typed;
  for (;;) {
    CheckSignals();
    wchar_t buffer[256];
    DWORD n = 0;
    if (!ReadConsoleW(gTerm.in, buffer, 256, &n, nullptr) || n == 0) {
      CheckSignals();  // Ctrl-C cut the read short
      if (typed.empty() && line.empty()) BreakKey();
      break;
    }
    typed.append(buffer, n);
    if (typed.back() == L'\n') {
      typed.pop_back();
      if (!typed.empty() && typed.back() == L'\r') typed.pop_back();
      break;
    }
  }
  return line + Utf8ToCp437(Utf8FromWide(typed));
}

// The Windows build draws its door screen on the console of its standard
// handles only; a console apart from them is not taken for it.
bool LocalScreenToTerminalApart() { return false; }

bool LocalIsTerminal() {
  EnsureOpen();
  return gTerm.isConsole;
}

bool StandardOutputIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::intptr_t LocalInputWaitHandle() {
  EnsureOpen();
  return gTerm.isConsole ? reinterpret_cast<std::intptr_t>(gTerm.in) : -1;
}

void HostSleep(long long ms) { Sleep(static_cast<DWORD>(ms)); }

}  // namespace zorb
