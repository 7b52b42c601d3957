// What a waiting door costs, measured on the kit's test door (doorkit_probe)
// with a pty pair as the player's line and a pty as the sysop's screen.
//   build/bench/door_idle_bench [seconds] [starts]     defaults 10 and 21
// - idle: the door waits `seconds` for a key (status line on, refreshed once
//   a second); its processor time over that span, from /proc/<pid>/schedstat
//   (nanoseconds on the processor), as a share of one core, and how many
//   times it was scheduled.
// - start: from starting the program to the first byte the player receives
//   (the clear screen right after DoorInit), the median of `starts` runs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/bench_process.h"
#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

using namespace zorb;

namespace {

void SetUp(TempDir& dir, const PtyPair& line) {
  dir.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n");
  dir.Write("INFO.1",
            DosText(InfoFileLines({.line1 = "p", .minutes = 60, .name = "Bench Player"})));
}

std::vector<std::string> Door(const TempDir& dir) {
  return {ToolPath("doorkit_probe"), dir.path + "node1.dat", "1", "zorb:1:Bench", "clear", "key"};
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  int starts = argc > 2 ? std::atoi(argv[2]) : 21;

  {
    TempDir dir;
    PtyPair line;
    SetUp(dir, line);
    PtyProcess door(Door(dir), dir.path);
    if (!line.WaitFor("\x1b[2J", 5000) || !door.WaitFor("Time Left: ", 5000)) {
      std::fprintf(stderr, "the door did not start\n");
      return 1;
    }
    SchedFigures before, after;
    ReadSchedStat(door.pid, before);
    double t0 = NowMs();
    // Keep reading the sysop's screen, as a terminal would, while waiting.
    while (NowMs() - t0 < seconds * 1000.0) PumpPty(door.out, 200);
    double t1 = NowMs();
    ReadSchedStat(door.pid, after);
    line.Send("x");
    door.WaitExit(5000);
    double cpuMs = static_cast<double>(after.runNs - before.runNs) / 1e6;
    std::printf(
        "idle: %.1f s waiting for a key: %.3f ms on the processor = %.4f %% of one core, "
        "scheduled %lld times\n",
        (t1 - t0) / 1000, cpuMs, 100.0 * cpuMs / (t1 - t0), after.slices - before.slices);
  }

  std::vector<double> firstByte;
  for (int i = 0; i < starts; ++i) {
    TempDir dir;
    PtyPair line;
    SetUp(dir, line);
    double t0 = NowMs();
    PtyProcess door(Door(dir), dir.path);
    while (line.Output().empty() && NowMs() - t0 < 5000) PumpPty(line.out, 1);
    firstByte.push_back(NowMs() - t0);
    line.Send("x");
    door.WaitExit(5000);
  }
  std::sort(firstByte.begin(), firstByte.end());
  std::printf("start: first byte to the player after %.2f ms (median of %d; min %.2f, max %.2f)\n",
              Median(firstByte), starts, firstByte.front(), firstByte.back());
  return 0;
}
