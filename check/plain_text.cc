#include "check/plain_text.h"

#include <string_view>

#include "text/color_text.h"

namespace {

// The text WriteColor hands on, without the colours it sets.
std::string gShown;

void Keep(std::string_view text) { gShown += text; }
void IgnoreColor(int) {}

const ColorSink kPlainSink = {Keep, Keep, IgnoreColor};

}  // namespace

std::string PlainColorText(const std::string& text) {
  gShown.clear();
  WriteColor(kPlainSink, text);
  return gShown;
}
