#include "tools/parts/lord_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorb {

namespace {

// Comments and blank lines count for nothing, even between two pairs, so a command takes the next
// remaining line as its display text. LONE.EXE has no line after it and still makes a place, with
// an empty display.
TEST(LordMenuTest, ReadOtherPlacesSkipsCommentsAndPairsTheRest) {
  std::vector<std::string> lines{"; LORD's Other Places",
                                 "",
                                 "",
                                 "call /srv/lord/zorb1.bat * 1",
                                 "`2Deep Forest",
                                 ";between",
                                 "",
                                 "igm/GAME.EXE * /N*",
                                 "`2Game",
                                 "LONE.EXE"};
  std::vector<OtherPlace> places = ReadOtherPlaces(lines);
  // The size is asserted, not just expected, because the lines below index up to places[2].
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].command, "call /srv/lord/zorb1.bat * 1");
  EXPECT_EQ(places[0].display, "`2Deep Forest");
  EXPECT_EQ(places[1].command, "igm/GAME.EXE * /N*");
  EXPECT_EQ(places[2].command, "LONE.EXE");
  EXPECT_EQ(places[2].display, "");
}

// Each colour starts with an SGR reset, so the bold of a bright colour does not leak into a dark
// one after it. In the last case an unknown code, a doubled backtick and a backtick at the end all
// vanish, leaving "abc".
TEST(LordMenuTest, RenderLordColorsGivesPcColoursAsSgr) {
  struct Case {
    std::string text, ansi;
  } cases[] = {
      {"plain", "plain"},
      {"`2Deep Forest`%: `0North", "\x1b[0;32mDeep Forest\x1b[0;1;37m: \x1b[0;1;32mNorth"},
      {"`1b`3c`4r`5m`6y`7w`8d",
       "\x1b[0;34mb\x1b[0;36mc\x1b[0;31mr\x1b[0;35mm\x1b[0;33my"
       "\x1b[0;37mw\x1b[0;1;30md"},
      {"`9`!`@`#`$", "\x1b[0;1;34m\x1b[0;1;36m\x1b[0;1;31m\x1b[0;1;35m\x1b[0;1;33m"},
      {"a`rb``c`", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderLordColors(c.text), c.ansi) << c.text;
}

TEST(LordMenuTest, LordMenuTextListsNinePlacesAtMost) {
  std::vector<OtherPlace> places;
  // Eleven places go in, so "Place 10" is the first that must be missing from the text.
  for (int i = 1; i <= 11; ++i) places.push_back({"X.EXE", "`2Place " + std::to_string(i)});
  std::string text = LordMenuText(places, 3, "Player 3");
  EXPECT_NE(text.find("`%  Other Places`2 - `0Node 3\r\n"), std::string::npos);
  EXPECT_NE(text.find("  `2(`09`2) `2`2Place 9\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Place 10"), std::string::npos);
  EXPECT_NE(text.find("(`0Q`2) `2Return to the town square\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "]: ");
}

// A star is replaced inside a word too: with node 12, "/N*" becomes "/N12". Digits already in the
// command stay as they are.
TEST(LordMenuTest, InsertNodeReplacesEveryStar) {
  EXPECT_EQ(InsertNode("call /srv/lord/zorb2.bat * 2", 3), "call /srv/lord/zorb2.bat 3 2");
  EXPECT_EQ(InsertNode("GAME.EXE * /N*", 12), "GAME.EXE 12 /N12");
  EXPECT_EQ(InsertNode("NOSTAR.EXE", 1), "NOSTAR.EXE");
}

TEST(LordMenuTest, NodeFilesTellLocalFromConnected) {
  std::vector<std::string> local = NodeControlLines(2, NodeLine{});
  std::vector<std::string> stdio = NodeControlLines(2, NodeLine{"STDIO"});
  std::vector<std::string> device = NodeControlLines(2, NodeLine{"/dev/pts/7"});
  EXPECT_EQ(ComDeviceOf(local), "");
  EXPECT_EQ(ComDeviceOf(stdio), "STDIO");
  EXPECT_EQ(ComDeviceOf(device), "/dev/pts/7");
  EXPECT_NE(std::find(local.begin(), local.end(), "BBSTYPE LOCAL"), local.end());
  EXPECT_NE(std::find(device.begin(), device.end(), "BBSTYPE DOORSYS"), device.end());

  std::vector<std::string> localInfo = NodeInfoLines(2, NodeLine{});
  std::vector<std::string> remoteInfo = NodeInfoLines(2, NodeLine{"STDIO"});
  // Guards the fixed indexes below, since the file is read by line position.
  ASSERT_GE(localInfo.size(), 11u);
  EXPECT_EQ(localInfo[0], "2");
  EXPECT_EQ(localInfo[4], "60");
  EXPECT_EQ(localInfo[6], "Player 2");
  EXPECT_EQ(localInfo[8], "0");
  EXPECT_EQ(localInfo[9], "0");
  EXPECT_NE(remoteInfo[8], "0");
  EXPECT_NE(remoteInfo[9], "0");
}

// The keyword matches in either case, but the value keeps its own, which matters for a device
// path. Blanks around both are dropped, and neither a keyword without a value nor a longer word
// such as COMDEVICES counts.
TEST(LordMenuTest, ComDeviceOfIsCaseBlindAndTakesTheLastValue) {
  EXPECT_EQ(ComDeviceOf({"comdevice /dev/ttyUSB0", "  ComDevice   /dev/Pts/3  "}), "/dev/Pts/3");
  EXPECT_EQ(ComDeviceOf({"COMDEVICE", "COMDEVICES x"}), "");
}

}  // namespace

}  // namespace zorb
