#include "text/color_text.h"

#include <string>

#include "platform/local_terminal.h"

namespace zorb {

namespace {

struct LocalSink final : ColorSink {
  void Write(std::string_view text) const override { LocalWrite(text); }
  void WriteLine(std::string_view text) const override {
    std::string line(text);
    line += "\r\n";
    LocalWrite(line);
  }
  void SetColor(int pcColor) const override { LocalSetColor(pcColor); }
};

const LocalSink gLocalSink;

// The one rendering routine of both sinks: pieces between codes are written
// as they are, a code from the table sets its colour, any backtick pair is
// dropped, and the remainder goes out with or without the line end.
void Render(const ColorSink& sink, std::string_view text, bool endLine) {
  if (text.size() > kMaxColorText) text = text.substr(0, kMaxColorText);
  for (size_t tick = text.find('`'); tick != std::string_view::npos; tick = text.find('`')) {
    if (tick > 0) sink.Write(text.substr(0, tick));
    if (tick + 1 < text.size()) {
      int color = ColorCodeNumber(text[tick + 1]);
      if (color >= 0) sink.SetColor(color);
      text.remove_prefix(tick + 2);
    } else {
      text.remove_prefix(tick + 1);  // a trailing backtick: dropped, no colour
    }
  }
  if (endLine) {
    sink.WriteLine(text);
  } else if (!text.empty()) {
    sink.Write(text);
  }
}

}  // namespace

const ColorSink& kLocalSink = gLocalSink;

int ColorCodeNumber(char code) {
  if (code >= '1' && code <= '9') return code - '0';
  switch (code) {
    case '0':
      return 10;
    case '!':
      return 11;
    case '@':
      return 12;
    case '#':
      return 13;
    case '$':
      return 14;
    case '%':
      return 15;
    default:
      return -1;
  }
}

void WriteColor(const ColorSink& sink, std::string_view text) { Render(sink, text, false); }

void WriteColorLine(const ColorSink& sink, std::string_view text) { Render(sink, text, true); }

}  // namespace zorb
