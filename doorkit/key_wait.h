#pragma once
// The door kit's one wait: for the player's line, the local keyboard and a
// recorded signal at once, with a time limit. The host's own wait (poll on
// POSIX) lives behind it.
#include <cstdint>

#include "platform/signals.h"

namespace zorb {

// What was ready when the wait ended; all false on a timeout or a signal.
struct KeyWaitReady {
  bool timedOut = false;   // the time ran out with nothing ready, no signal among it
  bool line = false;       // the line has input or news of the connection
  bool local = false;      // the local keyboard may hold a key
  bool localGone = false;  // the local keyboard's terminal is gone
};

// Waits at most `ms` milliseconds (-1: no limit) until the line's wait
// handle (LineDriver::WaitHandle; -1: no line) is ready, the local keyboard
// (when `local`) has input, or a signal is recorded (platform/signals.h).
KeyWaitReady KeyWait(std::intptr_t lineHandle, bool local, int ms);

// Keeps the handled signals pending (not yet recorded) while the local
// keyboard is read: its reader takes any recorded signal as the break key,
// and a hangup or SIGTERM must end the run as a lost connection instead.
// Holds do not nest; SignalsHeld ends the hold on every way out.
struct SignalsHeld {
  SignalsHeld() { SignalsHold(true); }
  ~SignalsHeld() { SignalsHold(false); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace zorb
