#pragma once
// The local console: the controlling terminal (or, in tests, a pipe).
// Output bytes are code page 437; on a UTF-8 terminal bytes 128-255 are shown
// as their CP437 characters. The terminal's settings are saved by
// LocalTerminalOpen and restored by LocalTerminalRestore, which RunProgram
// calls at every end (failures and signals included).
#include <string>
#include <string_view>

// Saves the terminal's settings (when stdin is a terminal) and installs the
// break-key and hangup handling. Opens nothing else. Safe to call twice.
void LocalTerminalOpen();

// Puts the saved settings back; safe to call when nothing was saved.
void LocalTerminalRestore();

// Writes CP437 bytes at the cursor (converted for a UTF-8 terminal).
void LocalWrite(std::string_view bytes);

// Writes bytes unchanged (escape sequences the caller built).
void LocalWriteRaw(std::string_view bytes);

// Sets the text colour: PC colour 0-31 (16-31 blinking), as ANSI SGR with the
// same PC-to-SGR mapping as the door line.
void LocalSetColor(int pcColor);

// The current text colour (7 at start).
int LocalColor();

// ESC [2J then ESC [H.
void LocalClearScreen();

// One key, raw and without echo. Function and cursor keys give 0 and, at the
// next call, the PC scan code; a lone ESC gives 27. Ctrl-C, or the end of a
// piped keyboard, ends the program with exit code 255 (HaltProgram).
int LocalReadKey();

// True when a key is waiting (a pending scan code counts). Never blocks.
bool LocalKeyPressed();

// Waits at most `ms` milliseconds for a key; true when one is waiting.
bool LocalWaitKey(int ms);

// The ordinary line input: canonical mode, echo, Backspace, Enter. Returns
// the line without its end. End of input ends the program as the break key.
std::string LocalReadLineCooked();

// True when the local keyboard is a terminal.
bool LocalIsTerminal();

// The file descriptor of the local keyboard (for the door kit's merged wait).
int LocalInputFd();

// Pauses for `ms` milliseconds.
void PauseMs(int ms);
