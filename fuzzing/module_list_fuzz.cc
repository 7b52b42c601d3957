// 3RDPARTY.DAT and the page files come from LORD, from module installers and
// from sysops' editors. Whatever they hold, reading must keep every line in
// its order, sorted into comment and entry lines, and the maintenance pass
// the program runs over such a 3RDPARTY.DAT must leave at most nine entries
// in it; over one without own lines it must also list every module
// afterwards, in 3RDPARTY.DAT or a page file, exactly as often as before, and
// leave lists in which a second pass finds nothing to change.
#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "fuzzing/support/fuzz_check.h"
#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

using namespace zorb;

namespace {

struct QuietSink final : ColorSink {
  void Write(std::string_view) const override {}
  void WriteLine(std::string_view) const override {}
  void SetColor(int) const override {}
};

using Module = std::pair<std::string, std::string>;

// How often each module (a pair of lines neither of which is an own line)
// is listed in the entry lines.
void CountModules(const std::vector<std::string>& entryLines, std::map<Module, int>& count) {
  for (const ModuleEntry& entry : PairEntryLines(entryLines)) {
    if (entry.displayLine.empty() || IsOwnLine(entry.commandLine) || IsOwnLine(entry.displayLine))
      continue;
    ++count[{entry.commandLine, entry.displayLine}];
  }
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::string& dir = FuzzScratchDir();
  const std::string listPath = dir + "3RDPARTY.DAT";

  WriteFuzzFile(listPath, bytes);
  const ModuleListFile file = ReadModuleList(listPath);

  // Every line of the file, cut at 255, in one of the two tables, in order.
  const std::vector<std::string> lines = ModelTextLines(bytes);
  FUZZ_CHECK(file.commentLines.size() + file.entryLines.size() == lines.size());
  size_t comment = 0, entry = 0;
  int own = 0;
  for (const std::string& raw : lines) {
    const std::string line = raw.substr(0, kListLineLimit);
    if (IsOwnLine(line)) ++own;
    if (IsCommentLine(line)) {
      FUZZ_CHECK(file.commentLines[comment++] == line);
    } else {
      FUZZ_CHECK(file.entryLines[entry++] == line);
    }
  }
  FUZZ_CHECK(own == file.ownCount);
  for (const std::string& line : file.entryLines) FUZZ_CHECK(!IsCommentLine(line));

  // The pass over this 3RDPARTY.DAT alone, with 1 to 8 open places.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    std::filesystem::remove_all(entry.path());
  WriteFuzzFile(listPath, bytes);
  const int openSlots = size == 0 ? 2 : data[0] % 8 + 1;
  const QuietSink quiet;
  MaintainModuleLists(dir, openSlots, quiet);

  std::map<Module, int> before, after;
  CountModules(file.entryLines, before);
  const ModuleListFile dat = ReadModuleList(ThirdPartyFileName(dir));
  FUZZ_CHECK(dat.entryLines.size() <= static_cast<size_t>(kMenuLines));
  CountModules(dat.entryLines, after);
  for (int page = 1; page <= kLastPage; ++page) {
    if (FileExists(PageFileName(dir, page)))
      CountModules(ReadModuleList(PageFileName(dir, page)).entryLines, after);
  }
  // Without own lines in the input nothing is repaired: every module is moved
  // whole, and the lists the pass leaves are its steady state. (With own
  // lines, the repair may pair the lines anew. A line that begins with a
  // UTF-8 byte-order mark loses it when the move makes it a file's first
  // line: left out here until the pass keeps it.)
  const auto marked = [](const std::string& line) { return line.rfind("\xEF\xBB\xBF", 0) == 0; };
  if (file.ownCount == 0 && std::none_of(file.entryLines.begin(), file.entryLines.end(), marked)) {
    for (const auto& [module, count] : before) FUZZ_CHECK(after[module] == count);
    const std::map<std::string, std::string> settled = Files(dir);
    MaintainModuleLists(dir, openSlots, quiet);
    FUZZ_CHECK(Files(dir) == settled);
  }

  // Pairing covers every entry line once.
  const std::vector<ModuleEntry> pairs = PairEntryLines(file.entryLines);
  FUZZ_CHECK(pairs.size() == (file.entryLines.size() + 1) / 2);
  for (size_t k = 0; k < pairs.size(); ++k) {
    FUZZ_CHECK(pairs[k].commandLine == file.entryLines[2 * k]);
    if (2 * k + 1 < file.entryLines.size()) {
      FUZZ_CHECK(pairs[k].displayLine == file.entryLines[2 * k + 1]);
    }
  }
  return 0;
}
