#pragma once
// What the Windows line drivers share. An anonymous pipe, a file and the
// console cannot be waited on for input the way a socket or an overlapped
// COM port can, so a handle of that kind is read by a reader of its own: a
// thread that does one blocking read whenever the kit waits for input and
// then signals an event. The kit waits on that event with
// WaitForMultipleObjects; nothing polls. Reads happen only while the kit
// waits, so bytes meant for the program that runs after ZORB stay in the
// pipe, as they do on POSIX.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "doorkit/line_driver.h"

namespace zorb {

struct HandleReaderState;

// A reader of one handle (see above). The handle stays the caller's.
struct HandleReader {
  explicit HandleReader(HANDLE handle);
  ~HandleReader();  // the thread is left to end with the process if a read is pending
  HandleReader(const HandleReader&) = delete;
  HandleReader& operator=(const HandleReader&) = delete;

  // Asks for the next read unless bytes or the end are already there, and
  // gives the event that is set when they are.
  HANDLE Arm();
  // Takes what was read; Lost once the handle reached its end or failed and
  // nothing is left.
  LineStatus Take(std::string& bytes);
  // True when the handle reached its end or failed.
  bool Ended() const;

  std::shared_ptr<HandleReaderState> state;
};

// Writes all bytes to `handle`, taking what went out off the front of
// `bytes`; Lost when it fails (a closed pipe, a device that is gone).
LineStatus HandleSend(HANDLE handle, std::string_view& bytes);

// True when `handle` is a pipe whose other end is closed. Never blocks.
bool PipeBroken(HANDLE handle);

}  // namespace zorb
