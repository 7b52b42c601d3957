#pragma once
// Signals seen by the main loop: the break key (SIGINT), a lost connection
// (SIGHUP) and SIGTERM are recorded by handlers and read here, so that a
// wait notices them at once and the program ends through its exit steps.

enum class PendingSignal { None, Break, Hangup, Terminate };

// Installs the handlers (idempotent).
void SignalsInstall();

// The first signal recorded since the last call, and clears it.
PendingSignal SignalsTake();

// Takes a recorded break key (SIGINT) only, leaving other signals pending.
bool SignalsTakeBreak();

// True when a signal is recorded, without clearing it.
bool SignalsPending();

// A file descriptor for poll(): readable while a recorded signal is not yet
// taken (now and then also just after one was).
int SignalsWakeFd();
