#include "lists/maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "tests/support/capture_sink.h"
#include "tests/support/list_files.h"
#include "tests/support/read_only.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A time stamp an hour back, in whole seconds: some hosts (mingw on Windows)
// set file times to the second only.
std::filesystem::file_time_type AnHourAgo() {
  auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  return std::chrono::floor<std::chrono::seconds>(stamp);
}

using Lines = ListLines;

class MaintenanceTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string lord = dir.path;

  std::string Dat() const { return lord + "3rdparty.dat"; }
  std::string Page(int n) const { return PageFileName(lord, n); }
  Lines PageEntry(int n) const { return {PageEntryCommand(lord, n), PageTitle(n)}; }
  void Put(const std::string& path, const Lines& lines) { WriteFileBytes(path, DosText(lines)); }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  // One pass; its "Checking"/"Fixing" lines, one per row.
  std::string Pass(int openSlots) {
    ClearCaptured();
    MaintainModuleLists(lord, openSlots, kCaptureSink);
    return CapturedText();
  }
  // Empties LORD's directory.
  void ClearLord() {
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      std::filesystem::remove(entry.path());
    }
  }
  // One pass with a failure injected at file operation `n`: true when it was
  // cut short there, false when it got through (`n` is past its last).
  bool PassCutAt(long n) {
    try {
      const FileFault fault(n, 101);
      Pass(2);
    } catch (const RunFailure&) {
      return true;
    }
    return false;
  }
  std::string Checking(const std::string& path) const { return "`2Checking `%" + path + "`2...\n"; }
  std::string Fixing(const std::string& path) const { return "`2Fixing `%" + path + "`2...\n"; }
  std::string Adding(int page) const {
    return "`2Adding the entry of page `%" + std::to_string(page) + "`2 to `%" + Dat() + "`2...\n";
  }
};

