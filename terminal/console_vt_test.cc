// VT sequences drawn through the console API on a console that refuses
// them: the local door screen's window, its status line and the texts in
// between, on a screen of cells.
#include "terminal/console_vt.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_console.h"

namespace zorb {

namespace {

struct ConsoleVtTest : ::testing::Test {
  FakeConsole console;
  ConsoleVtState state;
  void Write(const std::string& text) { ASSERT_EQ(ConsoleVtWrite(state, console, text), 0u); }
  // No escape byte ever reaches a cell.
  void ExpectNoEscapeShown() {
    for (int y = 0; y < console.height; ++y)
      EXPECT_EQ(console.Row(y).find('\x1b'), std::string::npos) << "row " << y + 1;
  }
};

// The door screen: the window is rows 1-24, the status line row 25 (saved
// cursor, reverse video, the text, erase to the end, cursor back). Lines
// that run past row 24 scroll the window only.
TEST_F(ConsoleVtTest, WindowScrollsAndTheStatusLineStays) {
  Write("old text\r\n");
  Write("\x1b[0m\x1b[1;24r\x1b[24;999H\x1b[1J\x1b[H");
  EXPECT_EQ(console.Row(0), "");
  Write("\0337\x1b[25;1H\x1b[0;7m");
  Write(" Seth Able                 ZORB - Node 3          Time Left: 28:05 ");
  Write("\x1b[K\0338");
  for (int i = 1; i <= 30; ++i) Write("\x1b[1;33mline " + std::to_string(i) + "\r\n");
  EXPECT_EQ(console.Row(0), "line 8");
  EXPECT_EQ(console.Row(22), "line 30");
  EXPECT_EQ(console.Row(23), "");
  EXPECT_EQ(console.Row(24), " Seth Able                 ZORB - Node 3          Time Left: 28:05");
  EXPECT_EQ(console.AttributeAt(0, 24), 0x70);
  EXPECT_EQ(console.AttributeAt(79, 24), 0x70);  // erased to the end in its colours
  EXPECT_EQ(console.AttributeAt(0, 0), 0x0E);    // bright yellow
  EXPECT_EQ(console.y, 23);
  EXPECT_EQ(console.x, 0);
  EXPECT_EQ(console.attribute, 0x0E);
  // A long line wraps inside the window and scrolls it, not row 25.
  Write(std::string(100, 'x'));
  EXPECT_EQ(console.Row(22), std::string(80, 'x'));
  EXPECT_EQ(console.Row(23), std::string(20, 'x'));
  EXPECT_EQ(console.Row(24).substr(0, 10), " Seth Able");
  ExpectNoEscapeShown();

  // The end: the status line blanked, the whole screen scrolls again, the
  // cursor shown.
  Write("\x1b[?25l");
  EXPECT_FALSE(console.cursorShown);
  Write("\0337\x1b[25;1H\x1b[0m\x1b[2K\0338\0337\x1b[r\0338\x1b[0m\x1b[?25h");
  EXPECT_EQ(console.Row(24), "");
  EXPECT_TRUE(console.cursorShown);
  EXPECT_EQ(console.y, 23);
  EXPECT_EQ(console.attribute, 7);
  Write("\r\nend\r\n");
  EXPECT_EQ(console.Row(23), "end");
  ExpectNoEscapeShown();
}

TEST_F(ConsoleVtTest, CursorErasesAndColours) {
  struct Case {
    const char* bytes;
    int x, y;
    uint16_t attribute;
  } cases[] = {
      {"\x1b[5;10H", 9, 4, 7},
      {"\x1b[99;999H", 79, 24, 7},
      {"\x1b[H", 0, 0, 7},
      {"\x1b[3;3H\x1b[2A", 2, 0, 7},
      {"\x1b[3;3H\x1b[4B\x1b[5C\x1b[1D", 6, 6, 7},
      {"\x1b[31m", 0, 0, 4},
      {"\x1b[1;34;42m", 0, 0, 0x29},
      {"\x1b[0;7m", 0, 0, 0x70},
      {"\x1b[1;36m\x1b[22m", 0, 0, 3},
      {"\x1b[44m\x1b[49;39m", 0, 0, 7},
      {"\x1b[5;5H\x1b[s\x1b[H\x1b[u", 4, 4, 7},
      {"\x1b[?7l\x1b"
       "c",
       0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes + 1));
    console = FakeConsole();
    state = ConsoleVtState();
    Write(c.bytes);
    EXPECT_EQ(console.x, c.x);
    EXPECT_EQ(console.y, c.y);
    EXPECT_EQ(console.attribute, c.attribute);
  }
  // Erases: to the end of the line, to its start, the screen below.
  console = FakeConsole();
  state = ConsoleVtState();
  for (int i = 0; i < 4; ++i) Write("0123456789\r\n");
  Write("\x1b[1;4H\x1b[K\x1b[2;4H\x1b[1K\x1b[3;5H\x1b[J");
  EXPECT_EQ(console.Row(0), "012");
  EXPECT_EQ(console.Row(1), "    456789");
  EXPECT_EQ(console.Row(2), "0123");
  EXPECT_EQ(console.Row(3), "");
}

// A sequence cut between two writes is still one sequence; a lone ESC pair
// is dropped.
TEST_F(ConsoleVtTest, SequenceSplitAcrossWrites) {
  Write("\x1b[1;24r");
  Write("ab\x1b[");
  Write("3;1");
  Write("Hc\x1b");
  Write("cd");
  EXPECT_EQ(console.Row(0), "ab");
  EXPECT_EQ(console.Row(2), "cd");
  ExpectNoEscapeShown();
}

}  // namespace

}  // namespace zorb
