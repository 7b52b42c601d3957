#pragma once
// Signals seen by the main loop: the break key (SIGINT; on Windows Ctrl-C and
// Ctrl-Break), a lost connection (SIGHUP; the console closed) and SIGTERM
// (log-off, shut-down) are recorded by handlers and read here, so that a
// wait notices them at once and the program ends through its exit steps.
// On POSIX every other asynchronous signal that would end the program
// (SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
// SIGPWR, SIGPIPE, the real-time signals) is recorded as SIGTERM, unless
// the parent ignored it; the handlers restart interrupted file calls. A
// write to a reader that is gone fails (EPIPE) as well. SIGXFSZ stays
// ignored (fatal_signals), so that a write over the file-size limit fails.

#include <cstdint>

namespace zorb {

enum class PendingSignal { None, Break, Hangup, Terminate };

// Installs the handlers (idempotent).
void SignalsInstall();

// The first signal recorded since the last call, and clears it.
PendingSignal SignalsTake();

// Takes a recorded break key (SIGINT) only, leaving other signals pending.
bool SignalsTakeBreak();

// True when a signal is recorded, without clearing it.
bool SignalsPending();

// POSIX: keeps every handled signal pending, not yet recorded, while `held`
// (holds do not nest). Windows: nothing to hold; the console's handler runs
// on a thread of its own.
void SignalsHold(bool held);

// What a wait watches for a recorded signal, -1 for nothing: a wait handle,
// the type of every handle a wait is given (LineDriver::WaitHandle too).
// POSIX: a file descriptor for poll(), readable while a recorded signal is
// not yet taken (now and then also just after one was). Windows: the value of
// an event HANDLE for WaitForMultipleObjects, set under the same rule.
std::intptr_t SignalsWaitHandle();

}  // namespace zorb