TEST(PageEntryOrderTest, RepairPageEntryOrderMovesEntriesUp) {
  const std::string p1 = PageEntryCommand("/l/", 1), t1 = PageTitle(1);
  const std::string p2 = PageEntryCommand("/l/", 2), t2 = PageTitle(2);
  const std::string p3 = PageEntryCommand("/l/", 3), t3 = PageTitle(3);
  struct Case {
    const char* what;
    Lines lines;
    int own;
    Lines repaired;
    bool outOfPlace;
  } cases[] = {
      {"a module before the entries of pages 1 and 2",
       {"m1 *", "M1", p1, t1, p2, t2, "m2 *", "M2"},
       2,
       {p1, t1, p2, t2, "m1 *", "M1", "m2 *", "M2"},
       true},
      {"entries in place", {p1, t1, "m1 *", "M1"}, 1, {p1, t1, "m1 *", "M1"}, false},
      {"entries in place in another page order", {p2, t2, p1, t1}, 2, {p2, t2, p1, t1}, false},
      {"no entry to be found", {"m1 *", "M1"}, 1, {"m1 *", "M1"}, true},
      {"the last line is not searched", {"m1 *", "M1", p1}, 1, {"m1 *", "M1", p1}, true},
      {"an entry one line down", {"x *", p1, t1, "y"}, 1, {p1, t1, "x *", "y"}, true},
      {"more own lines than pairs", {"m1 *"}, 3, {"m1 *"}, true},
      // An entry already at the top is never taken out of it again, and the
      // entries end first in page order.
      {"a lower page's entry below a module",
       {p2, t2, "m1 *", "M1", p1, t1},
       2,
       {p1, t1, p2, t2, "m1 *", "M1"},
       true},
      {"the entry of page 1 lost",
       {p2, t2, "m1 *", "M1", p3, t3},
       2,
       {p2, t2, p3, t3, "m1 *", "M1"},
       true},
      // A module whose lines hold the marker word is an own line, but no page
      // entry: the entry goes above it, and stays there.
      {"an own module above the entry of page 1",
       {"ZORBAK.EXE", "Zorbak's Quest", p1, t1, "m1 *", "M1"},
       3,
       {p1, t1, "ZORBAK.EXE", "Zorbak's Quest", "m1 *", "M1"},
       true},
      {"an own module below the entry of page 1",
       {p1, t1, "ZORBAK.EXE", "Zorbak's Quest", "m1 *", "M1"},
       3,
       {p1, t1, "ZORBAK.EXE", "Zorbak's Quest", "m1 *", "M1"},
       true},
      {"entries of pages 3, 2 and 1 far down",
       {"m1 *", "M1", p3, t3, "m2 *", "M2", p2, t2, "m3 *", "M3", p1, t1, "m4 *", "M4"},
       3,
       {p1, t1, p2, t2, p3, t3, "m2 *", "M2", "m3 *", "M3", "m1 *", "M1", "m4 *", "M4"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModuleListFile file;
    file.entryLines = c.lines;
    file.ownCount = c.own;
    EXPECT_EQ(RepairPageEntryOrder(file), c.outOfPlace);
    EXPECT_EQ(file.entryLines, c.repaired);
    EXPECT_EQ(file.ownCount, c.own);
  }
}

TEST_F(MaintenanceTest, MissingThirdPartyFileWritesNothing) {
  EXPECT_EQ(Pass(2), "");
  EXPECT_TRUE(std::filesystem::is_empty(lord));
}

TEST_F(MaintenanceTest, FullRoomInPlaceIsOnlyChecked) {
  Put(Dat(), JoinLines({{"; LORD IGMs"}, PageEntry(1), Modules(1, 7)}));
  Put(Page(1), Modules(8, 10));
  const auto stamp = AnHourAgo();
  std::filesystem::last_write_time(Dat(), stamp);
  std::filesystem::last_write_time(Page(1), stamp);
  EXPECT_EQ(Pass(2), Checking(Dat()) + Checking(Page(1)));
  EXPECT_EQ(std::filesystem::last_write_time(Dat()), stamp);
  EXPECT_EQ(std::filesystem::last_write_time(Page(1)), stamp);
  EXPECT_FALSE(Exists(lord + "zorb1.bat"));
}

TEST_F(MaintenanceTest, EightOpenSlotsLeaveRoomForOneModule) {
  Put(Dat(), Modules(1, 2));
  EXPECT_EQ(Pass(8), Checking(Dat()) + Fixing(Dat()) + Checking(Page(1)));
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({PageEntry(1), Module(1)})));
  EXPECT_EQ(FileBytes(Page(1)), DosText(Module(2)));
  EXPECT_TRUE(Exists(lord + "zorb1.bat"));
}

TEST_F(MaintenanceTest, OrderRepairPutsPageEntriesBackOnTop) {
  Put(Dat(),
      JoinLines(
          {Module(1), {"; moved by an installer"}, PageEntry(1), PageEntry(2), Modules(2, 3)}));
  Put(Page(1), Modules(4, 5));
  EXPECT_EQ(Pass(2), Checking(Dat()) + Checking(Page(1)));
  EXPECT_EQ(
      FileBytes(Dat()),
      DosText(JoinLines({{"; moved by an installer"}, PageEntry(1), PageEntry(2), Modules(1, 3)})));
}

TEST_F(MaintenanceTest, OrderRepairRewritesAlsoWhenNoEntryCanBeFound) {
  // The comment counts as an own line, but no page entry stands anywhere.
  Put(Dat(), JoinLines({Module(1), {"; ZORB was here"}}));
  Pass(2);
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({{"; ZORB was here"}, Module(1)})));
}

TEST_F(MaintenanceTest, PageFileOfTwentyLinesMovesItsLastModule) {
  Put(Dat(), JoinLines({PageEntry(1), Module(1)}));
  Put(Page(1), JoinLines({{"; my page"}, Modules(11, 20)}));
  EXPECT_EQ(Pass(2),
            Checking(Dat()) + Checking(Page(1)) + Fixing(Page(1)) + Adding(2) + Checking(Page(2)));
  // A page file is rewritten without its comment lines.
  EXPECT_EQ(FileBytes(Page(1)), DosText(Modules(11, 19)));
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({PageEntry(1), PageEntry(2), Module(1)})));
  EXPECT_EQ(FileBytes(Page(2)), DosText(Module(20)));
  EXPECT_TRUE(Exists(lord + "zorb2.bat"));
  EXPECT_FALSE(Exists(lord + "zorb1.bat"));
}

