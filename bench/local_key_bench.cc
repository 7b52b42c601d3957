// What the local console's key wait costs, on build/tools/term_probe with a
// pty as its controlling terminal.
//   build/bench/local_key_bench [seconds] [keys]     defaults 5 and 51
// - idle: the program waits `seconds` for a key; its processor time over that
//   span from /proc/<pid>/schedstat (nanoseconds on the processor) and how
//   many times it was scheduled.
// - key: from a key sent on the terminal to its report coming back, median
//   of `keys` keys (a plain key, a cursor key, a lone ESC, which waits its
//   50 ms for the rest of a sequence).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/paths.h"
#include "tests/support/pty_process.h"

namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool SchedStat(int pid, long long& runNs, long long& slices) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long wait = 0;
  return static_cast<bool>(in >> runNs >> wait >> slices);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  int keys = argc > 2 ? std::atoi(argv[2]) : 51;

  {
    PtyProcess probe({ToolPath("term_probe"), "keys", "1"});
    if (!probe.WaitFor("ready", 5000)) return 1;
    long long run0, slices0, run1, slices1;
    SchedStat(probe.pid, run0, slices0);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    SchedStat(probe.pid, run1, slices1);
    std::printf("idle %d s: %.3f ms on the processor, scheduled %lld times\n", seconds,
                (run1 - run0) / 1e6, slices1 - slices0);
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
