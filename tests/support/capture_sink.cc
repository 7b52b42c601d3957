/*
 * Appends everything written to one constant sink's string, which is mutable because the sink's
 * methods are const; text stays across tests until ClearCaptured.
 */
#include "tests/support/capture_sink.h"

namespace zorb {

namespace {

struct CaptureSink final : ColorSink {
  void Write(std::string_view text) const override { record += text; }
  void WriteLine(std::string_view text) const override {
    record += text;
    record += '\n';
  }
  void SetColor(int pcColor) const override {
    // PC colour numbers 1 to 15 back to their code characters.
    static const char codes[] = "?1234567890!@#$%";
    record += '`';
    // Colour 10 gives "`0" and 15 gives "`%"; the mask keeps the index within the 16 codes.
    record += codes[pcColor & 15];
  }
  mutable std::string record;
};

const CaptureSink gCaptureSink;

}  // namespace

const ColorSink& kCaptureSink = gCaptureSink;

const std::string& CapturedText() { return gCaptureSink.record; }

void ClearCaptured() { gCaptureSink.record.clear(); }

}  // namespace zorb
