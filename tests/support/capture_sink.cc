/*
 * Gathers what the sink's three functions receive in one string shared by the whole process, so
 * text from an earlier test stays until ClearCaptured.
 */
#include "tests/support/capture_sink.h"

namespace {

std::string record;

void CaptureWrite(std::string_view text) { record += text; }

void CaptureLine(std::string_view text) {
  record += text;
  record += '\n';
}

void CaptureColor(int pcColor) {
  // PC colour numbers 1 to 15 back to their code characters.
  static const char codes[] = "?1234567890!@#$%";
  record += '`';
  // The mask keeps the index inside the table: colour 11 gives '!', and 16 wraps to '?'.
  record += codes[pcColor & 15];
}

}  // namespace

const ColorSink kCaptureSink = {CaptureWrite, CaptureLine, CaptureColor};

const std::string& CapturedText() { return record; }

void ClearCaptured() { record.clear(); }
