// The maintenance pass at a board's steady state, at every size, beside its
// floor, run by run.
//   build/bench/maintenance_bench [repetitions]    (default 21)
// The board at N modules (10, 100, 1,000, 10,000, 30,000): a pass has spread
// N modules over 3RDPARTY.DAT and the pages (pages full, their loop batch
// files present, page 9 holding what has no next page), and 100 modules have
// been installed at the end of 3RDPARTY.DAT since. `ZORB.EXE MAINT` moves
// them down, from its start to its end (fork and exec included), as its own
// process.
// The floor is build/bench/road_floor maint: a process that reads zorb.cfg
// and the same files and writes the same final bytes to the files that
// change, through the same atomic replace (temporary file, flush, rename),
// with the pass's move journal written and flushed before them and removed
// after them. ZORB and the floor alternate run by run (which goes first
// alternates too); each figure is the median of the repetitions, with the
// median of the run-by-run ratios, and the peak resident memory of each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "tests/support/bench_process.h"
#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/list_files.h"
#include "tests/support/list_snapshot.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

using namespace zorb;

namespace fs = std::filesystem;

namespace {

ProcessUse Run(const std::vector<std::string>& argv, const std::string& workDir, double* ms) {
  double t0 = NowMs();
  DetachedProcess process = StartDetached(argv, workDir);
  ProcessUse use = ReapProcess(process);
  *ms = NowMs() - t0;
  return use;
}

struct Row {
  int modules = 0;
  long bytesIn = 0, bytesOut = 0;
  double pass = 0, floor = 0, ratio = 0;
  long passKb = 0, floorKb = 0;
};

bool Measure(int modules, int repetitions, Row& row) {
  TempDir dir;
  const std::string home = dir.path + "zorb/";
  const std::string lord = dir.path + "lord/";
  const std::string expect = dir.path + "expect/";
  fs::create_directories(home);
  fs::create_directories(lord);
  fs::create_directories(expect);
  const std::string zorb = CopyZorbTo(home);
  WriteFileBytes(home + "zorb.cfg", DosText({lord, lord + "START.BAT", "2"}));
  const std::vector<std::string> names = PassFileNames();

  // The steady state: a pass over N modules, then 100 more installed.
  WriteFileBytes(ThirdPartyFileName(lord), DosText(Modules(1, modules)));
  double ms = 0;
  if (Run({zorb, "MAINT"}, home, &ms).exitStatus != 0) return false;
  WriteFileBytes(ThirdPartyFileName(lord), FileBytes(ThirdPartyFileName(lord)) +
                                               DosText(Modules(modules + 1, modules + 100)));
  const ListSnapshot before = TakeSnapshot(lord, names);
  if (Run({zorb, "MAINT"}, home, &ms).exitStatus != 0) return false;
  const ListSnapshot after = TakeSnapshot(lord, names);

  // What the floor writes: the changed files, and the journal the pass
  // writes before them when there is more than one.
  row = Row{modules, 0, 0, 0, 0, 0, 0, 0};
  for (const std::string& bytes : before.bytes) row.bytesIn += static_cast<long>(bytes.size());
  WriteFloorExpectation(expect, names, before, after, &row.bytesOut);

  std::vector<std::string> floorArgv{BinaryDir() + "bench/road_floor", "maint", expect, lord,
                                     home + "zorb.cfg"};
  floorArgv.insert(floorArgv.end(), names.begin(), names.end());
  std::vector<double> passMs, floorMs, ratios;
  for (int i = 0; i < repetitions; ++i) {
    double t[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int which = (i + k) % 2;  // 0: ZORB, 1: the floor
      RestoreSnapshot(lord, names, before);
      ProcessUse use =
          Run(which == 0 ? std::vector<std::string>{zorb, "MAINT"} : floorArgv, home, &t[which]);
      if (use.exitStatus != 0 || !SameSnapshot(TakeSnapshot(lord, names), after) ||
          fs::exists(lord + "zorbmove.jnl")) {
        std::fprintf(stderr, "maintenance_bench: %s left other files at %d modules\n",
                     which == 0 ? "the pass" : "the floor", modules);
        return false;
      }
      long& peak = which == 0 ? row.passKb : row.floorKb;
      peak = std::max(peak, use.peakMemoryKb);
    }
    passMs.push_back(t[0]);
    floorMs.push_back(t[1]);
    ratios.push_back(t[1] > 0 ? t[0] / t[1] : 0);
  }
  row.pass = Median(passMs);
  row.floor = Median(floorMs);
  row.ratio = Median(ratios);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::printf(
      "maintenance pass at the steady state plus 100 new modules: %s; medians of %d runs\n\n",
      MachineDescription().c_str(), repetitions);
  std::printf(
      "| modules | bytes in | bytes out | pass | floor with the journal | pass / floor (goal 1.3) "
      "| memory | floor's | memory / floor (goal 1.5) |\n|---|---|---|---|---|---|---|---|---|\n");
  for (int modules : {10, 100, 1000, 10000, 30000}) {
    Row row;
    if (!Measure(modules, repetitions, row)) return 1;
    std::printf("| %d | %ld | %ld | %.2f ms | %.2f ms | %.2f | %.1f MiB | %.1f MiB | %.2f |\n",
                row.modules, row.bytesIn, row.bytesOut, row.pass, row.floor, row.ratio,
                row.passKb / 1024.0, row.floorKb / 1024.0,
                row.floorKb > 0 ? static_cast<double>(row.passKb) / row.floorKb : 0.0);
    std::fflush(stdout);
  }
  return 0;
}
