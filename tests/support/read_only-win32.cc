#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/wide_text-win32.h"
#include "tests/support/read_only.h"

bool MakeReadOnly(const std::string& path) {
  return SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}
