/*
 * Raises real signals in the test process, so handlers must be installed first: by default each of
 * the three ends it.
 */
#include "tests/support/host_signal.h"

#include <poll.h>
#include <signal.h>

namespace zorb {

void DeliverHostSignal(PendingSignal signal) {
  switch (signal) {
    case PendingSignal::Break:
      raise(SIGINT);
      break;
    case PendingSignal::Hangup:
      raise(SIGHUP);
      break;
    case PendingSignal::Terminate:
      raise(SIGTERM);
      break;
    case PendingSignal::None:
      break;
  }
}

bool SignalsWakeIsSet() {
  pollfd wake = {static_cast<int>(SignalsWaitHandle()), POLLIN, 0};
  // With timeout 0 this only looks; nothing is read, so the wake stays set.
  return poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN);
}

}  // namespace zorb
