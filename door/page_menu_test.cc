/*
 * Pins the text rules that lie between a page file and the run batch: pairing lines into entries,
 * choosing the title, putting the node in, and making command and hook lines fit for a batch. The
 * functions are called directly with strings, so no menu is shown and no batch is written. The
 * table tests print the row's name or input on failure, because the line of the shared check would
 * not tell which row broke.
 */
#include "door/page_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorb {

namespace {

// Both expected lists have one item per entry kept, since a command and its display line are
// matched by index.
struct ReadCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> commands;
  std::vector<std::string> displays;
};

// A comment line is skipped only where a command is expected, so ";Alpha" after "A.EXE" becomes
// that entry's display line. ZORB's own pair is dropped after its display line has been read too,
// which keeps the pairs behind it in step.
TEST(PageMenuTest, ReadPageEntriesFollowsTheReadingRules) {
  const std::vector<ReadCase> cases = {
      {"two pairs",
       {"A.EXE *", "`2Alpha", "B.EXE", "`3Beta"},
       {"A.EXE *", "B.EXE"},
       {"`2Alpha", "`3Beta"}},
      {"comment and empty lines between pairs",
       {"A.EXE", "Alpha", "; a comment", "", "", "B.EXE", "Beta"},
       {"A.EXE", "B.EXE"},
       {"Alpha", "Beta"}},
      {"file ends in a comment", {"A.EXE", "Alpha", "; the end"}, {"A.EXE"}, {"Alpha"}},
      {"file ends in empty lines after a comment",
       {"A.EXE", "Alpha", ";", ""},
       {"A.EXE"},
       {"Alpha"}},
      {"own pairs dropped",
       {"call /l/zorb2.bat * 2", "`2Deep Forest", "A.EXE", "Alpha", "x Zorb3.BAT", "t"},
       {"A.EXE"},
       {"Alpha"}},
      {"only own pairs", {"call /l/zorb1.bat * 1", "`2Deep Forest"}, {}, {}},
      {"pair cut short", {"A.EXE", "Alpha", "B.EXE"}, {"A.EXE", "B.EXE"}, {"Alpha", ""}},
      {"comment line as display line is shown", {"A.EXE", ";Alpha"}, {"A.EXE"}, {";Alpha"}},
      {"blank before semicolon is an entry line", {" ;A.EXE", "Alpha"}, {" ;A.EXE"}, {"Alpha"}},
      {"empty file", {}, {}, {}},
  };
  for (const ReadCase& c : cases) {
    const PageEntries entries = ReadPageEntries(c.lines);
    EXPECT_EQ(entries.commands, c.commands) << c.name;
    EXPECT_EQ(entries.displays, c.displays) << c.name;
  }
}

TEST(PageMenuTest, ReadPageEntriesCutsLinesAndStopsAtNine) {
  std::vector<std::string> lines;
  // Eleven pairs are two more than the keys 1 to 9 can choose.
  for (int i = 1; i <= 11; ++i) {
    lines.push_back("GAME" + std::to_string(i) + ".EXE " + std::string(300, 'x'));
    lines.push_back("Game " + std::to_string(i));
  }
  const PageEntries entries = ReadPageEntries(lines);
  ASSERT_EQ(entries.commands.size(), 9u);
  // "GAME1.EXE " and 300 x's make 310 characters before the cut.
  EXPECT_EQ(entries.commands[0].size(), 255u);
  EXPECT_EQ(entries.displays[8], "Game 9");
}

// A blank before the digit is skipped, but "2x" reads as 0 and "10" is held at 10; neither is in 1
// to 9, so the argument itself comes back.
TEST(PageMenuTest, PickPageTitleByPageValue) {
  EXPECT_EQ(PickPageTitle("1"), "`2Deep Forest");
  EXPECT_EQ(PickPageTitle("2"), "`2Deep Forest`%: `0North");
  EXPECT_EQ(PickPageTitle(" 9"), "`2Deep Forest`%: `0SouthWest");
  EXPECT_EQ(PickPageTitle("0"), "0");
  EXPECT_EQ(PickPageTitle("10"), "10");
  EXPECT_EQ(PickPageTitle("x"), "x");
  EXPECT_EQ(PickPageTitle("2x"), "2x");
}

