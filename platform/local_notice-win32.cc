#include "platform/local_notice.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/cp437.h"
#include "platform/wide_text-win32.h"

namespace {

// True when the standard handle is this process's console.
bool IsConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

// The console is the sysop's screen; when standard input or output is that
// console, either may be the caller's connection, and nothing is written.
void LocalNotice(std::string_view bytes) {
  if (IsConsole(STD_INPUT_HANDLE) || IsConsole(STD_OUTPUT_HANDLE)) return;
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;  // no console
  std::wstring text = WidePath(Cp437ToUtf8(bytes));
  DWORD written = 0;
  WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(console);
}
