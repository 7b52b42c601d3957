// A second maintenance pass right after a first moves nothing: whatever the
// lists held before the first (own lines that open no page, page entries
// far down, out of order, twice, on the last line, a line left single), the
// first leaves them as the second would. A table of such lists, then lists
// made at random from the same pieces; every pass runs on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "tests/support/capture_sink.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

// LORD's list and the pages before the first pass.
struct Lists {
  ListLines dat;
  std::vector<ListLines> pages;  // page files 1, 2, ...
  int openSlots = 2;
};

std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = FileBytes(entry.path().string());
  }
  return files;
}

std::string Shown(const Lists& lists) {
  std::string text = "open places " + std::to_string(lists.openSlots) + "\n3RDPARTY.DAT:\n";
  for (const std::string& line : lists.dat) text += "  " + line + "\n";
  for (std::size_t p = 0; p < lists.pages.size(); ++p) {
    text += "page " + std::to_string(p + 1) + ":\n";
    for (const std::string& line : lists.pages[p]) text += "  " + line + "\n";
  }
  return text;
}

// Two passes over the lists; the second must leave every file as the first
// did and fix nothing.
void ExpectSecondPassSteady(const Lists& lists) {
  TempDir dir;
  WriteFileBytes(dir.path + "3rdparty.dat", DosText(lists.dat));
  for (std::size_t p = 0; p < lists.pages.size(); ++p) {
    WriteFileBytes(PageFileName(dir.path, static_cast<int>(p) + 1), DosText(lists.pages[p]));
  }
  ClearCaptured();
  MaintainModuleLists(dir.path, lists.openSlots, kCaptureSink);
  const std::map<std::string, std::string> first = Files(dir.path);
  ClearCaptured();
  MaintainModuleLists(dir.path, lists.openSlots, kCaptureSink);
  const std::string said = CapturedText();
  const std::map<std::string, std::string> second = Files(dir.path);
  EXPECT_EQ(second, first) << Shown(lists) << "3RDPARTY.DAT after the first pass:\n"
                           << first.at("3rdparty.dat");
  EXPECT_EQ(said.find("Fixing"), std::string::npos) << Shown(lists) << said;
}

ListLines Entry(int page) { return {PageEntryCommand("/x/", page), PageTitle(page)}; }

// A module whose lines hold the marker word: both (ZORBAK.EXE, "Zorbak's
// Quest"), or only its command line.
const ListLines kZorbak = {"C:\\IGM\\ZORBAK.EXE", "`2Zorbak's Quest"};
const ListLines kZorbakCommand = {"C:\\IGM\\ZORBAK.EXE *", "`2The Z Quest"};

TEST(MaintenanceSteadyTest, SecondPassMovesNothingTable) {
  struct Case {
    const char* what;
    Lists lists;
  } cases[] = {
      {"an own module first, LORD's menu overfull", {JoinLines({kZorbak, Modules(1, 10)}), {}, 2}},
      {"an own module first, the entry of page 1 below it",
       {JoinLines({kZorbak, Entry(1), Modules(1, 9)}), {Modules(10, 12)}, 2}},
      {"an own module in the middle, the entry of page 1 last",
       {JoinLines({Modules(1, 3), kZorbak, Modules(4, 9), Entry(1)}), {Modules(10, 12)}, 2}},
      {"an own command line before the entries",
       {JoinLines({kZorbakCommand, Entry(2), Entry(1), Modules(1, 9)}),
        {Modules(10, 12), Modules(13, 14)},
        1}},
      {"own modules on a page, which overflows",
       {JoinLines({Entry(1), Modules(1, 7)}), {JoinLines({kZorbak, Modules(8, 16), kZorbak})}, 2}},
      {"a comment naming ZORB", {JoinLines({{"; ZORB pages"}, Modules(1, 9)}), {}, 2}},
      {"the entries of pages 3, 1 and 2 far down",
       {JoinLines({Modules(1, 2), Entry(3), Modules(3, 9), Entry(1), Modules(10, 11), Entry(2)}),
        {Modules(20, 22), Modules(23, 24), Modules(25, 25)},
        2}},
      {"an entry twice", {JoinLines({Modules(1, 2), Entry(1), Entry(1), Modules(3, 8)}), {}, 2}},
      {"an entry's command line alone on the last line",
       {JoinLines({Modules(1, 8), {PageEntryCommand("/x/", 1)}}), {}, 2}},
      {"a module's display line naming a page's batch file",
       {JoinLines({Entry(1), {"C:\\IGM\\HELP.EXE *", "`2How zorb2.bat works"}, Modules(1, 8)}),
        {Modules(9, 12)},
        2}},
      {"a line left single among the entries",
       {JoinLines({Modules(1, 1), {"C:\\IGM\\LONE.EXE"}, Entry(2), Modules(2, 3), Entry(1)}),
        {Modules(4, 5), Modules(6, 7)},
        2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSecondPassSteady(c.lists);
  }
}

// Lists made of the same pieces at random (a fixed seed: every run tries the
// same ones).
TEST(MaintenanceSteadyTest, SecondPassMovesNothingOnGeneratedLists) {
  std::mt19937 random(1604);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int module = 0;
  auto piece = [&](bool onPage) -> ListLines {
    switch (below(onPage ? 10 : 14)) {
      case 0:
        return kZorbak;
      case 1:
        return kZorbakCommand;
      case 2:
        return {"; a comment"};
      case 3:
        return {"C:\\IGM\\LONE" + std::to_string(++module) + ".EXE"};
      default:
        if (!onPage && below(10) < 4) return Entry(1 + below(4));
        return Module(++module);
    }
  };
  for (int round = 0; round < 400; ++round) {
    Lists lists;
    lists.openSlots = 1 + below(8);
    const int datPieces = below(16);
    for (int i = 0; i < datPieces; ++i) lists.dat = JoinLines({lists.dat, piece(false)});
    const int pages = below(4);
    for (int p = 0; p < pages; ++p) {
      ListLines page;
      const int pieces = below(12);
      for (int i = 0; i < pieces; ++i) page = JoinLines({page, piece(true)});
      lists.pages.push_back(page);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSecondPassSteady(lists);
    if (HasFailure()) break;
  }
}

}  // namespace

}  // namespace zorb
