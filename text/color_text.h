#pragma once
// Texts with LORD's backtick colour codes, rendered to a sink.
#include <cstddef>
#include <string>
#include <string_view>

namespace zorb {

// Where a ColorText goes: the local console and the door I/O layer are each
// one. A sink that keeps what it is given (a test's record, a plain copy of
// the text) holds it in the object.
class ColorSink {
 public:
  virtual ~ColorSink() = default;
  virtual void Write(std::string_view text) const = 0;      // text, line left open
  virtual void WriteLine(std::string_view text) const = 0;  // text, then the line ended
  virtual void SetColor(int pcColor) const = 0;
};

// The longest ColorText: a longer text is cut to it.
constexpr std::size_t kMaxColorText = 255;

// The local console (the door's sink is door_sink.h).
extern const ColorSink& kLocalSink;

// The PC colour number of a code character, or -1 when it has none.
int ColorCodeNumber(char code);

// Renders `text` (cut to 255 characters): pieces written, colours set, the
// line left open. A backtick with a character outside the table is dropped
// with it; a trailing backtick is dropped.
void WriteColor(const ColorSink& sink, std::string_view text);

// As WriteColor, then the line ended (also for an empty remainder).
void WriteColorLine(const ColorSink& sink, std::string_view text);

}  // namespace zorb