TEST_F(MaintenanceTest, MissingPageFileEndsTheRow) {
  Put(Dat(), JoinLines({PageEntry(1), Module(1)}));
  Put(Page(1), Module(2));
  Put(Page(3), Modules(3, 13));
  EXPECT_EQ(Pass(2), Checking(Dat()) + Checking(Page(1)));
  EXPECT_EQ(FileBytes(Page(3)), DosText(Modules(3, 13)));
  EXPECT_FALSE(Exists(Page(4)));
}

TEST_F(MaintenanceTest, HighestPageDecidesOnANewPageEntry) {
  Put(Dat(), JoinLines({PageEntry(1), PageEntry(2), Modules(1, 8)}));
  Put(Page(1), Modules(11, 12));
  Put(Page(2), Modules(21, 29));
  EXPECT_EQ(Pass(2), Checking(Dat()) + Fixing(Dat()) + Checking(Page(1)) + Checking(Page(2)));
  // Page 2 is full, so page 3 gets its entry although page 1 takes the surplus.
  EXPECT_EQ(FileBytes(Dat()),
            DosText(JoinLines({PageEntry(1), PageEntry(2), PageEntry(3), Modules(1, 6)})));
  EXPECT_EQ(FileBytes(Page(1)), DosText(JoinLines({Modules(11, 12), Modules(7, 8)})));
  EXPECT_FALSE(Exists(Page(3)));
  EXPECT_FALSE(Exists(lord + "zorb3.bat"));

  // The next surplus finds page 3's entry there and adds no second one.
  WriteFileBytes(Dat(), FileBytes(Dat()) + DosText(Modules(9, 10)));
  Pass(2);
  EXPECT_EQ(FileBytes(Dat()),
            DosText(JoinLines({PageEntry(1), PageEntry(2), PageEntry(3), Modules(1, 6)})));
  EXPECT_EQ(FileBytes(Page(1)), DosText(JoinLines({Modules(11, 12), Modules(7, 10)})));
}

TEST_F(MaintenanceTest, SurplusBeyondPageOneGivesItsPageAnEntry) {
  Put(Dat(), Modules(1, 20));
  EXPECT_EQ(Pass(2), Checking(Dat()) + Fixing(Dat()) + Checking(Page(1)) + Fixing(Page(1)) +
                         Adding(2) + Checking(Page(2)));
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({PageEntry(1), PageEntry(2), Modules(1, 7)})));
  EXPECT_EQ(FileBytes(Page(1)), DosText(Modules(8, 16)));
  EXPECT_EQ(FileBytes(Page(2)), DosText(Modules(17, 20)));
  EXPECT_TRUE(Exists(lord + "zorb2.bat"));

  // The next pass finds every page with its entry and writes nothing.
  const auto stamp = AnHourAgo();
  for (const auto& entry : std::filesystem::directory_iterator(lord)) {
    std::filesystem::last_write_time(entry.path(), stamp);
  }
  EXPECT_EQ(Pass(2), Checking(Dat()) + Checking(Page(1)) + Checking(Page(2)));
  for (const auto& entry : std::filesystem::directory_iterator(lord)) {
    EXPECT_EQ(std::filesystem::last_write_time(entry.path()), stamp) << entry.path();
  }
}

