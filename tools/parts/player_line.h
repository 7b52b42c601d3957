#pragma once
// The player's line as the LORD stand-in and the sample modules use it: the
// local terminal for a local logon, a device (a serial port or a pty), or
// standard input and output for a connection handed over as STDIO.
#include <termios.h>

#include <string>
#include <string_view>

// An open player's line.
struct PlayerLine {
  int in = 0;
  int out = 1;
  bool ownsFd = false;  // a device opened here, closed by ClosePlayerLine
  bool isTerminal = false;
  bool saved = false;
  termios savedModes{};  // the line's settings before the first MakeLineRaw
};

// Opens the line: "" or "STDIO" for standard input and output, otherwise the
// device path. False when the device cannot be opened.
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
