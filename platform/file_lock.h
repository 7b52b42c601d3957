#pragma once
// A lock file: a name in a shared directory that one process at a time
// holds, so that ZORB runs started together (two nodes' batch files at once)
// take turns. The host holds the lock for the process (POSIX: flock on the
// file; Windows: the file open without sharing), so a process that dies
// lets go of it with its other files: a lock file it leaves behind is
// stale, and the next taker takes it over. A lock that cannot be made at all
// (no directory, a read-only one) is told apart from one that another
// process holds; a name that holds something else is a failure.
#include <string>

namespace zorb {

struct FileLock {
  std::string path;       // as resolved, while held
  long long handle = -1;  // the host's descriptor or handle; -1 when not held
};

enum class LockAttempt {
  kTaken,        // this process holds it now
  kHeld,         // another process holds it
  kUnavailable,  // no lock file can be made there (a missing or read-only
                 // directory)
};

// One attempt to take the lock at `path`, creating the file when missing;
// the file then holds this process's id, for a sysop who looks. What stands
// at the name is judged as for every file ZORB writes (CheckReplaceable,
// dos_files.h), before anything is read: a directory, FIFO, socket, device,
// a link to nothing or a read-only file raises RunFailure 5 of the name. So
// does a link to a file (POSIX): holders make and remove the lock file, and
// what a link leads to is not theirs to write or remove.
LockAttempt TryTakeFileLock(const std::string& path, FileLock& lock);

// Whether `path` names a link that TryTakeFileLock refuses although it leads
// to a plain file: POSIX (the Windows lock opens the file the link leads
// to). Told without opening anything; never fails.
bool IsRefusedLockLink(const std::string& path);

// Lets go of a held lock and removes its file; nothing for one not held.
void ReleaseFileLock(FileLock& lock);

}  // namespace zorb
