#include "platform/local_notice.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zorb {

namespace {

// True when the standard handle `which` is the process's console itself.
bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Standard input or output on the console may be the caller's connection;
// a console apart from both is the sysop's. INVALID_HANDLE_VALUE for none.
HANDLE OpenConsoleApart() {
  if (IsConsole(STD_INPUT_HANDLE) || IsConsole(STD_OUTPUT_HANDLE)) return INVALID_HANDLE_VALUE;
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool LocalNoticeHasTerminal() {
  HANDLE console = OpenConsoleApart();
  if (console == INVALID_HANDLE_VALUE) return false;
  CloseHandle(console);
  return true;
}

void LocalNotice(std::string_view bytes) {
  HANDLE console = OpenConsoleApart();
  if (console == INVALID_HANDLE_VALUE) return;  // no console apart
  DWORD written = 0;
  WriteFile(console, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(console);
}

void StandardErrorNotice(std::string_view bytes) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  // A console counts only when neither standard input nor output is on it.
  DWORD mode = 0;
  const bool apartConsole = GetConsoleMode(err, &mode) != 0 && !IsConsole(STD_INPUT_HANDLE) &&
                            !IsConsole(STD_OUTPUT_HANDLE);
  if (GetFileType(err) != FILE_TYPE_DISK && !apartConsole) return;
  DWORD written = 0;
  WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace zorb
