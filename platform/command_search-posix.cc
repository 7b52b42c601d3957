#include "platform/command_search.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "dos/upper_case.h"
#include "platform/dos_files.h"

namespace zorb {

std::vector<std::string> CommandSearchPath() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return dirs;
  std::stringstream list(path);
  std::string dir;
  while (std::getline(list, dir, ':')) {
    // Skipped before back() is called, which needs at least one character.
    if (dir.empty()) continue;
    if (dir.back() != '/') dir += '/';
    dirs.push_back(dir);
  }
  return dirs;
}

// A program here is most often a file without an extension: the name as
// written comes first, as the batch interpreter runs it.
std::vector<std::string> ProgramExtensions() { return {"", ".COM", ".EXE", ".BAT"}; }

bool IsBatchExtension(const std::string& extension) { return UpperCase(extension) == ".BAT"; }

bool NamesPath(const std::string& word) { return word.find('/') != std::string::npos; }

std::string PathFrom(const std::string& dir, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return dir + path;
}

bool IsRunnableProgram(const std::string& path) {
  return access(ResolvePath(path).c_str(), X_OK) == 0;
}

}  // namespace zorb
