/*
 * Checks the module manager's list building and deletion on lines held in memory, with no file
 * read or written. Most tests run a file's lines through TakeModuleLines and PairManagerEntries,
 * then compare line numbers and display texts. The numbers matter because DeleteModuleLines is
 * given them together with the original lines, so they must count the skipped lines too.
 */
#include "sysop_console/module_manager.h"

#include <gtest/gtest.h>

namespace zorb {

using Lines = std::vector<std::string>;

namespace {

std::vector<int> LineNumbers(const std::vector<ManagerEntry>& entries) {
  std::vector<int> numbers;
  for (const ManagerEntry& e : entries) numbers.push_back(e.lineNumber);
  return numbers;
}

std::vector<std::string> Displays(const std::vector<ManagerEntry>& entries) {
  std::vector<std::string> displays;
  for (const ManagerEntry& e : entries) displays.push_back(e.displayText);
  return displays;
}

}  // namespace

TEST(ModuleManagerTest, TakeModuleLinesExample) {
  Lines file = {"; modules", "a.exe *", "`2Alpha", "", "b.exe *", "`2Beta"};
  std::vector<ManagerEntry> entries = PairManagerEntries(TakeModuleLines(file), "/l/3rdparty.da1");
  EXPECT_EQ(LineNumbers(entries), (std::vector<int>{2, 5}));
  EXPECT_EQ(Displays(entries), (Lines{"`2Alpha", "`2Beta"}));
  EXPECT_EQ(entries[1].filePath, "/l/3rdparty.da1");
  EXPECT_EQ(DeleteModuleLines(file, 5), (Lines{"; modules", "a.exe *", "`2Alpha"}));
}

TEST(ModuleManagerTest, TakeModuleLinesNumberingTable) {
  struct Case {
    const char* what;
    Lines file;
    std::vector<int> numbers;
    Lines displays;
  } cases[] = {
      {"page entries passed over",
       {"call /l/zorb1.bat * 1", "`2Deep Forest", "call /l/zorb2.bat * 2", "`2North", "m.exe",
        "`2M"},
       {5},
       {"`2M"}},
      {"a line beginning with the marker word is taken",
       {"ZORBTOOL.EXE *", "`2Tool"},
       {1},
       {"`2Tool"}},
      {"a comment with the marker takes the next line away",
       {"; zorb pages", "lost.exe", "a.exe", "`2A"},
       {3},
       {"`2A"}},
      {"the line after a page entry goes whatever it holds",
       {"call zorb1.bat", "", "a.exe", "`2A"},
       {3},
       {"`2A"}},
      {"an odd last line is ignored", {"a.exe", "`2A", "b.exe"}, {1}, {"`2A"}},
      {"a comment between command and display is skipped",
       {"a.exe", "; note", "`2A"},
       {1},
       {"`2A"}},
      {"no lines", {}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<ManagerEntry> entries = PairManagerEntries(TakeModuleLines(c.file), "f");
    EXPECT_EQ(LineNumbers(entries), c.numbers) << c.what;
    EXPECT_EQ(Displays(entries), c.displays) << c.what;
  }
}

TEST(ModuleManagerTest, TakeModuleLinesTakesEveryModuleBeyondNine) {
  Lines file;
  for (int i = 1; i <= 30; ++i) {
    file.push_back("m" + std::to_string(i) + ".exe");
    file.push_back("`2Module " + std::to_string(i));
  }
  std::vector<ManagerEntry> entries = PairManagerEntries(TakeModuleLines(file), "f");
  ASSERT_EQ(entries.size(), 30u);
  EXPECT_EQ(entries[29].displayText, "`2Module 30");
  EXPECT_EQ(entries[29].lineNumber, 59);
  EXPECT_EQ(DeleteModuleLines(file, 59), Lines(file.begin(), file.end() - 2));
}

TEST(ModuleManagerTest, LongLinesAreCutForTheListOnly) {
  Lines file = {std::string(200, 'c'), std::string(200, 'd')};
  std::vector<ManagerEntry> entries = PairManagerEntries(TakeModuleLines(file), "f");
  ASSERT_EQ(entries.size(), 1u);
  // The 200 characters are cut to 150 when taken and to 120 when paired.
  EXPECT_EQ(entries[0].displayText, std::string(120, 'd'));
  Lines longFile;
  for (int i = 0; i < 200; ++i) longFile.push_back(std::to_string(i) + std::string(300, 'x'));
  Lines after = DeleteModuleLines(longFile, 3);
  ASSERT_EQ(after.size(), 198u);
  EXPECT_EQ(after[1], longFile[1]);
  EXPECT_EQ(after[2], longFile[4]);
  EXPECT_EQ(after.back(), longFile.back());
}

TEST(ModuleManagerTest, DeleteModuleLinesTable) {
  struct Case {
    const char* what;
    Lines file;
    int lineNumber;
    Lines out;
  } cases[] = {
      {"separated by an empty line: display line stays",
       {"a.exe", "", "`2A", "b.exe", "`2B"},
       1,
       {"`2A", "b.exe", "`2B"}},
      {"separated by a comment line: display line stays",
       {"a.exe", "; c", "`2A", "b.exe", "`2B"},
       1,
       {"`2A", "b.exe", "`2B"}},
      {"every empty line goes",
       {"", "a.exe", "`2A", "", "b.exe", "", "`2B", ""},
       2,
       {"b.exe", "`2B"}},
      {"last module", {"a.exe", "`2A", "b.exe", "`2B"}, 3, {"a.exe", "`2A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeleteModuleLines(c.file, c.lineNumber), c.out) << c.what;
}

TEST(ModuleManagerTest, ManagerListLineAlignsNumbers) {
  ManagerEntry entry{"`2Alpha", "f", 1};
  // Three blanks before one digit, two before two and one before three keep the last digits in one
  // column. The second colour code comes from the entry's own text.
  EXPECT_EQ(ManagerListLine(9, entry), "   `0(`29`0) `2`2Alpha");
  EXPECT_EQ(ManagerListLine(10, entry), "  `0(`210`0) `2`2Alpha");
  EXPECT_EQ(ManagerListLine(100, entry), " `0(`2100`0) `2`2Alpha");
}

}  // namespace zorb
