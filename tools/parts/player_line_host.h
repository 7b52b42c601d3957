#pragma once
// What player_line.cc, the host-neutral half of player_line.h (which line a
// device word names, DOOR32.SYS, the keys decoded ahead), asks of
// player_line-posix.cc and player_line-win32.cc.
#include <string>

#include "tools/parts/player_line.h"

namespace zorb {

// Opens a device path (a terminal, a serial port, \\.\COMn) as the line.
bool OpenLineDevice(const std::string& device, PlayerLine* line);

// The device of serial port `port` (1 = the first), as DOOR32.SYS numbers
// them.
std::string SerialPortDevice(long long port);

// Makes the process's standard input and output the line.
void UseStandardLine(PlayerLine* line);

// Makes the board's socket the line, in telnet; false when the host's
// sockets cannot be used.
bool UseSocketLine(long long socket, PlayerLine* line);

// Whether the open line is a terminal (a console) whose modes MakeLineRaw
// sets.
bool LineIsTerminal(const PlayerLine& line);

// The next key already decoded from the line, or -1 when none waits.
int TakeDecodedKey(PlayerLine& line);

}  // namespace zorb
