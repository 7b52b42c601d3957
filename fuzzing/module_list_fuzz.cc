// 3RDPARTY.DAT and the page files come from LORD, from module installers and
// from sysops' editors. Whatever they hold, reading must keep every line in
// its order, sorted into comment and entry lines, and the maintenance pass's
// rewrite (the first K entry lines stay, the rest is appended to the next
// page) must put every line it read into one of the two files.
#include <algorithm>

#include "fuzzing/support/fuzz_check.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::string& dir = FuzzScratchDir();
  const std::string listPath = dir + "3RDPARTY.DAT";
  const std::string pagePath = dir + "3rdparty.da1";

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

  // The move: keep K entry lines (K from the input), append the rest to the
  // next page file, which already holds a module.
  const int total = static_cast<int>(file.entryLines.size());
  const int keep = size == 0 ? 0 : data[0] % (total + 1);
  const std::vector<std::string> before = {"C:\\IGM\\OLD.EXE *", "`2Old module"};
  WriteFuzzFile(pagePath, JoinCrLf(before));
  std::vector<std::string> moved(file.entryLines.begin() + keep, file.entryLines.end());
  AppendEntryLines(pagePath, moved);
  RewriteModuleList(listPath, file, keep, true);

  const std::vector<std::string> kept(file.entryLines.begin(), file.entryLines.begin() + keep);
  std::vector<std::string> expectList = file.commentLines;
  expectList.insert(expectList.end(), kept.begin(), kept.end());
  const std::string listBytes = ReadWholeFile(listPath);
  FUZZ_CHECK(listBytes == JoinCrLf(expectList));

  const ModuleListFile reread = ParseModuleList(SplitTextLines(listBytes));
  FUZZ_CHECK(reread.commentLines == file.commentLines);
  FUZZ_CHECK(reread.entryLines == kept);

  std::vector<std::string> expectPage = before;
  expectPage.insert(expectPage.end(), moved.begin(), moved.end());
  const ModuleListFile page = ParseModuleList(SplitTextLines(ReadWholeFile(pagePath)));
  FUZZ_CHECK(page.commentLines.empty());
  FUZZ_CHECK(page.entryLines == expectPage);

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
