#pragma once
// How a POSIX host's errors become DOS's FailureCodes (failure_and_halt.h).
#include <string>

namespace zorb {

// The FailureCode for an errno value on a POSIX host; `writing` picks 101 over 100 for EIO,
// `parentMissing` turns ENOENT into 3 (a directory on the way is missing).
// The one place where errno becomes a FailureCode.
int FailureCodeFromErrno(int err, bool writing, bool parentMissing = false);

// FailureCodeFromErrno for an operation on `path` that failed: ENOENT is 3
// when the directory `path` names (or one on the way to it) is missing.
int FailureCodeForPath(int err, bool writing, const std::string& path);

}  // namespace zorb
