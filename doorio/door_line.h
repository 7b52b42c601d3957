#pragma once
// The player's line: a serial or pseudo-terminal device, or the process's
// own standard input and output. One line per run; bytes pass unchanged.
#include <string>
#include <string_view>

// How the line is to be opened.
struct LineRequest {
  std::string device;    // the device path (not used with `stdio`)
  bool stdio = false;    // the line is standard input and output
  long speed = 0;        // bits per second to set (the nearest rate the device has)
  bool fossil = false;   // the BBS has set the line up: its settings stay
  bool xfossil = false;  // as fossil, and the line is left open at the end
};

// The outcome of sending or reading.
enum class LineStatus { Ok, Lost, Interrupted };

// Opens the line. Raises RunFailure when the device cannot be opened.
// Returns false when fossil was asked for on a device that is not a terminal.
bool LineOpen(const LineRequest& request);

// True between LineOpen and LineRelease.
bool LineIsOpen();

// The descriptor to poll for input; -1 when no line is open.
int LineInputFd();

// True when the connection is gone: hangup or error on the descriptor, or
// the carrier (DCD) off on a device that reports modem lines. Never blocks.
bool LineConnectionLost();

// True when the device reports modem lines (the carrier needs watching).
bool LineHasModemLines();

// Reads what has arrived (never blocks) and appends it to `bytes`. Lost on
// end of input, hangup or an I/O error.
LineStatus LineReadAvailable(std::string& bytes);

// Sends all bytes; waits while the line is full, ending the wait on a
// signal (Interrupted) or a hangup (Lost).
LineStatus LineSend(std::string_view bytes);

// Waits at most `ms` until all output has gone out of the device.
void LineDrain(int ms);

// Puts the line's settings back and closes it (not under xfossil).
void LineRelease();

// True when descriptor `fd` is the same device or file as the line.
bool LineIsSameAs(int fd);

// The serial device of COM port `port` (from 1): /dev/ttyS0 for COM1.
std::string ComPortDevice(int port);
