#include "check/plain_text.h"

#include <string_view>

#include "text/color_text.h"

namespace zorb {

namespace {

// Keeps the text WriteColor hands on, without the colours it sets.
struct PlainSink final : ColorSink {
  explicit PlainSink(std::string& shown) : shown(shown) {}
  void Write(std::string_view text) const override { shown += text; }
  void WriteLine(std::string_view text) const override { shown += text; }
  void SetColor(int) const override {}
  std::string& shown;
};

}  // namespace

std::string PlainColorText(const std::string& text) {
  std::string shown;
  WriteColor(PlainSink(shown), text);
  return shown;
}

}  // namespace zorb
