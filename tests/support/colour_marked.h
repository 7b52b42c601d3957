#pragma once
// The door's output as the tests compare it, its colours made visible.
#include <string>

namespace zorb {

// The player's side of the line as text with the colours marked: "{n}" where
// the PC colour of the printed text changes, "<CLS>" for ESC [2J ESC [H; any other
// escape sequence is kept as "<ESC[...>" so that it shows up in a comparison.
// It starts in light grey, the door's colour at start.
std::string ColourMarked(const std::string& bytes);

}  // namespace zorb
