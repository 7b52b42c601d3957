#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "platform/dos_files_host.h"

namespace zorb {

namespace {

// The failure of a lock name that holds something else than a plain file.
[[noreturn]] void NotALockFile(const std::string& resolved, const void* caller) {
  errno = EACCES;
  HostFailLastError(true, resolved, caller);
}

}  // namespace

LockAttempt TryTakeFileLock(const std::string& path, FileLock& lock) {
  const void* caller = __builtin_return_address(0);
  HostCheckReplaceable(path, caller);
  const std::string resolved = ResolvePath(path);
  // A holder that lets go removes the name: a taker that locked the file
  // just then holds a file nobody else finds, and tries again on the name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = open(resolved.c_str(),
                        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      // ELOOP: a link at the name.
      if (errno == ELOOP) NotALockFile(resolved, caller);
      return LockAttempt::kUnavailable;
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      close(fd);
      NotALockFile(resolved, caller);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      close(fd);
      if (err == EINTR) continue;
      return err == EWOULDBLOCK ? LockAttempt::kHeld : LockAttempt::kUnavailable;
    }
    struct stat named;
    if (stat(resolved.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
      close(fd);
      continue;
    }
    const std::string id = std::to_string(getpid()) + "\r\n";
    if (ftruncate(fd, 0) != 0 || write(fd, id.data(), id.size()) < 0) {
      // the id is only for the sysop's eyes; the lock holds without it
    }
    lock = {resolved, fd};
    return LockAttempt::kTaken;
  }
  return LockAttempt::kHeld;
}

bool IsRefusedLockLink(const std::string& path) {
  struct stat st;
  return lstat(ResolvePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void ReleaseFileLock(FileLock& lock) {
  if (lock.handle < 0) return;
  // Removed while still locked, so that no taker can lock the old file and
  // find it under the name.
  unlink(lock.path.c_str());
  close(static_cast<int>(lock.handle));
  lock = {};
}

}  // namespace zorb
