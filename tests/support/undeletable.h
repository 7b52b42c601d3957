#pragma once
// A file that ZORB, run by the tests, can neither delete nor change (POSIX
// hosts): for the tests of what ZORB says when a file it must remove stays.
#include <string>

namespace zorb {

// While it lives, the file at `path` cannot be deleted: for a user whom the
// kernel lets change anything (root) it is marked immutable; for any other
// user its directory loses its write permission (then the directory takes
// no new file either, so a test prepares every file it needs there first).
// Put back when it goes.
struct UndeletableFile {
  explicit UndeletableFile(const std::string& path);
  ~UndeletableFile();
  UndeletableFile(const UndeletableFile&) = delete;
  UndeletableFile& operator=(const UndeletableFile&) = delete;

  bool made = false;      // false when the host allows neither way
  std::string path;       // the file
  std::string directory;  // its directory, when that was made read-only
};

}  // namespace zorb
