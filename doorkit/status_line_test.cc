/*
 * Checks the status line's 80-character layout (name left, program and node centred, time right)
 * and the escape bytes that draw it.
 */
#include "doorkit/status_line.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(StatusLineTest, TextPlacesNameProgramAndTime) {
  std::string text = StatusLineText({"Seth", "Able", "ZORB 3", 2, 28 * 60 + 5});
  ASSERT_EQ(text.size(), 80u);
  EXPECT_EQ(text.substr(0, 11), " Seth Able ");
  std::string middle = "ZORB 3 - Node 2";
  // The middle is 15 characters, so it starts at (80 - 15) / 2 = 32, the odd column falling to its
  // right.
  EXPECT_EQ(text.substr((80 - middle.size()) / 2, middle.size()), middle);
  EXPECT_EQ(text.substr(80 - 1 - 16, 17), "Time Left: 28:05 ");
}

TEST(StatusLineTest, TextEmptyLastNameAndNoTimeLeft) {
  std::string text = StatusLineText({"Violet", "", "ZORB 1", 1, -30});
  EXPECT_EQ(text.substr(0, 8), " Violet ");
  EXPECT_NE(text.find("Time Left: 0:00 "), std::string::npos);
}

TEST(StatusLineTest, TextLongPartsDoNotOverlap) {
  std::string name(30, 'N'), program(60, 'P');
  // Centred, the 71-character middle would start at column 4; the name pushes it to 32.
  std::string text = StatusLineText({name, "", program, 255, 999 * 60});
  ASSERT_EQ(text.size(), 80u);
  EXPECT_EQ(text.substr(1, 30), name);
  EXPECT_EQ(text[31], ' ');
  EXPECT_EQ(text.substr(80 - 1 - 17, 17), "Time Left: 999:00");
  EXPECT_EQ(text[32], 'P');
}

TEST(StatusLineTest, ViewKeepsCursorAndColours) {
  LocalView view = StatusLineView("text", 14, 1, true);
  ASSERT_EQ(view.pieces.size(), 3u);
  // An octal escape ends after three digits, so "\0337" is ESC then 7 (save cursor), and "\0338"
  // below restores it.
  EXPECT_EQ(view.pieces[0].bytes, "\0337\x1b[25;1H\x1b[0;1;33;44m");
  EXPECT_TRUE(view.pieces[1].characters);
  EXPECT_EQ(view.pieces[2].bytes, "\x1b[K\0338");
  EXPECT_EQ(StatusLineView("t", 14, 1, false).pieces[0].bytes, "\0337\x1b[25;1H\x1b[0;7m");
}

}  // namespace

}  // namespace zorb
