#include "app/dos_helpers.h"

#include "platform/dos_files.h"

bool FileExists(const std::string& path) { return HostFileExists(path); }

// The directory part of the program's own path; a renamed or linked
// executable still finds the zorb.cfg beside it.
const std::string& HomeDir() {
  static const std::string home = [] {
    std::string path = ProgramPath();
    const char separator = DirectorySeparator();
    size_t slash = path.rfind(separator);
    return slash == std::string::npos ? std::string(".") + separator : path.substr(0, slash + 1);
  }();
  return home;
}
