/*
 * Tells what stands at a path in two steps: the attributes found by name settle whether there is
 * an entry, then a handle to it gives the type. Without a handle the attributes alone decide.
 */
#include "platform/file_kind.h"

#include "platform/dos_files.h"
// (dos_files.h first: windows.h makes DeleteFile a macro.)

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/wide_text-win32.h"

namespace zorb {

FileKind KindOfFile(const std::string& path) {
  if (path.empty()) return FileKind::kNone;
  const std::wstring wide = WidePath(ResolvePath(path));
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::kNone;
  // Opened without access to its data, sharing everything, only to ask
  // what it is; a link is followed.
  HANDLE handle =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // The entry exists but did not open. A reparse point then counts as a broken link, whatever the
  // error was.
  if (handle == INVALID_HANDLE_VALUE) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileKind::kBrokenLink;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::kDirectory : FileKind::kPlain;
  }
  const DWORD type = GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION info;
  // The handle's attributes are those of a link's target. If the query fails, the attributes found
  // by name still reveal a directory below.
  const bool directory = GetFileInformationByHandle(handle, &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(handle);
  if (type == FILE_TYPE_PIPE) return FileKind::kFifo;
  if (type == FILE_TYPE_CHAR) return FileKind::kDevice;
  if (directory || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileKind::kDirectory;
  return FileKind::kPlain;
}

}  // namespace zorb
