#pragma once
// The port a server on loopback (the telnet front, ./demo --listen) reports
// with its "Listening on 127.0.0.1:<port>" line.
#include <string>

#include "tests/support/pty_process.h"

namespace zorb {

// Waits up to `timeoutMs` for the whole line and returns the port; "" when
// the server did not report one in time.
std::string WaitForListeningPort(PtyProcess& server, int timeoutMs);

}  // namespace zorb
