/*
 * Runs one table of Windows errors through the mapping, with rows for the named cases, the device
 * range, the numbers kept and the fallback.
 */
#include "platform/host_error-win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace zorb {

namespace {

// Write-protect and general failure are the two ends of the device range, 150 and 162.
// ERROR_IO_DEVICE stands twice, since its code depends on the writing flag. The last two rows, 995
// and 0, lie on either side of the 1 to 99 kept as they are.
TEST(HostErrorTest, FailureCodeFromWindowsErrorKeepsDosNumbers) {
  struct Case {
    DWORD error;
    bool writing;
    int code;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, false, 2},
      {ERROR_PATH_NOT_FOUND, false, 3},
      {ERROR_TOO_MANY_OPEN_FILES, false, 4},
      {ERROR_ACCESS_DENIED, true, 5},
      {ERROR_INVALID_HANDLE, false, 6},
      {ERROR_INVALID_ACCESS, false, 12},
      {ERROR_INVALID_DRIVE, false, 15},
      {ERROR_CURRENT_DIRECTORY, true, 16},
      {ERROR_NOT_SAME_DEVICE, true, 17},
      {ERROR_SHARING_VIOLATION, true, 5},
      {ERROR_LOCK_VIOLATION, false, 5},
      {ERROR_ALREADY_EXISTS, true, 5},
      {ERROR_WRITE_PROTECT, true, 150},
      {ERROR_NOT_READY, false, 152},
      {ERROR_CRC, false, 154},
      {ERROR_WRITE_FAULT, true, 160},
      {ERROR_READ_FAULT, false, 161},
      {ERROR_GEN_FAILURE, false, 162},
      {ERROR_DISK_FULL, true, 101},
      {ERROR_HANDLE_DISK_FULL, true, 101},
      {ERROR_HANDLE_EOF, false, 100},
      {ERROR_IO_DEVICE, false, 100},
      {ERROR_IO_DEVICE, true, 101},
      {ERROR_BROKEN_PIPE, true, 101},
      {ERROR_INVALID_NAME, false, 3},
      {ERROR_DIRECTORY, false, 3},
      {ERROR_FILENAME_EXCED_RANGE, true, 3},
      {ERROR_NOT_ENOUGH_MEMORY, false, 203},
      {ERROR_OUTOFMEMORY, true, 203},
      {ERROR_BAD_NETPATH, false, 53},
      {ERROR_OPERATION_ABORTED, false, 162},
      {0, false, 162},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the printed error number tells which
  // row failed.
  for (const Case& c : cases)
    EXPECT_EQ(FailureCodeFromWindowsError(c.error, c.writing), c.code) << c.error;
}

}  // namespace

}  // namespace zorb
