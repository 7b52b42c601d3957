#pragma once
// The one loop that writes a whole buffer to a POSIX descriptor, for the
// host's files and terminals. (The door kit's line drivers write with
// FdSend, which hands a signal back to the door kit instead of retrying.)
#include <string_view>

namespace zorb {

// Writes `bytes` to `fd` and takes what went out off their front: a short
// write goes on where it stopped, a write cut short by a signal (EINTR) is
// made again, and a non-blocking descriptor that is full (EAGAIN) is waited
// for, up to a second at a time. 0 once everything is written; otherwise the
// errno of the write that failed, the unwritten rest left in `bytes`.
int FdWriteAll(int fd, std::string_view& bytes);

}  // namespace zorb
