// What the local console's key wait costs, on build/tools/term_probe with a
// pty as its controlling terminal.
//   build/bench/local_key_bench [seconds] [keys]     defaults 5 and 51
// - idle: the program waits `seconds` for a key; its processor time over that
//   span from /proc/<pid>/schedstat (nanoseconds on the processor) and how
//   many times it was scheduled.
// - key: from a key sent on the terminal to its report coming back, median
//   of `keys` keys (a plain key, a cursor key, a lone ESC, which waits its
//   50 ms for the rest of a sequence).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/bench_process.h"
#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"

using namespace zorb;

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  int keys = argc > 2 ? std::atoi(argv[2]) : 51;

  {
    PtyProcess probe({ToolPath("term_probe"), "keys", "1"});
    if (!probe.WaitFor("ready", 5000)) return 1;
    SchedFigures before, after;
    ReadSchedStat(probe.pid, before);
    SleepMs(seconds * 1000);
    ReadSchedStat(probe.pid, after);
    std::printf("idle %d s: %.3f ms on the processor, scheduled %lld times\n", seconds,
                static_cast<double>(after.runNs - before.runNs) / 1e6,
                after.slices - before.slices);
    probe.Send("q");
    probe.WaitExit(5000);
  }

  struct Kind {
    const char* name;
    std::string bytes;
    std::string report;
  } kinds[] = {{"plain key", "a", "key=97"},
               {"cursor key", "\x1b[A", "key=72"},
               {"lone ESC", "\x1b", "key=27"}};
  for (const Kind& kind : kinds) {
    PtyProcess probe({ToolPath("term_probe"), "keys", std::to_string(keys * 2)});
    if (!probe.WaitFor("ready", 5000)) return 1;
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
      double start = NowMs();
      probe.Send(kind.bytes);
      if (!probe.WaitFor(kind.report, 5000)) return 1;
      times.push_back(NowMs() - start);
    }
    std::printf("%-10s: %.3f ms from the key to its report (median of %d)\n", kind.name,
                Median(times), keys);
  }
  return 0;
}
