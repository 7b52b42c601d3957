#pragma once
// The player's line as the LORD stand-in and the sample modules use it: the
// local terminal for a local logon, a device (a serial port or a pty), or
// standard input and output for a connection handed over as STDIO.
#include <cstdint>
#include <string>
#include <string_view>

// An open player's line. `in` and `out` are the host's descriptors (POSIX)
// or handles (Windows).
struct PlayerLine {
  std::intptr_t in = 0;
  std::intptr_t out = 1;
  bool ownsFd = false;  // a device opened here, closed by ClosePlayerLine
  bool isTerminal = false;
  bool saved = false;
  std::string savedModes;  // the host's settings of the line before the first MakeLineRaw
};

// Opens the line: "" or "STDIO" for standard input and output (on Windows ""
// is the console, STDIO the process's standard handles), otherwise the
// device path (\\.\COMn on Windows). False when the device cannot be opened.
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
int ReadLineKey(const PlayerLine& line);

// Restores and closes the line.
void ClosePlayerLine(PlayerLine* line);
