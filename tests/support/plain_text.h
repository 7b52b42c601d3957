#pragma once
// What a terminal's output says as plain text, for tests that look for words
// rather than colours.
#include <string>

namespace zorb {

// The bytes with every CSI escape sequence (ESC [ ... final byte) and every
// CR removed; a sequence cut off at the end is dropped too.
std::string PlainText(const std::string& bytes);

}  // namespace zorb
