#pragma once
// The local console: the controlling terminal, or the Windows console (or,
// in tests, a pipe).
// Output bytes are code page 437; on a UTF-8 terminal bytes 128-255 are shown
// as their CP437 characters. The terminal's settings are saved by
// LocalTerminalOpen and restored by LocalTerminalRestore, which RunProgram
// calls at every end (failures and signals included).
#include <cstdint>
#include <string>
#include <string_view>

namespace zorb {

// Saves the terminal's settings (when stdin is a terminal) and installs the
// break-key and hangup handling. Opens nothing else. Safe to call twice.
void LocalTerminalOpen();

// Puts the saved settings back; safe to call when nothing was saved.
void LocalTerminalRestore();

// Writes CP437 bytes at the cursor (converted to UTF-8 when standard output
// is a terminal, unchanged into a pipe or file). A break key seen since the
// last wait ends the program here (255), as DOS checks it at console output.
// A failing write raises RunFailure.
void LocalWrite(std::string_view bytes);

// Writes bytes unchanged (escape sequences the caller built); no hook, no
// break check. A failing write raises RunFailure.
void LocalWriteRaw(std::string_view bytes);

// Writes bytes unchanged to standard output and ignores a failure (for the
// last words of a program that is already ending).
void StandardOutputWrite(std::string_view bytes);

// Sends what LocalWrite, LocalSetColor and LocalClearScreen produce to `hook` instead of
// standard output (nullptr: back to standard output). The door kit uses it
// to keep local texts off a connection that is the process's own stdio.
void LocalSetOutputHook(void (*hook)(std::string_view bytes));

// Turns LocalWrite's break check on (the default) or off (during the exit
// steps, which must run to their end).
void LocalSetBreakCheck(bool on);

// Sets the text colour: PC colour 0-31 (16-31 blinking), as ANSI SGR with the
// same PC-to-SGR mapping as the door line.
void LocalSetColor(int pcColor);

// ESC [2J then ESC [H.
void LocalClearScreen();

// One key, raw and without echo. Function and cursor keys give 0 and, at the
// next call, the PC scan code; a lone ESC (nothing more within ~50 ms) gives
// 27; Backspace gives 8, Enter 13; a typed character that code page 437 has
// gives its byte. A piped keyboard gives its bytes one by one, unchanged.
// Ctrl-C (byte 3 or SIGINT), SIGHUP, SIGTERM, or the end of the keyboard's
// input end the program with exit code 255 (HaltProgram).
int LocalReadKey();

// True when a key is waiting (a pending scan code counts). Never blocks. On a
// terminal it switches to raw mode, so that keys typed from now on are not
// echoed.
bool LocalKeyPressed();

// Waits at most `ms` milliseconds for a key; true when one is waiting.
bool LocalWaitKey(int ms);

// The ordinary line input: canonical mode, echo, Backspace, Enter. Returns
// the line without its end, as CP437 bytes. From a pipe: bytes up to LF, a CR
// before it dropped. End of input before any character ends the program as
// the break key; so does Ctrl-C.
std::string LocalReadLineCooked();

// Moves the local screen (LocalWrite, LocalWriteRaw, StandardOutputWrite,
// colours and clearing) to the controlling terminal when it is neither
// standard input nor standard output: the sysop's screen for a door whose
// line those are. True when there is one. POSIX only: on Windows false.
bool LocalScreenToTerminalApart();

// True when the local keyboard is a terminal.
bool LocalIsTerminal();

// True when standard output is a terminal (on Windows a console): a local
// screen, unless it is the caller's line.
bool StandardOutputIsTerminal();

// The local keyboard for the door kit's merged wait, as a wait handle (see
// SignalsWaitHandle). POSIX: its file descriptor. Windows: the value of the
// console input HANDLE, or -1 when the keyboard is not a console.
std::intptr_t LocalInputWaitHandle();

// Pauses for `ms` milliseconds (signals do not cut it short).
void PauseMs(int ms);

}  // namespace zorb