TEST_F(MaintenanceTest, PageEntryAddedForAMoveKeepsPageOrder) {
  struct Case {
    const char* what;
    Lines dat;       // 3RDPARTY.DAT before the pass
    Lines expected;  // and after it
  } cases[] = {
      {"between the entries of pages 1 and 3",
       JoinLines({{"; IGMs"}, PageEntry(1), PageEntry(3), Modules(1, 6)}),
       JoinLines({{"; IGMs"}, PageEntry(1), PageEntry(2), PageEntry(3), Modules(1, 6)})},
      // Page 1 holds modules too, so it gets its entry as well.
      {"before the entry of page 3", JoinLines({PageEntry(3), Modules(1, 6)}),
       JoinLines({PageEntry(1), PageEntry(2), PageEntry(3), Modules(1, 6)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(Dat(), c.dat);
    Put(Page(1), Modules(11, 20));
    std::filesystem::remove(Page(2));
    Pass(2);
    EXPECT_EQ(FileBytes(Dat()), DosText(c.expected));
    EXPECT_EQ(FileBytes(Page(1)), DosText(Modules(11, 19)));
    EXPECT_EQ(FileBytes(Page(2)), DosText(Module(20)));
  }
}

TEST_F(MaintenanceTest, AModuleListedTwiceStaysListedTwice) {
  // The sysop lists modules 8 and 9 twice: at the end of page 1 and as the
  // surplus of 3RDPARTY.DAT. Both copies stay.
  Put(Dat(), JoinLines({PageEntry(1), Modules(1, 9)}));
  Put(Page(1), JoinLines({Modules(11, 12), Modules(8, 9)}));
  EXPECT_EQ(Pass(2), Checking(Dat()) + Fixing(Dat()) + Checking(Page(1)));
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({PageEntry(1), Modules(1, 7)})));
  EXPECT_EQ(FileBytes(Page(1)),
            DosText(JoinLines({Modules(11, 12), Modules(8, 9), Modules(8, 9)})));
}

TEST_F(MaintenanceTest, PageNineOverItsRoomKeepsItsLines) {
  Put(Dat(), JoinLines({PageEntry(1), Module(1)}));
  for (int n = 1; n <= 8; ++n) Put(Page(n), Module(10 * n));
  const Lines nine = JoinLines({{"; last page"}, Modules(90, 100)});
  Put(Page(9), nine);
  // Pages 2 to 9 hold modules and get their entries; the entries take the
  // place of module 1 in LORD's menu, which moves on to page 1.
  std::string expected = Checking(Dat()) + Fixing(Dat()) + Checking(Page(1));
  for (int n = 2; n <= 9; ++n) expected += Checking(Page(n)) + Adding(n);
  expected += "`2Page 9 holds `%2`2 modules beyond its nine.\n";
  EXPECT_EQ(Pass(2), expected);
  Lines entries;
  for (int n = 1; n <= 9; ++n) entries = JoinLines({entries, PageEntry(n)});
  EXPECT_EQ(FileBytes(Dat()), DosText(entries));
  EXPECT_EQ(FileBytes(Page(1)), DosText(JoinLines({Module(10), Module(1)})));
  EXPECT_EQ(FileBytes(Page(9)), DosText(nine));
  for (int n = 2; n <= 9; ++n) EXPECT_TRUE(Exists(lord + "zorb" + std::to_string(n) + ".bat"));
}

TEST_F(MaintenanceTest, PageNineInUseGetsNoNewPageEntry) {
  for (int n = 1; n <= 9; ++n) Put(Page(n), Module(10 * n));
  Put(Dat(), Modules(1, 8));
  // The fix of 3RDPARTY.DAT opens no page while page 9 is there; the pages
  // that hold modules get their entries, and the modules make room for them.
  std::string expected = Checking(Dat()) + Fixing(Dat());
  for (int n = 1; n <= 9; ++n) expected += Checking(Page(n)) + Adding(n);
  EXPECT_EQ(Pass(2), expected);
  Lines entries;
  for (int n = 1; n <= 9; ++n) entries = JoinLines({entries, PageEntry(n)});
  EXPECT_EQ(FileBytes(Dat()), DosText(entries));
  EXPECT_EQ(FileBytes(Page(1)), DosText(JoinLines({Module(10), Modules(1, 8)})));
  EXPECT_TRUE(Exists(lord + "zorb1.bat"));
}

TEST_F(MaintenanceTest, LongFileLosesNoLine) {
  Lines comments;
  for (int n = 1; n <= 25; ++n) comments.push_back("; note " + std::to_string(n));
  Put(Dat(), JoinLines({comments, Modules(1, 60)}));
  Pass(2);
  // The comment lines all stay with 3RDPARTY.DAT, at its top; each page
  // opened on the way has its entry, and the entries and modules together
  // fill LORD's nine places.
  Lines entries;
  for (int n = 1; n <= 7; ++n) entries = JoinLines({entries, PageEntry(n)});
  EXPECT_EQ(FileBytes(Dat()), DosText(JoinLines({comments, entries, Modules(1, 2)})));
  // The surplus travels down the pages, nine modules to a page, in order.
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(FileBytes(Page(n)), DosText(Modules(3 + 9 * (n - 1), 11 + 9 * (n - 1)))) << n;
  }
  EXPECT_EQ(FileBytes(Page(7)), DosText(Modules(57, 60)));
  EXPECT_FALSE(Exists(Page(8)));
}

