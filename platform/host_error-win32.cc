/*
 * Maps a Windows error in three steps whose order matters: named cases, then the device range,
 * then the numbers kept as they are. Sharing violation (32) would otherwise stay 32, and the
 * device errors, also below 100, would never reach 150 and up: ERROR_CRC, 23, gives 150 + 4 = 154.
 */
#include "platform/host_error-win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zorb {

int FailureCodeFromWindowsError(unsigned long error, bool writing) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ALREADY_EXISTS:
      return 5;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return 203;
    case ERROR_HANDLE_EOF:
      return 100;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return 101;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return 3;
    case ERROR_IO_DEVICE:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return writing ? 101 : 100;
    default:
      break;
  }
  // DOS's critical device errors, write-protect (19) to general failure (31).
  if (error >= ERROR_WRITE_PROTECT && error <= ERROR_GEN_FAILURE)
    return 150 + static_cast<int>(error - ERROR_WRITE_PROTECT);
  // Zero fails this test and ends as 162.
  if (error >= 1 && error <= 99) return static_cast<int>(error);
  return 162;
}

}  // namespace zorb
