/*
 * Checks the colour code rendering by recording what a sink is asked to do in one string, so a
 * comparison covers the order of the calls as well as their arguments. ColorSink holds plain
 * function pointers, which carry no state, so the recorders share a global log that has to be
 * empty before each rendering that is compared.
 */
#include "text/color_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a sink was asked to do, in order: "w(text)", "l(text)", "c(n)".
std::string gLog;

void RecordWrite(std::string_view text) { gLog += "w(" + std::string(text) + ")"; }
void RecordLine(std::string_view text) { gLog += "l(" + std::string(text) + ")"; }
void RecordColor(int color) { gLog += "c(" + std::to_string(color) + ")"; }

const ColorSink kRecording = {RecordWrite, RecordLine, RecordColor};

struct ColorTextTest : ::testing::Test {
  void SetUp() override { gLog.clear(); }
};

// A dropped pair still splits the text: in "a`rb" the r has no colour, so no c() appears, but a
// and b arrive as separate writes.
TEST_F(ColorTextTest, RendersPiecesAndCodes) {
  struct Case {
    std::string text;
    bool line;
    std::string calls;
  } cases[] = {
      {"`2Checking `%3RDPARTY.DAT`2...", true, "c(2)w(Checking )c(15)w(3RDPARTY.DAT)c(2)l(...)"},
      {"plain text", false, "w(plain text)"},
      {"plain text", true, "l(plain text)"},
      {"`%", true, "c(15)l()"},
      {"", false, ""},
      {"", true, "l()"},
      {"a`rb", false, "w(a)w(b)"},
      {"a``b", false, "w(a)w(b)"},
      {"`1`4red", false, "c(1)c(4)w(red)"},
      {"end`", false, "w(end)"},
      {"end`", true, "w(end)l()"},
      {"`", true, "l()"},
      {"` x", false, "w(x)"},
  };
  for (const Case& c : cases) {
    gLog.clear();
    if (c.line) {
      WriteColorLine(kRecording, c.text);
    } else {
      WriteColor(kRecording, c.text);
    }
    EXPECT_EQ(gLog, c.calls) << c.text;
  }
}

TEST_F(ColorTextTest, CodeTableGivesPcColours) {
  const std::string codes = "1234567890!@#$%";
  // The string lists the codes in colour order: '0' at index 9 gives 10, '%' at index 14 gives 15.
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(ColorCodeNumber(codes[i]), int(i) + 1);
  for (char c : std::string("aZ `^&*()r")) EXPECT_EQ(ColorCodeNumber(c), -1) << c;
}

TEST_F(ColorTextTest, TextIsCutAt255Characters) {
  std::string longText(300, 'x');
  WriteColor(kRecording, longText);
  EXPECT_EQ(gLog, "w(" + std::string(255, 'x') + ")");
  gLog.clear();
  // A code beyond the cut is never seen.
  WriteColor(kRecording, std::string(254, 'y') + "`4z");
  // The cut keeps the backtick as character 255 and loses the 4, so it counts as a trailing
  // backtick and sets no colour.
  EXPECT_EQ(gLog, "w(" + std::string(254, 'y') + ")");
}

}  // namespace
