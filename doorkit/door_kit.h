#pragma once
// ZORB's door kit: the door I/O operations and settings that ZORB uses (the
// player's line, the local door screen with its status line, the control file
// and the caller's drop file), then what the kit knows beyond them, for the
// kit's test door and for diagnostics.
#include <string>
#include <string_view>
#include <vector>

#include "doorkit/caller_data.h"
#include "doorkit/control_file.h"

namespace zorb {

// Status-line colours: PC foreground and background colour numbers.
struct DoorColors {
  int fore;
  int back;
};

// Settings: DoorInit gives each its default (or the control file's value);
// the door run then assigns ZORB's own.
extern int DoorNodeNumber;           // shown after " - Node " on the status line: the
                                     // node argument's number modulo 256
extern DoorColors DoorStatusColors;  // the status line's colours
extern std::string DoorTimeoutText;  // when not empty, the time-limit end tells the player
extern std::string DoorProgramName;  // the middle of the status line
extern std::string DoorUserName;     // the left of the status line
extern bool DoorLocalAnsi;           // interpret ANSI sequences on the local screen

// Starts the door kit on the control file `controlPath`; `nodeArg` is the node
// argument as given (it names INFO.<node> in the current directory). Installs
// DoorShutdown as the current exit step. May end the program (exit code 0)
// with its error display.
void DoorInit(const std::string& controlPath, const std::string& nodeArg);

// Sends the bytes unchanged to the player (unless local) and shows them locally.
// What goes to the player is queued and sent whole: before every key wait,
// at the run's end, or at DoorFlush.
void DoorWrite(std::string_view text);

// Sends what is queued for the player now.
void DoorFlush();

// As DoorWrite, then CR LF to the player and a new line locally.
void DoorWriteLine(std::string_view text);

// Sets PC colour 0-31 on both sides; nothing is sent for the current colour,
// a number above 31 is ignored.
void DoorSetColor(int pcColor);

// Clears the door window locally and sends ESC [2J to the player.
void DoorClearScreen();

// Waits for one key from the player or the local keyboard, without echo;
// function and cursor keys give 0 and, at the next call, the PC scan code.
// Ends the program (exit code 0) on a lost connection, a hangup or an
// exceeded time limit (checked only with the status line on and a time
// known).
int DoorReadKey();

// Minutes left: the allowance less the whole minutes since DoorInit.
int DoorTimeLeft();

// False when the caller's data gave no minutes (the drop file's field
// missing or no number): no time of the player's is known, so none may be
// written back, and no time limit applies but a MAXTIME of the control
// file (the allowance is MAXTIME, 999 when it is not set).
bool DoorTimeGiven();

// The kit's exit step: drains output, releases the line, restores the local
// screen. Installed by DoorInit.
void DoorShutdown();

// What the kit knows beyond the operations above, for its test door and for
// diagnostics.

// The caller's data as DoorInit settled it (allowance already cut to MAXTIME).
const CallerData& DoorCaller();

// The control file's settings as DoorInit read them.
const ControlSettings& DoorControl();

// The lines of INFO.<node> when DoorInit took the caller's data from it in
// the current directory (null when it did not), so that a door reading the
// same file at its start need not read it again.
const std::vector<std::string>* DoorInfoFileLines();

// True when the player sits at the local console (no line is open).
bool DoorIsLocalLogon();

// True once DoorInit knows that the player's line is standard input and
// output (COMDEVICE STDIO, a board's DOOR32.SYS that says so, or a device
// that is the program's own terminal): the local screen is not the sysop's.
bool DoorLineIsStandardIo();

// True when the door shows on a local screen of the sysop's own (standard
// output, or a controlling terminal apart from a STDIO line).
bool DoorHasLocalScreen();

// The last-name slot shown after DoorUserName on the status line.
std::string DoorLastName();

// The PC colour number the kit takes as current.
int DoorCurrentColor();

}  // namespace zorb
