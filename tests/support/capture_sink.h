#pragma once
// A ColorSink for tests that records what is written, with each colour
// change put back as its backtick code, so the record reads as the ColorText
// that was written; each ended line ends with "\n".
#include <string>

#include "text/color_text.h"

namespace zorb {

extern const ColorSink& kCaptureSink;

// Everything written to kCaptureSink since the last ClearCaptured.
const std::string& CapturedText();

// Empties the record.
void ClearCaptured();

}  // namespace zorb
