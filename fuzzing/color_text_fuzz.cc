// Display lines of modules come from module list files and reach both the
// player's line and the local console through the colour-code renderer. For
// any text it must show exactly the characters outside the backtick pairs,
// set exactly the colours of the table codes, in order, and never show a
// backtick.
#include <string_view>

#include "fuzzing/support/fuzz_check.h"
#include "text/color_text.h"

using namespace zorb;

namespace {

// What the renderer did, in order: text pieces, line ends and colours.
struct Recording {
  std::string shown;        // every piece, with "\n" for a line end
  std::vector<int> colors;  // every colour set
  int lineEnds = 0;
};

// A sink that records into its Recording.
struct RecordingSink final : ColorSink {
  explicit RecordingSink(Recording& recording) : recording(recording) {}
  void Write(std::string_view text) const override { recording.shown += text; }
  void WriteLine(std::string_view text) const override {
    recording.shown += text;
    recording.shown += '\n';
    ++recording.lineEnds;
  }
  void SetColor(int pcColor) const override { recording.colors.push_back(pcColor); }
  Recording& recording;
};

// The colour number of each code character, by the table LORD uses.
int ModelColor(char code) {
  static const std::string_view codes = "1234567890!@#$%";
  size_t at = codes.find(code);
  return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = FuzzText(data, size);

  // The model: a text is cut at 255; a backtick and the character after it
  // are never shown; the pair sets a colour when the character is a code.
  const std::string cut = text.substr(0, 255);
  std::string expectShown;
  std::vector<int> expectColors;
  for (size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] != '`') {
      expectShown += cut[i];
      continue;
    }
    if (i + 1 < cut.size()) {
      int color = ModelColor(cut[i + 1]);
      if (color >= 0) expectColors.push_back(color);
      ++i;
    }
  }

  for (int code = 0; code < 256; ++code) {
    FUZZ_CHECK(ColorCodeNumber(static_cast<char>(code)) == ModelColor(static_cast<char>(code)));
  }

  Recording open;
  WriteColor(RecordingSink(open), text);
  FUZZ_CHECK(open.lineEnds == 0);
  FUZZ_CHECK(open.shown == expectShown);
  FUZZ_CHECK(open.colors == expectColors);
  for (int color : open.colors) FUZZ_CHECK(color >= 1 && color <= 15);

  Recording ended;
  WriteColorLine(RecordingSink(ended), text);
  FUZZ_CHECK(ended.lineEnds == 1);
  FUZZ_CHECK(ended.shown == expectShown + "\n");
  FUZZ_CHECK(ended.colors == expectColors);
  return 0;
}
