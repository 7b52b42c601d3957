#include "doorkit/door_host.h"

#include <windows.h>

namespace zorb {

std::string MultitaskerLine() {
  // Windows gives no version without a manifest; the name is what counts.
  return "Multitasker found: Windows";
}

bool Door32IsStandardIo(int, long long) { return false; }

bool StandardInputIsNoLine() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return true;
  return GetFileType(in) == FILE_TYPE_DISK;
}

}  // namespace zorb
