#include "lists/module_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

using Lines = std::vector<std::string>;

// The match is a plain substring test: "BIGZORBY.EXE *" counts as own although it is no page
// entry, while "zor b" fails because the four letters must stand together.
TEST(ModuleListTest, IsOwnLineFindsTheMarkerWordInAnyCase) {
  struct Case {
    std::string line;
    bool own;
  } cases[] = {
      {"call /srv/lord/zorb2.bat * 2", true},
      {"C:\\IGM\\Zorb3.bat", true},
      {"; installed by ZORB", true},
      {"BIGZORBY.EXE *", true},
      {"zOrB", true},
      {"zor b", false},
      {"Z-O-R-B", false},
      {"", false},
      {"`2Deep Forest`%: `0North", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOwnLine(c.line), c.own) << c.line;
}

TEST(ModuleListTest, IsCommentLineTakesSemicolonFirstAndEmptyLines) {
  EXPECT_TRUE(IsCommentLine(";"));
  EXPECT_TRUE(IsCommentLine("; LORD IGMs"));
  EXPECT_TRUE(IsCommentLine(""));
  // Only the first character decides, so a blank before the semicolon makes the line an entry line
  // that takes part in pairing.
  EXPECT_FALSE(IsCommentLine(" ;indented"));
  EXPECT_FALSE(IsCommentLine("C:\\IGM\\GAME.EXE *"));
}

// The comment-line and pairing rules, one small file per row.
TEST(ModuleListTest, ParseSortsLinesAndPairsEntryLines) {
  struct Case {
    const char* what;
    Lines file;
    Lines comments;
    Lines entries;
    int own;
    std::vector<ModuleEntry> pairs;
  } cases[] = {
      {"plain modules",
       {"a *", "A", "b *", "B"},
       {},
       {"a *", "A", "b *", "B"},
       0,
       {{"a *", "A"}, {"b *", "B"}}},
      {"comment naming ZORB counts as own",
       {";ZORB moved these", "a *", "A"},
       {";ZORB moved these"},
       {"a *", "A"},
       1,
       {{"a *", "A"}}},
      {"blank before semicolon is an entry line",
       {" ;x", "X"},
       {},
       {" ;x", "X"},
       0,
       {{" ;x", "X"}}},
      {"empty lines after a comment are comment lines",
       {";c", "", "", "m *", "M"},
       {";c", "", ""},
       {"m *", "M"},
       0,
       {{"m *", "M"}}},
      {"comment inside a module does not split it",
       {"m *", ";between", "M"},
       {";between"},
       {"m *", "M"},
       0,
       {{"m *", "M"}}},
      {"empty lines never shift the pairing",
       {"", "a *", "A", "", "b *", "B", ""},
       {"", "", ""},
       {"a *", "A", "b *", "B"},
       0,
       {{"a *", "A"}, {"b *", "B"}}},
      {"page entry and mixed-case mark",
       {"call /l/zorb1.bat * 1", "`2Deep Forest", "x *", "Zorbix"},
       {},
       {"call /l/zorb1.bat * 1", "`2Deep Forest", "x *", "Zorbix"},
       2,
       {{"call /l/zorb1.bat * 1", "`2Deep Forest"}, {"x *", "Zorbix"}}},
      {"last single line pairs with an empty display line",
       {"a *", "A", "b *"},
       {},
       {"a *", "A", "b *"},
       0,
       {{"a *", "A"}, {"b *", ""}}},
      {"empty file", {}, {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModuleListFile file = ParseModuleList(c.file);
    EXPECT_EQ(file.commentLines, c.comments);
    EXPECT_EQ(file.entryLines, c.entries);
    EXPECT_EQ(file.ownCount, c.own);
    std::vector<ModuleEntry> pairs = PairEntryLines(file.entryLines);
    ASSERT_EQ(pairs.size(), c.pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_EQ(pairs[i].commandLine, c.pairs[i].commandLine);
      EXPECT_EQ(pairs[i].displayLine, c.pairs[i].displayLine);
    }
  }
}

TEST(ModuleListTest, ParseCutsLinesAt255) {
  const std::string longLine(300, 'x');
  ModuleListFile file = ParseModuleList({";" + longLine, longLine});
  EXPECT_EQ(file.commentLines[0], ";" + std::string(254, 'x'));
  EXPECT_EQ(file.entryLines[0], std::string(255, 'x'));
}

TEST(ModuleListTest, ParseKeepsEveryLineOfALongFile) {
  Lines lines;
  for (int i = 1; i <= 130; ++i) {
    lines.push_back("game" + std::to_string(i) + " *");
    if (i % 5 == 0) lines.push_back("; note " + std::to_string(i));
  }
  ModuleListFile file = ParseModuleList(lines);
  EXPECT_EQ(file.entryLines.size(), 130u);
  EXPECT_EQ(file.commentLines.size(), 26u);
  EXPECT_EQ(file.entryLines.back(), "game130 *");
  EXPECT_EQ(file.commentLines.back(), "; note 130");
}

TEST(ModuleListTest, ReadModuleListTakesDosText) {
  TempDir dir;
  const std::string path = dir.path + "3rdparty.dat";
  WriteFileBytes(path, ";head\r\n\r\na *\nA\r\ncall zorb1.bat\r\nT\x1aignored\r\n");
  ModuleListFile file = ReadModuleList(path);
  EXPECT_EQ(file.commentLines, (Lines{";head", ""}));
  EXPECT_EQ(file.entryLines, (Lines{"a *", "A", "call zorb1.bat", "T"}));
  EXPECT_EQ(file.ownCount, 1);

  WriteFileBytes(path, "a *\r\nA");
  EXPECT_EQ(ReadModuleList(path).entryLines, (Lines{"a *", "A"}));
}

}  // namespace

}  // namespace zorb
