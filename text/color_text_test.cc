/*
 * Renders colour-coded texts into a sink that logs its calls, then compares the log with the
 * expected sequence, so the splitting and order of calls are checked as well as the text. The log
 * only grows until it is cleared, so a test that renders more than once clears it in between.
 */
#include "text/color_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorb {

namespace {

// Records what it was asked to do, in order: "w(text)", "l(text)", "c(n)".
struct RecordingSink final : ColorSink {
  void Write(std::string_view text) const override { log += "w(" + std::string(text) + ")"; }
  void WriteLine(std::string_view text) const override { log += "l(" + std::string(text) + ")"; }
  void SetColor(int color) const override { log += "c(" + std::to_string(color) + ")"; }
  // Mutable because ColorSink declares its methods const, yet each one appends here.
  mutable std::string log;
};

struct ColorTextTest : ::testing::Test {
  RecordingSink sink;
};

TEST_F(ColorTextTest, RendersPiecesAndCodes) {
  // A line end is logged even when nothing remains: "end" plus a trailing backtick gives w(end),
  // then l() for the empty rest.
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
    sink.log.clear();
    if (c.line) {
      WriteColorLine(sink, c.text);
    } else {
      WriteColor(sink, c.text);
    }
    EXPECT_EQ(sink.log, c.calls) << c.text;
  }
}

TEST_F(ColorTextTest, CodeTableGivesPcColours) {
  const std::string codes = "1234567890!@#$%";
  // Position gives the colour: '0' at index 9 is 10, '%' at index 14 is 15.
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(ColorCodeNumber(codes[i]), int(i) + 1);
  for (char c : std::string("aZ `^&*()r")) EXPECT_EQ(ColorCodeNumber(c), -1) << c;
}

TEST_F(ColorTextTest, TextIsCutAt255Characters) {
  std::string longText(300, 'x');
  WriteColor(sink, longText);
  EXPECT_EQ(sink.log, "w(" + std::string(255, 'x') + ")");
  sink.log.clear();
  // A code beyond the cut is never seen.
  WriteColor(sink, std::string(254, 'y') + "`4z");
  // The cut keeps 254 y's and the backtick, now trailing and so dropped without a colour.
  EXPECT_EQ(sink.log, "w(" + std::string(254, 'y') + ")");
}

}  // namespace

}  // namespace zorb
