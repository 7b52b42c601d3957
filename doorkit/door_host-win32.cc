#include <windows.h>

#include "doorkit/door_host.h"

std::string MultitaskerLine() {
  // Windows gives no version without a manifest; the name is what counts.
  return "Multitasker found: Windows";
}

bool LocalScreenIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}
