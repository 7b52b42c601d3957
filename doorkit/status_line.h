#pragma once
// The local status line on row 25: the player's name at the left, the
// program and node in the middle, the time left at the right.
#include <string>

#include "terminal/local_ansi.h"

namespace zorb {

// What the status line shows.
struct StatusLineInfo {
  std::string userName;
  std::string lastName;
  std::string programName;
  int nodeNumber = 0;
  long secondsLeft = 0;
};

// The 80 characters of the status line: " " + name + " " + last name from
// column 2, program + " - Node " + node centred, "Time Left: m:ss" ending
// at column 79. The middle gives way to the name and the time when they meet.
std::string StatusLineText(const StatusLineInfo& info);

// The pieces that draw `text` on row 25 in colours `fore` on `back` (or in
// reverse video when `color` is false) and put back the cursor and colours
// of the window (ESC 7 and ESC 8).
LocalView StatusLineView(const std::string& text, int fore, int back, bool color);

// The bytes that blank row 25 again, the window's cursor and colours kept.
std::string StatusLineEraseBytes();

}  // namespace zorb
