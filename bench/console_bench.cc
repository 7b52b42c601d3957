// Timing of the console's file work on files far larger than a LORD set-up
// ever holds, against the floor of the same file traffic.
//   build/bench/console_bench [repetitions]
// Three cases, each the median of the repetitions (set-up untimed):
//   install:     a 10000-line batch file with 100 boot lines gets its blocks.
//   manager:     the module manager's list over 3RDPARTY.DAT and nine page
//                files of 1000 lines each (what every menu line costs).
//   delete:      one module deleted from a 10000-line page file.
// The floor reads the same files and, where the case writes, writes the
// same final bytes with the same atomic replace, without the console's rules.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lists/lord_batch.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "sysop_console/module_manager.h"
#include "tests/support/bench_timing.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

using namespace zorb;

namespace {

ListLines BatchLines() {
  ListLines lines;
  for (int i = 0; i < 10000; ++i) {
    lines.push_back(i % 100 == 50 ? "LORDBOOT /N" + std::to_string(i)
                                  : "rem line " + std::to_string(i));
  }
  return lines;
}

void Report(const char* name, double timed, double floor) {
  std::printf("%-8s %9.3f ms   floor %9.3f ms   ratio %5.2f\n", name, timed, floor,
              floor > 0 ? timed / floor : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 31;
  TempDir dir;
  const std::string lord = dir.path;

  const std::string batchPath = lord + "START.BAT";
  const ListLines batch = BatchLines();
  const ListLines installed = InsertMaintenanceBlocks(batch, "cd /srv/zorb", "cd /srv/lord");
  auto setUpBatch = [&] { WriteFileBytes(batchPath, DosText(batch)); };
  Report("install",
         MedianMs(repetitions, setUpBatch,
                  [&] {
                    ListLines lines = ReadTextLines(batchPath);
                    if (!HoldsMaintenanceLine(lines)) {
                      ReplaceTextFile(batchPath, InsertMaintenanceBlocks(lines, "cd /srv/zorb",
                                                                         "cd /srv/lord"));
                    }
                  }),
         MedianMs(repetitions, setUpBatch, [&] {
           ReadTextLines(batchPath);
           ReplaceTextFile(batchPath, installed);
         }));

  WriteFileBytes(ThirdPartyFileName(lord), DosText(Modules(1, 500)));
  for (int page = 1; page <= kLastPage; ++page) {
    WriteFileBytes(PageFileName(lord, page), DosText(Modules(1000 * page, 1000 * page + 499)));
  }
  size_t listed = 0;
  Report("manager",
         MedianMs(
             repetitions, [] {}, [&] { listed = BuildManagerList(lord).size(); }),
         MedianMs(
             repetitions, [] {},
             [&] {
               for (const SearchEntry& file : SearchDosNames(lord + "3rdparty.da*")) {
                 ReadTextLines(lord + file.name);
               }
             }));

  const std::string pagePath = PageFileName(lord, 1);
  const ListLines page = Modules(1, 5000);
  const ListLines afterDelete = DeleteModuleLines(page, 5001);
  auto setUpPage = [&] { WriteFileBytes(pagePath, DosText(page)); };
  Report("delete",
         MedianMs(
             repetitions, setUpPage,
             [&] { ReplaceTextFile(pagePath, DeleteModuleLines(ReadTextLines(pagePath), 5001)); }),
         MedianMs(repetitions, setUpPage, [&] {
           ReadTextLines(pagePath);
           ReplaceTextFile(pagePath, afterDelete);
         }));
  std::printf("(manager listed %zu entries; median of %d)\n", listed, repetitions);
  return 0;
}
