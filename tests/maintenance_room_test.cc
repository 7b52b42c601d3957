// The room of every menu after a maintenance pass, checked on the real
// program (ZORB.EXE MAINT) over LORD directories of many modules: LORD's
// own menu keeps its open places and at most nine entries, page entries
// first and in page order; every page that holds modules is reached by its
// entry; no page before the last holds more than nine; every module is still
// listed as many times as before; and a second pass writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

class MaintenanceRoomTest : public ::testing::Test, protected ZorbBesideLord {
 protected:
  std::string Maint() {
    const CapturedRun run = RunCaptured({home + "ZORB.EXE", "MAINT"}, home, "", 30000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
  }

  // Every entry line of every list file, counted.
  std::map<std::string, int> ListedLines() {
    std::map<std::string, int> count;
    for (int page = 0; page <= kLastPage; ++page) {
      const std::string path = page == 0 ? lord + "3RDPARTY.DAT" : PageFileName(lord, page);
      if (!fs::exists(path)) continue;
      for (const std::string& line : ReadModuleList(path).entryLines) ++count[line];
    }
    return count;
  }

  std::map<std::string, fs::file_time_type> Stamps() {
    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& entry : fs::directory_iterator(lord)) {
      stamps[entry.path().filename().string()] = fs::last_write_time(entry.path());
    }
    return stamps;
  }

  // What must hold after every pass; `modules` counts each module line as
  // the sysop listed it.
  void ExpectRoomKept(int openSlots, const std::map<std::string, int>& modules) {
    const ModuleListFile dat = ReadModuleList(lord + "3RDPARTY.DAT");
    const std::vector<std::string>& lines = dat.entryLines;
    EXPECT_LE(lines.size(), 18u) << "LORD's menu holds more than nine entries";
    std::size_t at = 0;
    int lastPage = 0;
    std::vector<int> entered;
    for (; at + 1 < lines.size() && IsOwnLine(lines[at]); at += 2) {
      int page = 0;
      for (int n = 1; n <= kLastPage; ++n) {
        if (lines[at] == PageEntryCommand(lord, n)) page = n;
      }
      ASSERT_GT(page, 0) << lines[at];
      EXPECT_EQ(lines[at + 1], PageTitle(page));
      EXPECT_GT(page, lastPage) << "page entries out of page order";
      lastPage = page;
      entered.push_back(page);
    }
    for (std::size_t rest = at; rest < lines.size(); ++rest) {
      EXPECT_FALSE(IsOwnLine(lines[rest])) << "a page entry below a module: " << lines[rest];
    }
    EXPECT_LE(static_cast<int>(lines.size() - at), 18 - 2 * openSlots)
        << "LORD's menu lost its open places";

    for (int page = 1; page <= kLastPage && fs::exists(PageFileName(lord, page)); ++page) {
      const std::size_t held = ReadModuleList(PageFileName(lord, page)).entryLines.size();
      if (page < kLastPage) {
        EXPECT_LE(held, 18u) << "page " << page;
      }
      if (held == 0) continue;
      EXPECT_NE(std::find(entered.begin(), entered.end(), page), entered.end())
          << "page " << page << " holds modules no entry leads to";
      EXPECT_TRUE(fs::exists(lord + "zorb" + std::to_string(page) + ".bat")) << page;
    }

    std::map<std::string, int> listed = ListedLines();
    for (int page = 1; page <= kLastPage; ++page) {
      listed.erase(PageEntryCommand(lord, page));
      listed.erase(PageTitle(page));
    }
    EXPECT_EQ(listed, modules);
  }

  void ExpectSecondPassWritesNothing() {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const auto& entry : fs::directory_iterator(lord)) fs::last_write_time(entry.path(), old);
    const auto before = Stamps();
    const std::string output = Maint();
    EXPECT_EQ(output.find("Fixing"), std::string::npos) << output;
    EXPECT_EQ(Stamps(), before);
  }
};

std::map<std::string, int> Counted(const ListLines& lines) {
  std::map<std::string, int> count;
  for (const std::string& line : lines) ++count[line];
  return count;
}

TEST_F(MaintenanceRoomTest, ManyModulesKeepEveryMenuWithinItsRoom) {
  for (int modules : {30, 60, 150}) {
    for (int openSlots : {1, 2, 8}) {
      SCOPED_TRACE(std::to_string(modules) + " modules, " + std::to_string(openSlots) +
                   " open places");
      for (const auto& entry : fs::directory_iterator(lord)) fs::remove_all(entry.path());
      Configure(openSlots);
      WriteFileBytes(lord + "3RDPARTY.DAT",
                     DosText(JoinLines({{"; Other Places"}, Modules(1, modules)})));
      Maint();
      ExpectRoomKept(openSlots, Counted(Modules(1, modules)));
      ExpectSecondPassWritesNothing();

      // An installer adds three more at the end; the room still holds.
      WriteFileBytes(lord + "3RDPARTY.DAT",
                     FileBytes(lord + "3RDPARTY.DAT") + DosText(Modules(modules + 1, modules + 3)));
      Maint();
      ExpectRoomKept(openSlots, Counted(Modules(1, modules + 3)));
      ExpectSecondPassWritesNothing();
    }
  }
}

// The lists an earlier pass left overfilled (page entries pushed LORD's menu
// past nine entries) are put right by the next one.
TEST_F(MaintenanceRoomTest, AnOverfilledMenuIsPutRight) {
  Configure(2);
  ListLines entries;
  for (int page = 1; page <= 6; ++page) {
    entries = JoinLines({entries, {PageEntryCommand(lord, page), PageTitle(page)}});
  }
  WriteFileBytes(lord + "3RDPARTY.DAT", DosText(JoinLines({entries, Modules(1, 7)})));
  for (int page = 1; page <= 5; ++page) {
    WriteFileBytes(PageFileName(lord, page),
                   DosText(Modules(8 + 9 * (page - 1), 16 + 9 * (page - 1))));
  }
  WriteFileBytes(PageFileName(lord, 6), DosText(Modules(53, 60)));
  Maint();
  ExpectRoomKept(2, Counted(Modules(1, 60)));
  ExpectSecondPassWritesNothing();
}

// Page entries pushed far down among the modules, out of page order, one of
// them already near the top: the pass brings them all up, in page order, and
// carries none of them down into a page as if it were a module.
TEST_F(MaintenanceRoomTest, PageEntriesPushedDownAmongModulesComeBackOnTop) {
  for (int openSlots : {1, 2, 8}) {
    SCOPED_TRACE(std::to_string(openSlots) + " open places");
    for (const auto& entry : fs::directory_iterator(lord)) fs::remove_all(entry.path());
    Configure(openSlots);
    auto entry = [&](int page) { return ListLines{PageEntryCommand(lord, page), PageTitle(page)}; };
    WriteFileBytes(lord + "3RDPARTY.DAT",
                   DosText(JoinLines({Modules(1, 1), entry(3), Modules(2, 6), entry(2),
                                      Modules(7, 28), entry(1), Modules(29, 30)})));
    WriteFileBytes(PageFileName(lord, 1), DosText(Modules(31, 40)));
    WriteFileBytes(PageFileName(lord, 2), DosText(Modules(41, 45)));
    WriteFileBytes(PageFileName(lord, 3), DosText(Modules(46, 55)));
    Maint();
    ExpectRoomKept(openSlots, Counted(Modules(1, 55)));
    ExpectSecondPassWritesNothing();
  }
}

}  // namespace

}  // namespace zorb
