#include "platform/file_lock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/dos_files.h"
#include "platform/dos_files_host.h"
#include "platform/wide_text-win32.h"

namespace zorb {

LockAttempt TryTakeFileLock(const std::string& path, FileLock& lock) {
  HostCheckReplaceable(path, __builtin_return_address(0));
  const std::string resolved = ResolvePath(path);
  const std::wstring wide = WidePath(resolved);
  // Opened without sharing, the file is this process's alone until the
  // handle closes, which the system does at the latest when the process
  // ends; the file goes with the handle.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) return LockAttempt::kHeld;
    // Denied is also the answer for a file whose holder is just letting go
    // of it (a read-only file or a directory failed above).
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (err == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0) {
      return LockAttempt::kHeld;
    }
    return LockAttempt::kUnavailable;
  }
  const std::string id = std::to_string(GetCurrentProcessId()) + "\r\n";
  DWORD written = 0;
  SetEndOfFile(handle);
  WriteFile(handle, id.data(), static_cast<DWORD>(id.size()), &written, nullptr);
  lock = {resolved, reinterpret_cast<long long>(handle)};
  return LockAttempt::kTaken;
}

// A link that leads to a plain file is opened as that file here.
bool IsRefusedLockLink(const std::string&) { return false; }

void ReleaseFileLock(FileLock& lock) {
  if (lock.handle < 0) return;
  CloseHandle(reinterpret_cast<HANDLE>(lock.handle));
  lock = {};
}

}  // namespace zorb
