/*
 * Looks paths up through GetFileAttributesW and leaves the matching of case to Windows, so a found
 * path comes back as the caller spelled it, not as stored.
 */
#include "tools/parts/case_blind_path.h"

#include <windows.h>

#include "platform/wide_text-win32.h"

namespace zorb {

namespace {

// An empty path counts as missing without asking the system.
DWORD Attributes(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WidePath(path).c_str());
}

}  // namespace

std::string FindCaseBlind(const std::string& path) {
  return Attributes(path) == INVALID_FILE_ATTRIBUTES ? "" : path;
}

bool FindFile(const std::string& path, std::string* found) {
  DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  if (found != nullptr) *found = path;
  return true;
}

bool FindDirectory(const std::string& path, std::string* found) {
  DWORD attributes = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
  // missing path would pass as a directory.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  if (found != nullptr) *found = path;
  return true;
}

std::string DirectoryOf(const std::string& path) {
  // The last separator of either kind counts: "a\b/c" gives "a\b/".
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool EnterDirectory(const std::string& dir) {
  return SetCurrentDirectoryW(WidePath(dir).c_str()) != 0;
}

}  // namespace zorb
