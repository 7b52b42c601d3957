// The pass's plan worked out without writing (PreviewModuleLists, for
// ZORB.EXE CHECK): over a table of lists, the preview changes no file and
// names exactly the writes and the loop batch files the pass then makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "tests/support/capture_sink.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

// Maps bare file names to bytes, so comparing two maps catches an added, a missing and a changed
// file alike.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = FileBytes(entry.path().string());
  }
  return files;
}

TEST(MaintenancePreviewTest, ThePreviewIsWhatThePassWrites) {
  struct Case {
    const char* what;
    int openSlots;
    std::map<std::string, ListLines> lists;  // by name in LORD's directory
  };
  // With 2 open slots 3RDPARTY.DAT keeps at most 7 modules, so of 10 modules 8 to 10 go to page 1.
  // Nine pages of nine hold 81, so 100 modules must leave page 9 over its room.
  const std::vector<Case> cases = {
      {"nothing to do", 2, {{"3rdparty.dat", Modules(1, 5)}}},
      {"a first page", 2, {{"3rdparty.dat", Modules(1, 10)}}},
      {"a surplus down two pages", 2, {{"3rdparty.dat", Modules(1, 30)}}},
      {"page 9's surplus stays", 2, {{"3rdparty.dat", Modules(1, 100)}}},
      {"an overfull page", 8, {{"3rdparty.dat", Modules(1, 1)}, {"3rdparty.da1", Modules(2, 12)}}},
      {"an odd line", 2, {{"3rdparty.dat", JoinLines({Modules(1, 8), {"STRAY.EXE"}})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& [name, lines] : c.lists) WriteFileBytes(dir.path + name, DosText(lines));
    const auto before = Files(dir.path);

    // Has to come before the pass, which changes the very lists the plan is worked out from.
    const PassPreview preview = PreviewModuleLists(dir.path, c.openSlots);
    EXPECT_EQ(Files(dir.path), before) << "the preview wrote";

    ClearCaptured();
    MaintainModuleLists(dir.path, c.openSlots, kCaptureSink);
    // Starting from the old contents makes a file the pass changes or leaves behind without the
    // preview naming it fail the last comparison.
    auto expected = before;
    for (const PassPreview::Write& write : preview.writes) {
      const std::string path =
          write.page == 0 ? ThirdPartyFileName(dir.path) : PageFileName(dir.path, write.page);
      expected[path.substr(dir.path.size())] = write.bytes;
    }
    for (int page : preview.loopBatchPages) {
      const std::string name = LoopBatchFileName(dir.path, page).substr(dir.path.size());
      // The preview gives only the page number of a loop batch file, so its bytes are taken from
      // the pass's own output: what is tested is that it is there and not empty, not its text.
      expected[name] = FileBytes(dir.path + name);
      EXPECT_FALSE(expected[name].empty()) << name;
    }
    EXPECT_EQ(Files(dir.path), expected);
  }
}

}  // namespace

}  // namespace zorb
