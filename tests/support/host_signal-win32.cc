/*
 * Passes control events straight to the recording function, so no real console event is needed,
 * and checks the wake handle without blocking.
 */
#include "tests/support/host_signal.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

#include "platform/signals-win32.h"

namespace zorb {

void DeliverHostSignal(PendingSignal signal) {
  switch (signal) {
    case PendingSignal::Break:
      SignalsRecordControlEvent(CTRL_BREAK_EVENT);
      break;
    case PendingSignal::Hangup:
      SignalsRecordControlEvent(CTRL_CLOSE_EVENT);
      break;
    case PendingSignal::Terminate:
      SignalsRecordControlEvent(CTRL_SHUTDOWN_EVENT);
      break;
    case PendingSignal::None:
      break;
  }
}

bool SignalsWakeIsSet() {
  HANDLE wake = reinterpret_cast<HANDLE>(SignalsWaitHandle());
  // Timeout 0 returns at once; a handle that is not signalled or a failed wait gives false.
  return WaitForSingleObject(wake, 0) == WAIT_OBJECT_0;
}

}  // namespace zorb