// A pass that fails after its journal is written: the next one first
// finishes that pass's writes and says so, then checks the lists as usual.
TEST_F(MaintenanceTest, APassCutShortIsFinishedFirst) {
  const Lines dat = JoinLines({{"; LORD IGMs"}, Modules(1, 20)});
  Put(Dat(), dat);
  Pass(2);
  const std::string datAfter = FileBytes(Dat()), page1 = FileBytes(Page(1)),
                    page2 = FileBytes(Page(2));
  for (long n = 1;; ++n) {
    ASSERT_LT(n, 100) << "no failure point left the journal";
    ClearLord();
    Put(Dat(), dat);
    {
      const FileFault fault(n, 101);
      EXPECT_THROW(Pass(2), RunFailure);
    }
    if (Exists(MoveJournalName(lord))) break;
  }
  EXPECT_EQ(Pass(2), "`2Finished the move a cut-short pass left in `%" + MoveJournalName(lord) +
                         "`2.\n" + Checking(Dat()) + Checking(Page(1)) + Checking(Page(2)));
  EXPECT_EQ(FileBytes(Dat()), datAfter);
  EXPECT_EQ(FileBytes(Page(1)), page1);
  EXPECT_EQ(FileBytes(Page(2)), page2);
  EXPECT_FALSE(Exists(MoveJournalName(lord)));

  // A journal whose lists were changed since in a way that does not merge
  // (move_journal_test.cc) is kept, nothing is written, and the sysop is
  // told what to do.
  Put(Page(1), Modules(1, 2));
  Put(Page(2), Module(1));
  WriteMoveJournal(lord,
                   {{{"3rdparty.da1", true, DosText(Module(1))}, {"3rdparty.da2", false, ""}},
                    {{"3rdparty.da2", DosText(Module(1))}, {"3rdparty.da1", DosText(Module(2))}}});
  EXPECT_EQ(Pass(2), "`2The changes to `%" + Page(1) +
                         "`2 do not merge with the move a cut-short pass left in `%" +
                         MoveJournalName(lord) + "`2: nothing written.\n" +
                         "`2List each module only once by hand, then delete `%" +
                         MoveJournalName(lord) + "`2.\n");
  EXPECT_EQ(FileBytes(Page(1)), DosText(Modules(1, 2)));
  EXPECT_EQ(FileBytes(Page(2)), DosText(Module(1)));
  EXPECT_TRUE(Exists(MoveJournalName(lord)));
}

// Every module of the list files, counted by its command line.
std::map<std::string, int> Listed(const std::string& lord) {
  std::map<std::string, int> count;
  for (int page = 0; page <= kLastPage; ++page) {
    const std::string path = page == 0 ? ThirdPartyFileName(lord) : PageFileName(lord, page);
    if (!std::filesystem::exists(path)) continue;
    for (const ModuleEntry& entry : PairEntryLines(ReadModuleList(path).entryLines)) {
      if (!IsOwnLine(entry.commandLine)) ++count[entry.commandLine];
    }
  }
  return count;
}

