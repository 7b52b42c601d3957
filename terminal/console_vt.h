#pragma once
// VT sequences drawn through the console API, for a console that does not
// take them itself (Windows before 10): the cursor moves, erases, colours,
// the saved cursor and the scrolling region the local door screen uses
// (rows 1-24 for the door, row 25 for the status line). Pure over the
// ConsoleCells seam, so it is tested on every host.
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/console_cells.h"
#include "terminal/escape_sequence.h"

namespace zorb {

struct ConsoleVtState {
  EscapeState phase = EscapeState::Ground;
  std::string seq;  // the parameters so far
  // The scrolling region's rows, from 0; none while bottom is -1.
  int top = 0;
  int bottom = -1;
  bool saved = false;  // ESC 7 / ESC [s
  int savedX = 0, savedY = 0;
  uint16_t savedAttribute = 7;
  // A write ended after the last column of row wrapY: the next character
  // wraps first (the console's cursor can only stand on the last column).
  bool wrapPending = false;
  int wrapY = 0;
};

// Draws UTF-8 text with VT sequences on `cells`. Outside a scrolling region
// the text goes through the console's own output (its wrapping and
// scrolling, the scroll-back kept); inside one it is placed cell by cell and
// only the region scrolls. Sequences may be split across calls; unknown ones
// are dropped, never shown. 0, or the error code of a failed write.
unsigned long ConsoleVtWrite(ConsoleVtState& state, ConsoleCells& cells, std::string_view text);

}  // namespace zorb
