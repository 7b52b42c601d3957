// The Windows build under wine beside the Linux build, as ratios:
//   build/bench/wine_bench [repetitions]
// - door start: from the start of `ZORB.EXE DOOR 1 2` (the process made
//   included) to the last byte of the page screen on a STDIO line held by
//   the bench (pipes; no local screen);
// - maintenance: `ZORB.EXE MAINT` from start to end over 3RDPARTY.DAT with
//   100 modules, which the pass spreads over the pages;
// - wine's own start, the floor of every figure under wine: a small program
//   of the Windows build that starts and ends at once (the sample module,
//   which prints its usage without arguments).
// Each figure is the median of the repetitions, each in a sample LORD
// directory of its own (set-up untimed). Needs build-win32/ZORB.EXE.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace {

const char kPromptEnd[] = "]: ";

std::vector<SampleModule> Modules(int count) {
  std::vector<SampleModule> modules;
  for (int i = 1; i <= count; ++i) modules.push_back({"Module_" + std::to_string(i), 0});
  return modules;
}

// A sample LORD directory for `host` with ZORB's home beside it: after
// MakeSampleLord or MakeWineLord with `first`, or (`maintain` false) with
// the modules of `first` not yet spread.
struct Sample {
  TempDir dir;
  std::string lordDir, zorbExe;
};

void MakeSample(Sample& s, RunOn host, const std::vector<SampleModule>& first, bool maintain) {
  if (host == RunOn::Wine) {
    WineLord lord = MakeWineLord(s.dir, first, {}, maintain);
    s.lordDir = lord.lordDir;
    s.zorbExe = lord.zorbDir + "ZORB.EXE";
  } else if (maintain) {
    SampleLord lord = MakeSampleLord(s.dir, first, {});
    s.lordDir = lord.lordDir;
    s.zorbExe = lord.zorbDir + "ZORB.EXE";
  } else {
    s.lordDir = s.dir.path + "lord/";
    std::string lines = DosText({"; LORD's Other Places", ""});
    for (const SampleModule& m : first)
      lines += DosText({SampleModuleCommand(m), SampleModuleDisplay(m)});
    s.dir.Write("lord/LORD.EXE", "LORD placeholder\r\n");
    s.dir.Write("lord/3RDPARTY.DAT", lines);
    std::filesystem::create_directories(s.dir.path + "zorb");
    s.zorbExe = CopyZorbTo(s.dir.path + "zorb/");
    s.dir.Write("zorb/zorb.cfg", DosText({s.lordDir, s.lordDir + "START.BAT", "2"}));
  }
  WriteStdioNodeFiles(s.dir, "lord/", 1);
}

double DoorStartMs(RunOn host, int repetitions) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    Sample s;
    MakeSample(s, host, Modules(20), true);
    double start = NowMs();
    PipedProcess door({s.zorbExe, "DOOR", "1", "2"}, s.lordDir, host);
    if (!door.WaitFor(kPromptEnd, kWineWaitMs)) {
      std::fprintf(stderr, "wine_bench: no page screen: %s\n", door.Output().c_str());
      std::exit(1);
    }
    times.push_back(NowMs() - start);
  }
  return Median(times);
}

double MaintenanceMs(RunOn host, int repetitions) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    Sample s;
    MakeSample(s, host, Modules(100), false);
    std::string home = s.zorbExe.substr(0, s.zorbExe.size() - 8);
    double start = NowMs();
    PipedRun run = RunPiped({s.zorbExe, "MAINT"}, home, "", host);
    times.push_back(NowMs() - start);
    if (run.exitCode != 0 || !std::filesystem::exists(s.lordDir + "3rdparty.da9")) {
      std::fprintf(stderr, "wine_bench: the pass failed: %s\n", run.output.c_str());
      std::exit(1);
    }
  }
  return Median(times);
}

double WineStartMs(int repetitions) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    double start = NowMs();
    RunUnderWine({WinToolPath("sample_module")}, "", "");
    times.push_back(NowMs() - start);
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::atoi(argv[1]) : 11;
  if (repetitions < 1) repetitions = 1;
  std::string missing = WineMissing();
  if (!missing.empty()) {
    std::printf("wine_bench: skipped, %s\n", missing.c_str());
    return 0;
  }
  RunUnderWine({"cmd", "/c", "exit"});  // the prefix made and the wine server up
  double wineStart = WineStartMs(repetitions);
  double doorLinux = DoorStartMs(RunOn::Linux, repetitions);
  double doorWine = DoorStartMs(RunOn::Wine, repetitions);
  double passLinux = MaintenanceMs(RunOn::Linux, repetitions);
  double passWine = MaintenanceMs(RunOn::Wine, repetitions);
  std::printf("median of %d runs         Linux     wine   wine / Linux\n", repetitions);
  std::printf("door start to the page  %7.1f ms %7.1f ms  %6.1f\n", doorLinux, doorWine,
              doorWine / doorLinux);
  std::printf("maintenance pass        %7.1f ms %7.1f ms  %6.1f\n", passLinux, passWine,
              passWine / passLinux);
  std::printf("wine's start (a program)           %7.1f ms\n", wineStart);
  std::printf("door start less wine's start      %7.1f ms  %6.1f\n", doorWine - wineStart,
              (doorWine - wineStart) / doorLinux);
  std::printf("pass less wine's start            %7.1f ms  %6.1f\n", passWine - wineStart,
              (passWine - wineStart) / passLinux);
  return 0;
}
