#pragma once
// The local door screen's view of the text sent to the player. The screen is
// a real terminal, but door output must stay inside its window (rows 1-24;
// row 25 is the status line) and code page 437 must be converted, so each
// piece of text is sorted here: characters to convert, and control bytes and
// escape sequences to pass on, rewritten where they would leave the window.
// The colour state follows every SGR sequence, shown or not, so that the
// kit's current colour is what the player's screen shows.
#include <string>
#include <string_view>
#include <vector>

#include "terminal/escape_sequence.h"
#include "terminal/sgr_color.h"

namespace zorb {

// Bytes that open the window: the colours reset, rows 1-24 the scrolling
// region (row 25 is left to the status line).
extern const char kOpenWindow[];
// Bytes that clear the window (rows 1-24) and home the cursor.
extern const char kClearWindow[];

struct LocalAnsiState {
  EscapeState phase = EscapeState::Ground;
  std::string seq;  // the sequence so far
  // The door text saved the cursor and has not restored it yet. The status
  // line uses the terminal's one save slot too, so it waits until then.
  bool cursorSaved = false;
};

// One piece for the local screen: CP437 characters, or bytes for the
// terminal as they are.
struct LocalPiece {
  bool characters;
  std::string bytes;
};

struct LocalView {
  std::vector<LocalPiece> pieces;
  bool statusDamaged = false;  // the text may have drawn over row 25
};

// Sorts `text` for the local screen. With `ansi` off every byte is shown as
// a character (ESC as its CP437 arrow); with `color` off SGR sequences are
// not passed on. Sequences may be split across calls.
void ViewDoorText(LocalAnsiState& state, DoorAttr& attr, std::string_view text, bool ansi,
                  bool color, LocalView& view);

}  // namespace zorb
