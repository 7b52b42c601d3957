/*
 * Checks the control file parser and the drop file names through their public functions, with
 * lines given in memory, so no file is read. Most tests run a table of cases and print the failing
 * case's input. Those that look only at settings go through the Parse helper, which also expects
 * that no STATUS error occurred; those that look at noted line numbers or at the error itself call
 * ParseControlFile directly.
 */
#include "doorkit/control_file.h"

#include <gtest/gtest.h>

#include "doorkit/number_text.h"

namespace zorb {

namespace {

// EXPECT does not end the test, so the settings are returned and checked even after a parse that
// stopped early.
ControlSettings Parse(const std::vector<std::string>& lines) {
  ControlParse parse = ParseControlFile(lines);
  EXPECT_FALSE(parse.invalidParameter);
  return parse.settings;
}

// With no lines the loop never runs, so these are the initial values of ControlSettings. Changing
// a default there means changing it here.
TEST(ControlFileTest, ParseEmptyKeepsDefaults) {
  ControlSettings s = Parse({});
  EXPECT_EQ(s.bbsType, BbsType::Local);
  EXPECT_TRUE(s.statusOn);
  EXPECT_FALSE(s.fossil);
  EXPECT_EQ(s.statFore, 7);
  EXPECT_EQ(s.statBack, 1);
  EXPECT_EQ(s.maxTime, 999);
  EXPECT_TRUE(s.localColor);
  EXPECT_EQ(s.pauseCode, "@PAUSE@");
  EXPECT_EQ(s.ports[0].base, 0x3F8);
  EXPECT_EQ(s.ports[3].irq, 3);
}

// One file mixes skipped lines, odd spacing and repeated keywords, so it also shows that a line
// which is ignored does not disturb its neighbours.
TEST(ControlFileTest, ParseCommentsCaseRestOfLineAndRepeats) {
  ControlSettings s = Parse({
      ";BBSTYPE WWIV",            // comment, ";" first
      " ;MAXTIME 5",              // comment, ";" second
      "x;MAXTIME 6",              // also a comment: ";" second
      "",                         // empty
      "      ",                   // no word
      "bbstype doorsys",          // small letters
      "SysopFirst   Mary Ann  ",  // rest of line, case kept, trimmed
      "SYSOPLAST O'Neil",
      "BBSNAME The\tTabbed  Board",  // a tab is no separator
      "MAXTIME 30",
      "MAXTIME 20",  // the later value wins
      "STATFORE 14 extra words",
      "FROBNICATE 1 2 3",  // unknown: ignored
      "BBSTYPE NOSUCH",    // unknown word: unchanged
      "PORT2 2E0 5",
      "LOCKBAUD 38400",
      "COMPORT 3",
      "MONO",
      "PAUSECODE <more>",
      "COMDEVICE /dev/Serial Port",
  });
  // Set by the small-letter line; the later NOSUCH finds no type and must not put Local back.
  EXPECT_EQ(s.bbsType, BbsType::DoorSys);
  EXPECT_EQ(s.sysopFirst, "Mary Ann");
  EXPECT_EQ(s.sysopLast, "O'Neil");
  // The tab and the double space both survive, because the name is the rest of the line and not
  // words joined again.
  EXPECT_EQ(s.bbsName, "The\tTabbed  Board");
  EXPECT_EQ(s.maxTime, 20);
  // Only the first word after STATFORE is read; "extra words" has no effect.
  EXPECT_EQ(s.statFore, 14);
  EXPECT_EQ(s.ports[1].base, 0x2E0);
  EXPECT_EQ(s.ports[1].irq, 5);
  EXPECT_EQ(s.lockBaud, 38400);
  EXPECT_EQ(s.comPort, 3);
  EXPECT_FALSE(s.localColor);
  EXPECT_EQ(s.pauseCode, "<more>");
  // The device keeps its case and its inner space: the upper-case copy serves only the comparison
  // with STDIO.
  EXPECT_EQ(s.comDevice, "/dev/Serial Port");
  EXPECT_FALSE(s.comStdio);
}

TEST(ControlFileTest, ParseKeywordTable) {
  struct Case {
    std::string line;
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // check.
    bool (*check)(const ControlSettings&);
  } cases[] = {
      {"STATUS OFF", [](const ControlSettings& s) { return !s.statusOn; }},
      {"status on", [](const ControlSettings& s) { return s.statusOn; }},
      {"FOSSIL", [](const ControlSettings& s) { return s.fossil && !s.xfossil; }},
      {"XFOSSIL", [](const ControlSettings& s) { return s.fossil && s.xfossil; }},
      {"BBSTYPE QUICK",
       [](const ControlSettings& s) { return s.bbsType == BbsType::Quick && s.color1; }},
      {"BBSTYPE RBBS",
       [](const ControlSettings& s) { return s.bbsType == BbsType::Rbbs && !s.color1; }},
      {"BBSTYPE PCB15", [](const ControlSettings& s) { return s.bbsType == BbsType::Pcb15; }},
      {"BBSTYPE 2AM", [](const ControlSettings& s) { return s.bbsType == BbsType::TwoAm; }},
      {"COLOR1", [](const ControlSettings& s) { return s.color1; }},
      {"STATBACK 4", [](const ControlSettings& s) { return s.statBack == 4; }},
      {"MAXTIME lots", [](const ControlSettings& s) { return s.maxTime == 999; }},
      {"COMDEVICE stdio",
       [](const ControlSettings& s) { return s.comStdio && s.comDevice.empty(); }},
      {"SYSOPFIRST", [](const ControlSettings& s) { return s.sysopFirst.empty(); }},
      {"BBSTYPE door32", [](const ControlSettings& s) { return s.bbsType == BbsType::Door32; }},
      {"COMDEVICE DOOR32",
       [](const ControlSettings& s) {
         // Without a name after DOOR32 the default file is used, and comDevice stays empty so that
         // the two sources of a line cannot both be set.
         return s.comDoor32 && s.door32Path == "door32.sys" && s.comDevice.empty() && !s.comStdio;
       }},
      {"COMDEVICE door32 /srv/bbs/node 3/DOOR32.SYS",
       [](const ControlSettings& s) {
         // The folder name "node 3" holds a space, so the path has to come from the rest of the
         // line; taken as a word it would end at "node".
         return s.comDoor32 && s.door32Path == "/srv/bbs/node 3/DOOR32.SYS";
       }},
      {"COMDEVICE /dev/door32",
       [](const ControlSettings& s) { return !s.comDoor32 && s.comDevice == "/dev/door32"; }},
      {"NOTELNET", [](const ControlSettings& s) { return s.noTelnet; }},
      {"notelnet", [](const ControlSettings& s) { return s.noTelnet; }},
      {"COMDEVICE DOOR32", [](const ControlSettings& s) { return !s.noTelnet; }},
  };
  // Each line is parsed alone over fresh defaults. For "status on", already the default, the real
  // check is the one in Parse: the small-letter word must not count as invalid.
  for (const Case& c : cases) EXPECT_TRUE(c.check(Parse({c.line}))) << c.line;
  // The table sees only settings, so this adds that the keyword is not noted as unknown either.
  EXPECT_TRUE(ParseControlFile({"NOTELNET"}).unknownLines.empty());
}

TEST(ControlFileTest, MaxTimeBelowOneIsABadValueThatKeepsTheSetting) {
  // One typo must not take every player's time for the day.
  struct Case {
    std::vector<std::string> lines;
    int maxTime;
    bool set;
    // Stays empty for "lots" and for a bare MAXTIME: without a number there is nothing below 1 to
    // note.
    std::vector<int> bad;
  } cases[] = {
      {{"MAXTIME 0"}, 999, false, {1}},
      {{"MAXTIME -5"}, 999, false, {1}},
      {{"MAXTIME -99999999999"}, 999, false, {1}},
      {{"MAXTIME 20", "maxtime 0"}, 20, true, {2}},
      {{"MAXTIME 1"}, 1, true, {}},
      {{"MAXTIME lots"}, 999, false, {}},
      {{"MAXTIME"}, 999, false, {}},
  };
  for (const Case& c : cases) {
    const ControlParse parse = ParseControlFile(c.lines);
    EXPECT_EQ(parse.settings.maxTime, c.maxTime) << c.lines.back();
    // Set only by an accepted value, which lets a caller tell a given MAXTIME from the default
    // 999.
    EXPECT_EQ(parse.settings.maxTimeSet, c.set) << c.lines.back();
    EXPECT_EQ(parse.badMaxTimeLines, c.bad) << c.lines.back();
  }
}

TEST(ControlFileTest, ParseLongLinesAreCut) {
  std::string longName(100, 'N');
  ControlSettings s = Parse({"BBSNAME " + longName, std::string(300, 'X') + " MAXTIME 1"});
  // The whole line is 108 characters, under the 255 limit, so it is the 80-character limit on a
  // value that cuts the name.
  EXPECT_EQ(s.bbsName, std::string(80, 'N'));
  // The second line is cut to 255 X's, which form one unknown keyword; its MAXTIME is not applied.
  EXPECT_EQ(s.maxTime, 999);
}

TEST(ControlFileTest, NumbersSaturateAtTheirFieldsRange) {
  // A number beyond its field holds at the field's end: it never wraps round
  // into a small or negative value.
  const std::string huge = "99999999999999999999";
  struct Case {
    std::string line;
    // Returns long so that the int fields and the long lockBaud fit one table. The inputs
    // 4294967297 and 4294967300 are 2^32 plus 1 and plus 4: wrapped to 32 bits they would pass for
    // the ordinary values 1 and 4.
    long (*value)(const ControlSettings&);
    long expected;
  } cases[] = {
      {"MAXTIME " + huge, [](const ControlSettings& s) -> long { return s.maxTime; }, 32767},
      {"MAXTIME 40000", [](const ControlSettings& s) -> long { return s.maxTime; }, 32767},
      // Below 1 minute MAXTIME is no value at all: the default stays.
      {"MAXTIME -" + huge, [](const ControlSettings& s) -> long { return s.maxTime; }, 999},
      {"STATFORE " + huge, [](const ControlSettings& s) -> long { return s.statFore; }, 255},
      {"STATBACK -3", [](const ControlSettings& s) -> long { return s.statBack; }, 0},
      {"COMPORT 4294967297", [](const ControlSettings& s) -> long { return s.comPort; }, 255},
      {"LOCKBAUD " + huge, [](const ControlSettings& s) -> long { return s.lockBaud; },
       kSpeedRange.high},
      {"LOCKBAUD -9600", [](const ControlSettings& s) -> long { return s.lockBaud; }, 0},
      {"PORT1 FFFFFFFFFFFFFFFFFFFFF 4294967300",
       [](const ControlSettings& s) -> long { return s.ports[0].base; }, 0xFFFF},
      {"PORT1 3F8 4294967300", [](const ControlSettings& s) -> long { return s.ports[0].irq; },
       255},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value(Parse({c.line})), c.expected) << c.line;
}

TEST(ControlFileTest, ParseInvalidStatusStops) {
  for (const char* line : {"STATUS MAYBE", "STATUS"}) {
    ControlParse parse = ParseControlFile({"COLOR", line, "MAXTIME 5"});
    EXPECT_TRUE(parse.invalidParameter) << line;
    EXPECT_EQ(parse.invalidLine, 2) << line;
    EXPECT_EQ(parse.settings.maxTime, 999) << line;
  }
}

TEST(ControlFileTest, UnknownKeywordsAreNotedByLine) {
  // Comments, blank lines and every known keyword (PORT1 to PORT4 included)
  // are not noted; a misspelt or unknown word is, and changes nothing.
  ControlParse parse = ParseControlFile({"; COMDEVISE is a comment", "", "COMDEVISE STDIO",
                                         "PORT4 3E8 4", "PORT5 3E8 4", "  maxtime 20",
                                         "MAXTIMES 30", "BBSTYPE DOOR32", "COMDEVICE STDIO"});
  EXPECT_EQ(parse.unknownLines, (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(parse.comDeviceLine, 9);
  EXPECT_EQ(parse.settings.maxTime, 20);
}

// The node changes the name only for the DORINFO types; the others give a fixed name.
TEST(ControlFileTest, DropFileNameByType) {
  EXPECT_EQ(DropFileName(BbsType::Local, "3"), "");
  EXPECT_EQ(DropFileName(BbsType::Quick, "3"), "DORINFO3.DEF");
  EXPECT_EQ(DropFileName(BbsType::Pcb12, "3"), "PCBOARD.SYS");
  EXPECT_EQ(DropFileName(BbsType::Wc30, "3"), "DOOR.SYS");
  EXPECT_EQ(DropFileName(BbsType::TriBbs, "3"), "TRIBBS.SYS");
  EXPECT_EQ(DropFileName(BbsType::Door32, "3"), "DOOR32.SYS");
}

TEST(ControlFileTest, DorinfoFileNamesByNode) {
  // One character for the node, as DOS holds it; two countings from node 10.
  using Names = std::vector<std::string>;
  // Names are compared in order, since the order is the one in which they are looked for. "03" is
  // read as the number 3, and nodes outside 1 to 36 leave DORINFO1.DEF alone.
  const struct {
    std::string node;
    Names names;
  } cases[] = {
      {"1", {"DORINFO1.DEF"}},
      {"3", {"DORINFO3.DEF", "DORINFO1.DEF"}},
      {"03", {"DORINFO3.DEF", "DORINFO1.DEF"}},
      {"9", {"DORINFO9.DEF", "DORINFO1.DEF"}},
      {"10", {"DORINFO0.DEF", "DORINFOA.DEF", "DORINFO1.DEF"}},
      {"11", {"DORINFOA.DEF", "DORINFOB.DEF", "DORINFO1.DEF"}},
      {"35", {"DORINFOY.DEF", "DORINFOZ.DEF", "DORINFO1.DEF"}},
      {"36", {"DORINFOZ.DEF", "DORINFO1.DEF"}},
      {"37", {"DORINFO1.DEF"}},
      {"255", {"DORINFO1.DEF"}},
      {"0", {"DORINFO1.DEF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DorinfoFileNames(c.node), c.names) << c.node;
  // DropFileName gives just the first candidate, so for node 10 the "A" name is found only through
  // DorinfoFileNames.
  EXPECT_EQ(DropFileName(BbsType::Rbbs, "10"), "DORINFO0.DEF");
}

// Tries both orders, since each form must undo what the other has set.
TEST(ControlFileTest, LaterComDeviceReplacesDoor32) {
  ControlSettings s = Parse({"COMDEVICE DOOR32 a.sys", "COMDEVICE STDIO"});
  EXPECT_TRUE(s.comStdio);
  EXPECT_FALSE(s.comDoor32);
  // The a.sys of the first line must be cleared, not merely ignored.
  EXPECT_TRUE(s.door32Path.empty());
  s = Parse({"COMDEVICE STDIO", "COMDEVICE DOOR32"});
  EXPECT_FALSE(s.comStdio);
  EXPECT_TRUE(s.comDoor32);
}

}  // namespace

}  // namespace zorb