// A pass cut short at each of its writes, then an installer appends its
// module to 3RDPARTY.DAT: the next pass merges the change with the cut move
// and lists every module once, the new one too.
TEST_F(MaintenanceTest, AModuleInstalledAfterACutPassIsListedOnceAndSoIsEveryOther) {
  const Lines dat = JoinLines({{"; LORD IGMs"}, Modules(1, 40)});
  std::map<std::string, int> once;
  for (int n = 1; n <= 41; ++n) once[Module(n)[0]] = 1;
  int cuts = 0;
  for (long n = 1; n < 100; ++n) {
    SCOPED_TRACE("cut at file operation " + std::to_string(n));
    ClearLord();
    Put(Dat(), dat);
    if (!PassCutAt(n)) break;
    if (!Exists(MoveJournalName(lord))) continue;
    ++cuts;
    WriteFileBytes(Dat(), FileBytes(Dat()) + DosText(Module(41)));
    const std::string out = Pass(2);
    EXPECT_EQ(out.rfind("`2Merged the changes to `%" + Dat() + "`2", 0), 0u) << out;
    EXPECT_EQ(Listed(lord), once);
    EXPECT_FALSE(Exists(MoveJournalName(lord)));
  }
  EXPECT_GT(cuts, 4);
}

// The module pairs of 3RDPARTY.DAT in another order, its comment lines left
// on top: what a tidy sysop or an editor's sort makes of the file.
Lines Reordered(const Lines& lines, const std::function<void(std::vector<ModuleEntry>&)>& order) {
  const ModuleListFile file = ParseModuleList(lines);
  std::vector<ModuleEntry> pairs = PairEntryLines(file.entryLines);
  order(pairs);
  Lines out = file.commentLines;
  for (const ModuleEntry& pair : pairs) {
    out.push_back(pair.commandLine);
    out.push_back(pair.displayLine);
  }
  return out;
}

// Twenty modules spread over the pages, three more installed, and the pass
// that moves them cut short at each of its writes; then the sysop reorders
// 3RDPARTY.DAT. The next pass lists every module once: it judges the merge by
// the modules each file lists, never by where the lines stand.
TEST_F(MaintenanceTest, AListReorderedAfterACutPassListsEveryModuleOnce) {
  const auto byCommand = [](const ModuleEntry& a, const ModuleEntry& b) {
    return a.commandLine < b.commandLine;
  };
  const struct {
    const char* what;
    std::function<void(std::vector<ModuleEntry>&)> order;
  } cases[] = {
      {"sorted",
       [&](std::vector<ModuleEntry>& pairs) { std::sort(pairs.begin(), pairs.end(), byCommand); }},
      {"reversed",
       [](std::vector<ModuleEntry>& pairs) { std::reverse(pairs.begin(), pairs.end()); }},
      {"the first pair moved to the end",
       [](std::vector<ModuleEntry>& pairs) {
         std::rotate(pairs.begin(), pairs.begin() + 1, pairs.end());
       }},
      {"the last pair moved to the top",
       [](std::vector<ModuleEntry>& pairs) {
         std::rotate(pairs.rbegin(), pairs.rbegin() + 1, pairs.rend());
       }},
  };
  std::map<std::string, int> once;
  for (int n = 1; n <= 23; ++n) once[Module(n)[0]] = 1;
  for (const auto& c : cases) {
    int cuts = 0;
    for (long n = 1; n < 100; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", cut at file operation " + std::to_string(n));
      ClearLord();
      Put(Dat(), JoinLines({{"; LORD IGMs"}, Modules(1, 20)}));
      Pass(2);
      WriteFileBytes(Dat(), FileBytes(Dat()) + DosText(Modules(21, 23)));
      if (!PassCutAt(n)) break;
      if (!Exists(MoveJournalName(lord))) continue;
      ++cuts;
      Put(Dat(), Reordered(SplitTextLines(FileBytes(Dat())), c.order));
      const std::string out = Pass(2);
      EXPECT_EQ(out.rfind("`2Merged the changes to `%" + Dat() + "`2", 0), 0u) << out;
      EXPECT_EQ(Listed(lord), once) << out;
      EXPECT_FALSE(Exists(MoveJournalName(lord)));
    }
    EXPECT_GT(cuts, 1);
  }
}

