#pragma once
// The player's line as the LORD stand-in and the sample modules use it: the
// local terminal for a local logon, a device (a serial port or a pty),
// standard input and output for a connection handed over as STDIO, or the
// telnet socket a board's DOOR32.SYS names.
#include <cstdint>
#include <string>
#include <string_view>

#include "doorkit/telnet_codec.h"

namespace zorb {

// An open player's line. `in` and `out` are the host's descriptors (POSIX)
// or handles (Windows; a SOCKET on a socket line).
struct PlayerLine {
  std::intptr_t in = 0;
  std::intptr_t out = 1;
  bool ownsFd = false;  // a device opened here, closed by ClosePlayerLine
  bool isTerminal = false;
  bool saved = false;
  std::string savedModes;  // the host's settings of the line before the first MakeLineRaw
  TelnetCodecPtr telnet;   // set on a socket line: the bytes are telnet's
  std::string keys;        // keys taken from the socket, not yet read
};

// Opens the line: "" or "STDIO" for standard input and output (on Windows ""
// is the console, STDIO the process's standard handles), "DOOR32 <path>" for
// the line that DOOR32.SYS file describes (comm type 2: its socket; 1: its
// COM port; 0: standard input and output), otherwise the device path
// (\\.\COMn on Windows). False when the line cannot be opened.
bool OpenPlayerLine(const std::string& device, PlayerLine* line);

// Single keys, no echo, no output processing (when the line is a terminal).
// The settings found at the first call are kept for RestoreLine, so that a
// program run in between cannot change what the line goes back to.
void MakeLineRaw(PlayerLine* line);

// Puts the settings from before the first MakeLineRaw back.
void RestoreLine(PlayerLine* line);

// Writes all the bytes; false when the line is gone.
bool WriteLine(const PlayerLine& line, std::string_view bytes);

// Waits for one byte; -1 when the line hangs up or reaches its end.
int ReadLineKey(PlayerLine& line);

// Restores and closes the line.
void ClosePlayerLine(PlayerLine* line);

}  // namespace zorb
