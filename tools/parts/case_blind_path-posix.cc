#include "tools/parts/case_blind_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_files.h"

namespace zorb {

std::string FindCaseBlind(const std::string& path) {
  if (path.empty()) return "";
  // ZORB's own resolution, so that the stand-ins find a name as ZORB does:
  // it keeps the components it cannot match, which are then missing here.
  const std::string stored = ResolvePath(path);
  struct stat st;
  return lstat(stored.c_str(), &st) == 0 ? stored : "";
}

bool FindFile(const std::string& path, std::string* found) {
  std::string stored = FindCaseBlind(path);
  struct stat st;
  if (stored.empty() || stat(stored.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (found != nullptr) *found = stored;
  return true;
}

bool FindDirectory(const std::string& path, std::string* found) {
  std::string stored = FindCaseBlind(path);
  struct stat st;
  if (stored.empty() || stat(stored.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (found != nullptr) *found = stored;
  return true;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool EnterDirectory(const std::string& dir) { return chdir(dir.c_str()) == 0; }

}  // namespace zorb
