#pragma once
// What the POSIX line drivers share: reads and writes on descriptors that
// never block past a signal, the hangup check, and a terminal's settings
// taken over for the run and put back at its end.
#include <termios.h>

#include <string>
#include <string_view>

#include "doorkit/line_driver.h"

namespace zorb {

// True when a descriptor (or `other`, when given) reports a hangup, an error
// or that it is not open.
bool FdHungUp(int fd, int other = -1);

// Reads what `fd` holds now (never blocks); Lost on end of input, hangup or
// an I/O error.
LineStatus FdReadAvailable(int fd, std::string& bytes);

// Writes all bytes to `fd`, waiting while it is full, and takes what went
// out off the front of `bytes` (on Interrupted, and on Stalled after a
// second in which the line took nothing, the rest is left there). A
// socket is sent to without blocking and without SIGPIPE, whatever mode its
// owner left it in.
LineStatus FdSend(int fd, std::string_view& bytes, bool socket = false);

// True when `fd` is the same device or file as the process's standard input
// or output.
bool FdIsLocalConsole(int fd);

// A terminal's settings while the run holds it.
struct TtyState {
  bool terminal = false;         // the descriptor is a terminal
  bool settingsChanged = false;  // `saved` must be put back
  bool modemLines = false;       // the device reports the carrier
  int fatalSlot = -1;            // `saved` is also put back at a crash
  termios saved{};
};

// Takes the terminal on `fd` over as the request asks: raw 8N1 at the
// speed, or under fossil its settings kept (xfossil: only its buffers
// purged). Nothing is done when `fd` is not a terminal.
TtyState TtyTakeOver(int fd, const LineRequest& request);

// True when the device reports modem lines and the carrier is off.
bool TtyCarrierLost(int fd, const TtyState& tty);

// Waits at most `ms` until the output queue of `fd` is empty, when it is a
// terminal.
void TtyDrain(int fd, int ms);

// Puts the saved settings back.
void TtyRestore(int fd, TtyState& tty);

}  // namespace zorb