// A pass cut short leaves the modules it was moving in two files, and CHECK
// tells the sysop to delete one copy. Whichever copy goes, the next pass
// lists the module once: the copy deleted is the one the cut added.
TEST_F(MaintenanceTest, EitherCopyOfAModuleACutPassLeftTwiceDeletedLeavesItListedOnce) {
  std::map<std::string, int> once;
  for (int n = 1; n <= 30; ++n) once[Module(n)[0]] = 1;
  const auto files = [&] {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      all[entry.path().string()] = FileBytes(entry.path().string());
    }
    return all;
  };
  const auto restore = [&](const std::map<std::string, std::string>& all) {
    ClearLord();
    for (const auto& [path, bytes] : all) WriteFileBytes(path, bytes);
  };
  int deletions = 0;
  for (long n = 1; n < 100; ++n) {
    restore({{Dat(), DosText(JoinLines({{"; LORD IGMs"}, Modules(1, 30)}))}});
    if (!PassCutAt(n)) break;
    if (!Exists(MoveJournalName(lord))) continue;
    const std::map<std::string, std::string> cut = files();
    for (const auto& [command, copies] : Listed(lord)) {
      if (copies < 2) continue;
      for (const auto& [path, bytes] : cut) {
        Lines lines = SplitTextLines(bytes);
        const auto at = std::find(lines.begin(), lines.end(), command);
        if (at == lines.end() || path == MoveJournalName(lord)) continue;
        SCOPED_TRACE("cut at file operation " + std::to_string(n) + ", " + command +
                     " deleted from " + path);
        ++deletions;
        restore(cut);
        lines.erase(at, at + 2);
        Put(path, lines);
        const std::string out = Pass(2);
        EXPECT_EQ(Listed(lord), once) << out;
        EXPECT_FALSE(Exists(MoveJournalName(lord))) << out;
      }
    }
  }
  EXPECT_GT(deletions, 4);
}

// A file the pass would write that cannot be written (a read-only page, a
// directory by the journal's name) is found before any file is written: no
// loop batch file, no journal, no page changed.
TEST_F(MaintenanceTest, AnUnwritableFileIsFoundBeforeAnythingIsWritten) {
  // The read-only page last: Windows lets nobody remove it before the end.
  for (const std::string& unwritable : {MoveJournalName(lord), Page(1)}) {
    SCOPED_TRACE(unwritable);
    std::filesystem::remove_all(lord);
    std::filesystem::create_directories(lord);
    Put(Dat(), JoinLines({{"; LORD IGMs"}, Modules(1, 40)}));
    Put(Page(1), Modules(101, 102));
    if (unwritable == Page(1)) {
      ASSERT_TRUE(MakeReadOnly(unwritable));
    } else {
      std::filesystem::create_directory(unwritable);
    }
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      before[entry.path().string()] = FileBytes(entry.path().string());
    }
    try {
      Pass(2);
      ADD_FAILURE() << "the pass wrote " << unwritable;
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.code, 5);
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      after[entry.path().string()] = FileBytes(entry.path().string());
    }
    EXPECT_EQ(after, before);
  }
}

TEST_F(MaintenanceTest, SecondPassMovesNothing) {
  Put(Dat(), JoinLines({{"; LORD IGMs"}, Modules(1, 30)}));
  Pass(2);
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(lord)) {
    before[entry.path().string()] = FileBytes(entry.path().string());
  }
  const std::string out = Pass(2);
  EXPECT_EQ(out.find("Fixing"), std::string::npos) << out;
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(lord)) {
    after[entry.path().string()] = FileBytes(entry.path().string());
  }
  EXPECT_EQ(before, after);
}

}  // namespace

}  // namespace zorb
