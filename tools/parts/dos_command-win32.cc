#include "tools/parts/dos_command.h"

#include <windows.h>

#include "platform/wide_text-win32.h"

namespace zorb {

int RunDosCommand(const std::string& command) {
  // cmd takes everything after /c as the command, quotes and all; the
  // standard handles pass on to it, so the module talks on the same line.
  std::wstring line = L"cmd /c " + WidePath(command);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Like DOS, the break key belongs to the command while it runs.
  SetConsoleCtrlHandler(nullptr, TRUE);
  BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
  DWORD code = static_cast<DWORD>(-1);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    if (!GetExitCodeProcess(process.hProcess, &code)) code = 255;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  SetConsoleCtrlHandler(nullptr, FALSE);
  return started ? static_cast<int>(code & 255) : -1;
}

}  // namespace zorb
