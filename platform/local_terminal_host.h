#pragma once
// What each host gives local_terminal.cc, the host-neutral half of
// local_terminal.h (the queue of decoded keys, the break key, the output
// hook, the colour state): the host's own keyboard and screen, in
// local_terminal-posix.cc and local_terminal-win32.cc.
#include <deque>
#include <string>
#include <string_view>

namespace zorb {

// The keys decoded but not yet taken, in order; the host's FillKeys adds to
// its end.
std::deque<int>& LocalKeys();

// Ends the program as the break key does (exit code 255).
[[noreturn]] void BreakKey();

// Any signal seen while ZORB waits for the sysop ends the program as the
// break key does.
void CheckSignals();

// Waits at most `waitMs` (-1: no limit) for at least one key in LocalKeys.
// The end of the keyboard's input ends the program as the break key.
void HostFillKeys(int waitMs);

// True while a key sequence is under way (its key follows shortly).
bool HostKeyUnderWay();

// Writes CP437 text to the screen as its glyphs (unchanged into a pipe or
// file); a failing write raises RunFailure.
void HostWriteShown(std::string_view bytes);

// Writes bytes unchanged; a failing write raises RunFailure when `raising`
// is set, and is ignored otherwise.
void HostWriteOut(std::string_view bytes, bool raising);

// Where the screen takes console attributes in place of escape sequences,
// sets the colour (or clears the screen) that way and returns true; false
// leaves it to the ANSI sequence.
bool HostColorByAttribute(int pcColor);
bool HostClearByAttribute();

// The rest of a cooked line after `typedAhead` (keys already decoded): from
// a pipe up to LF (a CR before it dropped), else the host's own line input.
// Returns the whole line, as CP437 bytes.
std::string HostReadLineRest(const std::string& typedAhead);

// Sleeps about `ms` milliseconds (may wake early).
void HostSleep(long long ms);

}  // namespace zorb
