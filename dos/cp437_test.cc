/*
 * Checks the CP437 and UTF-8 conversions against literal byte strings and against each other. One
 * table drives both directions, a round trip covers the high bytes, and the shown form is searched
 * for leftover ESC bytes. The last tests pin the encoded lengths and what is dropped.
 */
#include "dos/cp437.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(Cp437Test, BytesShowAsTheirPcCharacters) {
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {"plain\r\n", "plain\r\n"},
      {"\x1b[2J", "\x1b[2J"},
      {"\x84", "\xc3\xa4"},  // a-umlaut
      {"\x80", "\xc3\x87"},  // C-cedilla
      {"\xb0\xb1\xb2", "\xe2\x96\x91\xe2\x96\x92\xe2\x96\x93"},
      {"\xc9\xcd\xbb", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},
      {"\xe1", "\xc3\x9f"},  // sharp s
      {"\xfe", "\xe2\x96\xa0"},
      {"\xff", "\xc2\xa0"},
      {"\x7f", "\xe2\x8c\x82"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.bytes);
  }
}

TEST(Cp437Test, ShownTextNeverDrivesTheTerminal) {
  EXPECT_EQ(Cp437ToUtf8Shown("\x1b[2J"), "\xe2\x86\x90[2J");  // ESC as its arrow
  EXPECT_EQ(Cp437ToUtf8Shown("\x01\x0e\x0c"), "\xe2\x98\xba\xe2\x99\xab\xe2\x99\x80");
  EXPECT_EQ(Cp437ToUtf8Shown("a\a\b\tb\r\n"), "a\a\b\tb\r\n");  // these still act
  EXPECT_EQ(Cp437ToUtf8Shown("\x84"), "\xc3\xa4");
  for (int b = 0; b < 256; ++b) {
    const std::string shown = Cp437ToUtf8Shown(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << b;
  }
}

TEST(Cp437Test, EveryHighByteRoundTrips) {
  std::string all;
  // Starts at 127 because that byte already becomes a glyph (U+2302), while 0-126 keep their own
  // values.
  for (int b = 127; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  for (int b = 127; b < 256; ++b)
    EXPECT_EQ(Cp437FromCodePoint(Cp437CodePoint(static_cast<unsigned char>(b))), b);
}

TEST(Cp437Test, AppendUtf8EncodesEveryLength) {
  struct Case {
    uint32_t codePoint;
    std::string utf8;
  } cases[] = {
      {0x41, "A"}, {0xE4, "\xc3\xa4"}, {0x2591, "\xe2\x96\x91"}, {0x1F600, "\xf0\x9f\x98\x80"}};
  for (const Case& c : cases) {
    // Text already in the string must survive the call.
    std::string out = "x";
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.utf8) << c.codePoint;
  }
}

TEST(Cp437Test, CharactersOutsideTheCodePageAreDropped) {
  // The literal is split because a hex escape swallows every hex digit that follows it, and b is
  // one.
  EXPECT_EQ(Utf8ToCp437("a\xe2\x82\xac"
                        "b"),
            "ab");  // euro sign
  EXPECT_EQ(Utf8ToCp437("a\xf0\x9f\x98\x80"
                        "b"),
            "ab");  // an emoji
  // 80 is a continuation byte without a lead, and c3 a lead with no continuation after it; the b
  // must still come through.
  EXPECT_EQ(Utf8ToCp437("a\x80\xc3"
                        "b"),
            "ab");  // malformed
  EXPECT_EQ(Cp437FromCodePoint(0x20AC), -1);
}

}  // namespace

}  // namespace zorb
