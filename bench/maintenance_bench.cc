// Timing of the maintenance pass against the floor of the same file traffic.
//   build/bench/maintenance_bench [repetitions]
// Two cases, each timed as the median of the repetitions (set-up untimed):
//   full:     3RDPARTY.DAT with the nine page entries and 100 modules, and
//             nine full page files; the surplus travels down all nine pages.
//   in order: 3RDPARTY.DAT with the nine page entries and nine full page
//             files, as a pass leaves them; the pass only reads.
// The floor reads the same files and writes the same final bytes to the files
// that change, with the same platform calls (atomic replace), without any
// list work and without the move journal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "tests/support/bench_timing.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace {

void Ignore(std::string_view) {}
void IgnoreColor(int) {}
const ColorSink kNullSink = {Ignore, Ignore, IgnoreColor};

// The files of one case: 3RDPARTY.DAT, then page files 1 to 9.
std::vector<std::string> Names(const std::string& lord) {
  std::vector<std::string> names{ThirdPartyFileName(lord)};
  for (int page = 1; page <= kLastPage; ++page) names.push_back(PageFileName(lord, page));
  return names;
}

// The entries of all nine pages, as a pass leaves them; full: then 100
// modules.
void SetUpCase(const std::string& lord, bool full) {
  ListLines dat;
  for (int page = 1; page <= kLastPage; ++page) {
    dat.push_back(PageEntryCommand(lord, page));
    dat.push_back(PageTitle(page));
  }
  const ListLines modules = full ? Modules(1, 100) : ListLines();
  dat.insert(dat.end(), modules.begin(), modules.end());
  WriteFileBytes(ThirdPartyFileName(lord), DosText(dat));
  for (int page = 1; page <= kLastPage; ++page) {
    WriteFileBytes(PageFileName(lord, page), DosText(Modules(100 * page, 100 * page + 8)));
  }
}

void RunCase(const char* name, bool full, int repetitions) {
  TempDir dir;
  const std::string lord = dir.path;
  const std::vector<std::string> names = Names(lord);

  // The bytes a pass leaves behind, for the floor to write.
  SetUpCase(lord, full);
  MaintainModuleLists(lord, 2, kNullSink);
  std::vector<std::string> finalBytes;
  long bytesOut = 0;
  for (const std::string& path : names) {
    finalBytes.push_back(ReadWholeFile(path));
    bytesOut += static_cast<long>(finalBytes.back().size());
  }
  SetUpCase(lord, full);
  long bytesIn = 0;
  std::vector<bool> changes;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string bytes = ReadWholeFile(names[i]);
    bytesIn += static_cast<long>(bytes.size());
    changes.push_back(bytes != finalBytes[i]);
    if (!changes.back()) bytesOut -= static_cast<long>(bytes.size());
  }

  const double pass = MedianMs(
      repetitions, [&] { SetUpCase(lord, full); },
      [&] { MaintainModuleLists(lord, 2, kNullSink); });
  const double floor = MedianMs(
      repetitions, [&] { SetUpCase(lord, full); },
      [&] {
        for (std::size_t i = 0; i < names.size(); ++i) {
          const std::string bytes = ReadWholeFile(names[i]);
          if (changes[i]) ReplaceWholeFile(names[i], finalBytes[i]);
        }
      });
  std::printf("%-9s %7ld B in %7ld B out  pass %8.3f ms  floor %8.3f ms  ratio %5.2f\n", name,
              bytesIn, bytesOut, pass, floor, floor > 0 ? pass / floor : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  std::printf("maintenance pass, median of %d runs\n", repetitions);
  RunCase("full", true, repetitions);
  RunCase("in order", false, repetitions);
  return 0;
}
