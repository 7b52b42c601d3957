#pragma once
// The player's line, seen by the door kit through one seam. A driver is one
// kind of connection on one host (serial-posix.cc, stdio-posix.cc, ... and
// their -win32.cc twins); the kit above it never makes an OS call.
//
// The contract every driver keeps:
// - One line per run, opened by its Open...Line function and released once
//   (Release), even after the connection was lost.
// - Bytes pass unchanged in both directions unless the driver speaks a
//   protocol on the wire (telnet, socket-posix.cc): then ReadAvailable gives
//   the player's key bytes only and sends the answers the protocol owes, and
//   Send encodes what it is given.
// - Nothing blocks but a send while the line is full and Drain up to its
//   limit. ReadAvailable and ConnectionLost return at once; the kit waits
//   for input only in KeyWait (doorkit/key_wait.h) on WaitHandle, so no wait
//   ever spins: the handle is ready only when there is input or news of the
//   connection (a hangup, an error, a peer's close).
// - A lost connection (end of input, hangup, reset, the carrier off, a
//   handle that was closed) is reported as LineStatus::Lost by ReadAvailable
//   and Send and as true by ConnectionLost, never raised; the kit then ends
//   the run through its exit steps. Send returns Interrupted when a signal
//   cut it short, so that the kit can act on the signal, and Stalled when
//   the line took no byte for a second (a caller that stopped reading), so
//   that the kit can bound how long a full line holds the node; what went
//   out before is never sent again.
// - A failure to open a device raises RunFailure (platform/failure_and_halt.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zorb {

// How the line is to be opened.
struct LineRequest {
  std::string device;    // the device path of a serial line
  long speed = 0;        // bits per second to set (the nearest rate the device has)
  bool fossil = false;   // the BBS has set the line up: its settings stay
  bool xfossil = false;  // as fossil, and the line is left open at the end
};

// The outcome of sending or reading.
enum class LineStatus { Ok, Lost, Interrupted, Stalled };

struct LineDriver {
  virtual ~LineDriver() = default;

  // What KeyWait waits on for this line's input and news of the connection:
  // a descriptor on POSIX, a waitable HANDLE on Windows. -1: none.
  virtual std::intptr_t WaitHandle() const = 0;

  // True when the connection is gone. Never blocks.
  virtual bool ConnectionLost() = 0;

  // True when the connection must be checked now and then even without
  // input (the carrier of a device with modem lines): the kit then wakes at
  // least once a second.
  virtual bool NeedsWatching() const = 0;

  // Reads what has arrived (never blocks) and appends the player's bytes.
  virtual LineStatus ReadAvailable(std::string& bytes) = 0;

  // Sends all bytes, waiting while the line is full, and takes each byte it
  // is done with off the front of `bytes`. Interrupted or Stalled: `bytes`
  // holds what is still to go, and calling again goes on where the send
  // stopped (a
  // driver that encodes the bytes may have taken them all and keep the rest
  // of their encoding: it goes out first, also from a call with no bytes).
  virtual LineStatus Send(std::string_view& bytes) = 0;

  // Waits at most `ms` until all output has left the device.
  virtual void Drain(int ms) = 0;

  // Puts the line's settings back and closes what the driver opened (not
  // under xfossil). Safe to call twice.
  virtual void Release() = 0;

  // True when the line is the local console itself (the same terminal or the
  // process's own standard input or output): the local side must keep off it.
  virtual bool IsLocalConsole() const = 0;
};

// A serial line (or pseudo-terminal) on `request.device`. Raises RunFailure
// when the device cannot be opened; none when the path names no terminal
// (a plain file, a FIFO, a directory, a device that is no line), with
// nothing written to it.
std::unique_ptr<LineDriver> OpenSerialLine(const LineRequest& request, bool& answered);

// The process's own standard input and output as the line. `answered` is
// false when fossil was asked for and they are not a terminal.
std::unique_ptr<LineDriver> OpenStdioLine(const LineRequest& request, bool& answered);

// A telnet connection on the inherited socket descriptor or handle
// `handle` (DOOR32.SYS's number as read), used as it is (never reopened);
// without `telnet`, a socket whose bytes pass raw both ways (a board that
// speaks telnet to the caller itself). Null when `handle` is not an open,
// connected stream socket; nothing has been sent then.
std::unique_ptr<LineDriver> OpenSocketLine(long long handle, bool telnet);

// The serial device of COM port `port` (from 1): /dev/ttyS0 for COM1.
std::string ComPortDevice(int port);

}  // namespace zorb
