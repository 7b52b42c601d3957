#include "tests/support/undeletable.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorb {

namespace {

// Sets or clears the immutable flag; false when the file system or the
// user's rights do not allow it.
bool SetImmutable(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

}  // namespace

UndeletableFile::UndeletableFile(const std::string& file) : path(file) {
  if (SetImmutable(path, true)) {
    made = true;
    return;
  }
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  if (chmod(dir.c_str(), 0555) != 0) return;
  if (access(dir.c_str(), W_OK) == 0) {  // the user may write it anyway
    chmod(dir.c_str(), 0755);
    return;
  }
  directory = dir;
  made = true;
}

UndeletableFile::~UndeletableFile() {
  if (!made) return;
  if (directory.empty()) {
    SetImmutable(path, false);
  } else {
    chmod(directory.c_str(), 0755);
  }
}

}  // namespace zorb
