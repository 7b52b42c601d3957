/*
 * Folds errno values into failure codes through one switch, with 162 for a value it does not name.
 * The path variant looks at the file system first, and only for ENOENT, the one value whose code
 * depends on the directory.
 */
#include "platform/host_error-posix.h"

#include <errno.h>
#include <sys/stat.h>

namespace zorb {

int FailureCodeFromErrno(int err, bool writing, bool parentMissing) {
  switch (err) {
    case ENOENT:
      return parentMissing ? 3 : 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case EBADF:
      return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    case EIO:
      return writing ? 101 : 100;
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    case ENOMEM:
      return 203;
    default:
      return 162;
  }
}

int FailureCodeForPath(int err, bool writing, const std::string& path) {
  bool parentMissing = false;
  if (err == ENOENT) {
    // For "/a/b/c" stat gets "/a/b/", slash kept, so a plain file named b fails too. A bare name
    // or one right under the root skips the look.
    const size_t slash = path.rfind('/');
    struct stat st;
    parentMissing = slash != std::string::npos && slash != 0 &&
                    stat(path.substr(0, slash + 1).c_str(), &st) != 0;
  }
  return FailureCodeFromErrno(err, writing, parentMissing);
}

}  // namespace zorb
