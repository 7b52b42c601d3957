#include "terminal/local_ansi.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

// The pieces flattened: characters in [brackets], raw bytes as they are.
std::string View(const std::vector<std::string>& parts, bool ansi = true, bool color = true,
                 DoorAttr* attrOut = nullptr, bool* damaged = nullptr) {
  LocalAnsiState state;
  DoorAttr attr;
  LocalView view;
  for (const std::string& p : parts) ViewDoorText(state, attr, p, ansi, color, view);
  std::string out;
  for (const LocalPiece& piece : view.pieces)
    out += piece.characters ? "[" + piece.bytes + "]" : piece.bytes;
  if (attrOut) *attrOut = attr;
  if (damaged) *damaged = view.statusDamaged;
  return out;
}

TEST(LocalAnsiTest, ViewKeepsTheStatusLineDamageOfAnEarlierErase) {
  bool damaged = false;
  View({"\x1b[J\x1b[1J"}, true, true, nullptr, &damaged);
  EXPECT_TRUE(damaged);
}

TEST(LocalAnsiTest, ViewWithoutAnsiShowsEveryEscape) {
  EXPECT_EQ(View({"\x1b[\x1b[0J"}, false), "\xe2\x86\x90[[]\xe2\x86\x90[[0J]");
}

TEST(LocalAnsiTest, ViewSortsCharactersAndControls) {
  EXPECT_EQ(View({"Hi \xb0\xdb\r\nx\a"}), "[Hi \xb0\xdb]\r\n[x]\a");
}

TEST(LocalAnsiTest, ViewRewritesSequencesForTheWindow) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\x1b[1;33mA", "\x1b[1;33m[A]"},  // colours pass
      {"\x1b[2J", kClearWindow},         // clear: rows 1-24 only, cursor home
      {"\x1b[25;1H", "\x1b[24;1H"},      // kept off the status line
      {"\x1b[40;10f", "\x1b[24;10H"},
      {"\x1b[H", "\x1b[1;1H"},
      {"\x1b[5A\x1b[2C\x1b[K", "\x1b[5A\x1b[2C\x1b[K"},
      {"\x1b[s\x1b[u", "\0337\0338"},
      {"\x1b[1;25r\x1b[?1049h\x1b"
       "cZ",
       "[Z]"},  // margins, screens, resets: not shown
      // An ESC inside a sequence starts a new one instead of reaching the
      // screen (ESC # 8 would fill it, status line and all); odd parameters
      // are not passed on.
      {"\x1b[\x1b#8m", "[8m]"},
      {"\x1b[3\x0b"
       "1m\x1b[1:2m\x1b[007B",
       "[1m]\x1b[0;37;40m\x1b[7B"},
      // More numbers than a terminal keeps: shown as the colour they gave.
      {"\x1b[1;2;3;4;5;6;7;8;9;2;2;2;2;2;2;2;33mA", "\x1b[0;1;5;33;40m[A]"},
  };
  for (const Case& c : cases) EXPECT_EQ(View({c.in}), c.out) << c.in.substr(1);
}

TEST(LocalAnsiTest, ViewSequenceSplitAcrossWrites) {
  DoorAttr attr;
  EXPECT_EQ(View({"a\x1b", "[3", "1mb"}, true, true, &attr), "[a]\x1b[31m[b]");
  EXPECT_EQ(attr.fore, 4);
}

TEST(LocalAnsiTest, ViewMonoDropsColoursButFollowsThem) {
  DoorAttr attr;
  EXPECT_EQ(View({"\x1b[1;32mok"}, true, false, &attr), "[ok]");
  EXPECT_EQ(attr.fore, 10);
}

TEST(LocalAnsiTest, ViewWithoutAnsiShowsEscapesAsCharacters) {
  DoorAttr attr;
  EXPECT_EQ(View({"\x1b[31mX"}, false, true, &attr), "\xe2\x86\x90[[31mX]");
  EXPECT_EQ(attr.fore, 4);
}

TEST(LocalAnsiTest, ViewEraseBelowDamagesStatusLine) {
  bool damaged = false;
  View({"\x1b[J"}, true, true, nullptr, &damaged);
  EXPECT_TRUE(damaged);
  View({"\x1b[1J"}, true, true, nullptr, &damaged);
  EXPECT_FALSE(damaged);
}

TEST(LocalAnsiTest, ViewTracksSavedCursor) {
  LocalAnsiState state;
  DoorAttr attr;
  LocalView view;
  ViewDoorText(state, attr, "\x1b[s", true, true, view);
  EXPECT_TRUE(state.cursorSaved);
  ViewDoorText(state, attr, "x\x1b[u", true, true, view);
  EXPECT_FALSE(state.cursorSaved);
  ViewDoorText(state, attr, "\0337", true, true, view);
  EXPECT_TRUE(state.cursorSaved);
  ViewDoorText(state, attr, "\0338", true, true, view);
  EXPECT_FALSE(state.cursorSaved);
}

}  // namespace

}  // namespace zorb
