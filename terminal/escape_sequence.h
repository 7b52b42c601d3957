#pragma once
// What the terminal codecs share of the escape-sequence grammar: where a
// scanner stands between bytes, and the numbers of a CSI sequence.
#include <string_view>
#include <vector>

namespace zorb {

// Where a scanner of text with escape sequences stands: in plain text, after
// an ESC, or inside ESC [ (a CSI sequence, its parameters so far kept by the
// scanner).
enum class EscapeState { Ground, Escape, Csi };

// The numbers of a CSI sequence's parameters, split at ";": "1;33" is
// {1, 33}, "" is {0}, an empty number is 0. Bytes other than digits are
// skipped; a number is held at 9999 (no parameter means anything above).
std::vector<int> CsiParameters(std::string_view params);

}  // namespace zorb
