/*
 * Changes a file's Windows attributes through the wide-character API.
 */
#include "tests/support/read_only.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/wide_text-win32.h"

namespace zorb {

bool MakeReadOnly(const std::string& path) {
  return SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

bool MakeHidden(const std::string& path) {
  // The present attributes are read first and kept, so a file already read-only stays so when
  // hidden.
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesW(WidePath(path).c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace zorb
