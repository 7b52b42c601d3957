#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/upper_case.h"
#include "tools/parts/case_blind_path.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The stored name in `dir` that equals `name` case-blind, or "".
std::string MatchInDirectory(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return "";
  std::vector<std::string> matches;
  std::string wanted = UpperCase(name);
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (UpperCase(entry) == wanted) matches.push_back(entry);
  }
  closedir(d);
  if (matches.empty()) return "";
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string FindCaseBlind(const std::string& path) {
  if (path.empty()) return "";
  std::string found = path.front() == '/' ? "/" : "";
  size_t i = found.size();
  while (i < path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    std::string candidate = found + part;
    if (part != "." && part != ".." && !Exists(candidate)) {
      std::string stored = MatchInDirectory(found, part);
      if (stored.empty()) return "";
      candidate = found + stored;
    }
    found = candidate;
    if (end < path.size()) found += '/';
  }
  return found;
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

std::string OwnDirectory() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  return DirectoryOf(std::string(buffer, static_cast<size_t>(n)));
}
