// The door kit's wait on Windows: one WaitForMultipleObjects on the line's
// handle (an event the driver sets, or a socket's event), the console's
// input handle and the event that the console control handler sets.
#include "doorkit/key_wait.h"

#include <windows.h>

#include "platform/local_terminal.h"
#include "platform/signals.h"

namespace zorb {

namespace {

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

bool IsSet(HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }

}  // namespace

KeyWaitReady KeyWait(std::intptr_t lineHandle, bool local, int ms) {
  HANDLE handles[3];
  DWORD count = 0;
  int lineIndex = -1, localIndex = -1;
  if (lineHandle != -1) {
    lineIndex = static_cast<int>(count);
    handles[count++] = AsHandle(lineHandle);
  }
  if (local && LocalInputWaitHandle() != -1) {
    localIndex = static_cast<int>(count);
    handles[count++] = AsHandle(LocalInputWaitHandle());
  }
  if (SignalsWaitHandle() != -1) handles[count++] = AsHandle(SignalsWaitHandle());
  KeyWaitReady ready;
  if (count == 0) {
    Sleep(ms < 0 ? INFINITE : static_cast<DWORD>(ms));
    ready.timedOut = true;
    return ready;
  }
  DWORD result =
      WaitForMultipleObjects(count, handles, FALSE, ms < 0 ? INFINITE : static_cast<DWORD>(ms));
  ready.timedOut = result == WAIT_TIMEOUT;
  if (ready.timedOut) return ready;
  if (result == WAIT_FAILED) {
    // A handle that cannot be waited on is one that is gone: the line's is
    // left for the driver to report, the keyboard's turns the local side off.
    if (lineIndex >= 0) ready.line = true;
    if (localIndex >= 0 && WaitForSingleObject(handles[localIndex], 0) == WAIT_FAILED)
      ready.localGone = true;
    return ready;
  }
  if (lineIndex >= 0 && IsSet(handles[lineIndex])) ready.line = true;
  if (localIndex >= 0 && IsSet(handles[localIndex])) ready.local = true;
  return ready;
}

}  // namespace zorb
