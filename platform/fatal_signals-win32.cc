#include "platform/fatal_signals.h"

#include "platform/fatal_signals-win32.h"

#define WIN32_LEAN_AND_MEAN
#include <signal.h>
#include <windows.h>

#include <cstring>

namespace zorb {

namespace {

// Windows has no file-size signal (a write past a quota simply fails) and
// its console keeps no settings by descriptor: the local terminal puts its
// console modes back itself at a crash (local_terminal-win32.cc), and on a
// console it takes the local door screen's bytes too, to draw them before
// the modes go back (FatalSignalsTakeScreenRestore). What is left here is
// the local door screen at an abort, or at a crash when it is no console.
char gScreen[256];
volatile LONG gScreenLength = 0;
LPTOP_LEVEL_EXCEPTION_FILTER gFormerFilter = nullptr;
bool gInstalled = false;

void WriteScreenRestore() {
  const LONG length = gScreenLength;
  if (length <= 0) return;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), gScreen, static_cast<DWORD>(length), &written,
            nullptr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  WriteScreenRestore();
  return gFormerFilter != nullptr ? gFormerFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int signo) {
  WriteScreenRestore();
  signal(signo, SIG_DFL);
  raise(signo);
}

}  // namespace

void FatalSignalsInstall() {
  if (gInstalled) return;
  gInstalled = true;
  gFormerFilter = SetUnhandledExceptionFilter(OnCrash);
  signal(SIGABRT, OnAbort);
}

int FatalSignalsKeepTerminal(int) { return -1; }

void FatalSignalsForget(int) {}

void FatalSignalsSetScreenRestore(std::string_view bytes) {
  gScreenLength = 0;
  const size_t length = bytes.size() < sizeof gScreen ? bytes.size() : sizeof gScreen - 1;
  std::memcpy(gScreen, bytes.data(), length);
  gScreenLength = static_cast<LONG>(length);
}

std::string_view FatalSignalsTakeScreenRestore() {
  const LONG length = gScreenLength;
  gScreenLength = 0;
  return std::string_view(gScreen, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace zorb
