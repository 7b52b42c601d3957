#pragma once
// The host's own way of signalling this process, for the tests of
// platform/signals.h on either host: POSIX raises the signal, Windows
// records the console's control event as its handler would.
#include "platform/signals.h"

namespace zorb {

// Delivers what ZORB takes as `signal`: Break (SIGINT; Ctrl-Break), Hangup
// (SIGHUP; the console window closed) or Terminate (SIGTERM; a shut-down).
void DeliverHostSignal(PendingSignal signal);

// True when the signals' wake (SignalsWaitHandle) would end a wait now.
bool SignalsWakeIsSet();

}  // namespace zorb
