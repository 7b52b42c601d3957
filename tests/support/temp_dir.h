#pragma once
// A scoped temporary directory for tests on the real disk.
#include <string>

namespace zorb {

struct TempDir {
  TempDir();   // creates a fresh directory under the system's temp directory
  ~TempDir();  // removes it with everything in it
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path;  // ends in "/"

  // Writes `bytes` to path + name (creating directories on the way); returns
  // the full path.
  std::string Write(const std::string& name, const std::string& bytes);
  // The bytes of path + name ("" when it is missing).
  std::string Read(const std::string& name) const;
  // True when path + name exists (any kind of entry, exact case).
  bool Exists(const std::string& name) const;
};

}  // namespace zorb
