// The module manager lists the modules of any module list file and deletes
// one by its number. Whatever the file holds, every listed module is a pair of
// lines the file has, and a deletion drops that module's two lines and the
// empty lines, and keeps every other line whole and in order.
#include "fuzzing/support/fuzz_check.h"
#include "sysop_console/module_manager.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ModelTextLines(FuzzText(data, size));
  const std::vector<TakenLine> taken = TakeModuleLines(lines);
  // Every module, however many the file holds: a line not taken is empty,
  // a comment, or part of a page entry.
  size_t plain = 0;
  for (const std::string& line : lines) plain += !line.empty() && line[0] != ';';
  FUZZ_CHECK(taken.size() <= plain);
  int previous = 0;
  for (const TakenLine& line : taken) {
    FUZZ_CHECK(line.lineNumber > previous && line.lineNumber <= static_cast<int>(lines.size()));
    previous = line.lineNumber;
    const std::string& from = lines[static_cast<size_t>(line.lineNumber - 1)];
    FUZZ_CHECK(line.text == from.substr(0, 150));
    FUZZ_CHECK(!line.text.empty() && line.text[0] != ';');
  }

  const std::vector<ManagerEntry> entries = PairManagerEntries(taken, "/srv/lord/3rdparty.dat");
  FUZZ_CHECK(entries.size() == taken.size() / 2);
  for (const ManagerEntry& entry : entries) {
    FUZZ_CHECK(entry.displayText.size() <= 120);
    const std::vector<std::string> left = DeleteModuleLines(lines, entry.lineNumber);
    std::vector<std::string> expect;
    for (size_t i = 0; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      if (number == entry.lineNumber || number == entry.lineNumber + 1) continue;
      if (!lines[i].empty()) expect.push_back(lines[i]);
    }
    FUZZ_CHECK(left == expect);
  }
  return 0;
}