TEST(PageMenuTest, InsertNodeNumberReplacesEveryStarOnce) {
  EXPECT_EQ(InsertNodeNumber("C:\\IGM\\GAME.EXE * /N*", "3"), "C:\\IGM\\GAME.EXE 3 /N3");
  EXPECT_EQ(InsertNodeNumber("GAME.EXE", "3"), "GAME.EXE");
  // The command is walked once, so a star that came in with the node text is not replaced again.
  EXPECT_EQ(InsertNodeNumber("**", "a*"), "a*a*");
  // 250 characters and three times "12" make 256, one over the limit, so the last "2" is lost.
  EXPECT_EQ(InsertNodeNumber(std::string(250, 'x') + "***", "12"), std::string(250, 'x') + "12121");
}

TEST(PageMenuTest, NoControlByteOfAListFileReachesTheRunBatch) {
  // A CR or LF ends a batch line for some command interpreters: a second
  // command. A tab stays a word's end.
  const struct {
    // The hook column keeps its stars because BuildHookLine is given no node. In the first row the
    // CR vanishes without a blank in its place, so "3" and "DEL" join into one argument.
    std::string command, runBatch, hook;
  } cases[] = {
      {"C:\\IGM\\ALPHA.EXE *\rDEL C:\\*.*", "C:\\IGM\\ALPHA.EXE 3DEL C:\\3.3",
       "HOOK.EXE C:\\IGM\\ALPHA.EXE *DEL C:\\*.*"},
      {"GAME.EXE\t*\t/N*", "GAME.EXE 3 /N3", "HOOK.EXE GAME.EXE * /N*"},
      {"GAME.EXE *\n\x1b[2J\x07\x1a\x7f\x01", "GAME.EXE 3[2J", "HOOK.EXE GAME.EXE *[2J"},
      {"GAME.EXE * > NUL", "GAME.EXE 3 > NUL", "HOOK.EXE GAME.EXE *  NUL"},
      {"C:\\IGM\\\x82T\xc9.EXE *", "C:\\IGM\\\x82T\xc9.EXE 3", "HOOK.EXE C:\\IGM\\\x82T\xc9.EXE *"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunBatchCommand(c.command, "3"), c.runBatch) << c.command;
    EXPECT_EQ(BuildHookLine("HOOK.EXE", c.command), c.hook) << c.command;
  }
}

// LORD runs a module's command as a command line, where a "%" stays: the
// run batch doubles it, after the node is in, and keeps the stars' nodes.
TEST(PageMenuTest, TheRunBatchRunsAPercentAsLordWould) {
  const struct {
    std::string command, runBatch;
  } cases[] = {
      {"\"C:\\BBS 100%\\LORD\\IGM\\GAME.EXE\" *", "\"C:\\BBS 100%%\\LORD\\IGM\\GAME.EXE\" 3"},
      {"GAME.EXE /N* %1 %PATH% 50%", "GAME.EXE /N3 %%1 %%PATH%% 50%%"},
      {"GAME.EXE *", "GAME.EXE 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunBatchCommand(c.command, "3"), c.runBatch) << c.command;
  // The program's path is doubled as well, since it stands on the same batch line as the display
  // text.
  EXPECT_EQ(BuildHookLine("C:\\BBS 100%\\HOOK.EXE", "50% off"), "C:\\BBS 100%%\\HOOK.EXE 50%% off");
}

TEST(PageMenuTest, BuildHookLineKeepsTheDisplayLinePlain) {
  EXPECT_EQ(BuildHookLine("HOOK.EXE", "`2The Pit"), "HOOK.EXE `2The Pit");
  // Each dropped sign leaves the blanks on both its sides, hence the double blanks.
  EXPECT_EQ(BuildHookLine("HOOK.EXE", "100% fun | del *.* > nul & <x>"),
            "HOOK.EXE 100%% fun  del *.*  nul  x");
  EXPECT_EQ(BuildHookLine("HOOK.EXE", "%PATH%"), "HOOK.EXE %%PATH%%");
  EXPECT_EQ(BuildHookLine("HOOK.EXE", "Pit\rdel *.*\x1a"), "HOOK.EXE Pitdel *.*");
}

TEST(PageMenuTest, BuildHookLineCutAt255WithoutSplittingPercent) {
  const std::string program(253, 'p');
  // 253 characters and the blank leave one place of the 255, which "a" takes.
  EXPECT_EQ(BuildHookLine(program, "a%b"), program + " a");
  EXPECT_EQ(BuildHookLine(program, "ab"), program + " a");
  EXPECT_EQ(BuildHookLine(std::string(300, 'p'), "ab").size(), 255u);
  // One place is left after 254 characters, but a doubled percent needs two: the text ends there,
  // and nothing behind it moves up.
  EXPECT_EQ(BuildHookLine(std::string(254, 'p') + "%", "ab"), std::string(254, 'p'));
}

}  // namespace

}  // namespace zorb
