// The Windows build under wine beside a trivial Windows floor program under
// wine, run by run:
//   build/bench/wine_bench [repetitions]    (default 11)
// - door start: from the start of `ZORB.EXE DOOR 1 2` (the process made
//   included) to the last byte of the page screen on a STDIO line held by
//   the bench (pipes; no local screen); the floor (build-win32/bench/
//   wine_floor.exe door) reads the same four files and writes the same
//   screen in one write;
// - maintenance: `ZORB.EXE MAINT` from start to end over 3RDPARTY.DAT with
//   100 modules, which the pass spreads over nine pages; the floor reads the
//   same files and writes the same final bytes through ZORB's atomic replace,
//   with the move journal written first and removed last;
// - wine's start of a program that does nothing (the sample module printing
//   its usage), for scale.
// ZORB and its floor take turns, which one leads changing from run to run;
// each figure is the median of the repetitions, with the median of the
// run-by-run ratios. Both programs run stripped, as the release ships
// ZORB.EXE. Needs build-win32/ZORB.EXE, build-win32/bench/wine_floor.exe
// and i686-w64-mingw32-strip.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/list_files.h"
#include "tests/support/list_snapshot.h"
#include "tests/support/paths.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

using namespace zorb;

namespace {

const char kPromptEnd[] = "]: ";

std::vector<SampleModule> Modules(int count) {
  std::vector<SampleModule> modules;
  for (int i = 1; i <= count; ++i) modules.push_back({"Module_" + std::to_string(i), 0});
  return modules;
}

// Strips a copy of a program of the 32-bit Windows build, as the release
// ships it: wine maps a program's debug data at every start. False when the
// binutils cannot.
bool Strip(const std::string& program) {
  return std::system(
             ("i686-w64-mingw32-strip --strip-all '" + program + "' 2>/dev/null").c_str()) == 0;
}

// The Windows path of a Linux directory, without its closing separator.
std::string WineDir(const std::string& linuxDir) {
  std::string path = WinePath(linuxDir);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// One run on a STDIO line to the page screen; its time, -1 when none came.
double TimeToScreen(const std::vector<std::string>& argv, const std::string& dir,
                    std::string* screen = nullptr) {
  double start = NowMs();
  PipedProcess run(argv, dir, RunOn::Wine);
  if (!run.WaitFor(kPromptEnd, kWineWaitMs)) return -1;
  double ms = NowMs() - start;
  if (screen) {
    const std::string& out = run.Output();
    *screen = out.substr(0, out.find(kPromptEnd) + sizeof kPromptEnd - 1);
  }
  return ms;
}

struct Pair {
  std::vector<double> zorb, floor, ratios;
  void Add(double z, double f) {
    zorb.push_back(z);
    floor.push_back(f);
    ratios.push_back(f > 0 ? z / f : 0);
  }
  void Print(const char* figure) const {
    std::printf("| %s | %.1f ms | %.1f ms | %.2f | 1.3 |\n", figure, Median(zorb), Median(floor),
                Median(ratios));
  }
};

bool DoorStart(int repetitions, const std::string& floorExe, Pair& pair) {
  TempDir dir;
  WineLord lord = MakeWineLord(dir, Modules(20), {});
  if (!Strip(lord.zorbDir + "ZORB.EXE")) return false;
  WriteStdioNodeFiles(dir, "lord/", 1);
  const std::vector<std::string> door{lord.zorbDir + "ZORB.EXE", "DOOR", "1", "2"};
  std::string screen;
  if (TimeToScreen(door, lord.lordDir, &screen) < 0) return false;
  dir.Write("floor/screen", screen);
  const std::vector<std::string> floor{floorExe,
                                       "door",
                                       WinePath(dir.path + "floor/screen"),
                                       WinePath(lord.zorbDir + "zorb.cfg"),
                                       WinePath(lord.lordDir + "NODE1.DAT"),
                                       WinePath(lord.lordDir + "INFO.1"),
                                       WinePath(lord.lordDir + "3rdparty.da2")};
  for (int i = 0; i < repetitions; ++i) {
    double t[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int which = (i + k) % 2;
      t[which] = TimeToScreen(which == 0 ? door : floor, lord.lordDir);
      if (t[which] < 0) return false;
    }
    pair.Add(t[0], t[1]);
  }
  return true;
}

bool Maintenance(int repetitions, const std::string& floorExe, Pair& pair) {
  TempDir dir;
  WineLord lord = MakeWineLord(dir, Modules(100), {}, false);
  if (!Strip(lord.zorbDir + "ZORB.EXE")) return false;
  // The snapshots name the files as ZORB builds their names.
  std::filesystem::rename(lord.lordDir + "3RDPARTY.DAT", lord.lordDir + "3rdparty.dat");
  const std::vector<std::string> names = PassFileNames();
  const ListSnapshot before = TakeSnapshot(lord.lordDir, names);
  const std::vector<std::string> pass{lord.zorbDir + "ZORB.EXE", "MAINT"};
  if (RunUnderWine(pass, lord.zorbDir).exitCode != 0) return false;
  const ListSnapshot after = TakeSnapshot(lord.lordDir, names);
  long bytesOut = 0;
  WriteFloorExpectation(dir.path + "expect/", names, before, after, &bytesOut);
  std::vector<std::string> floor{floorExe, "maint", WineDir(dir.path + "expect/"),
                                 WineDir(lord.lordDir), WinePath(lord.zorbDir + "zorb.cfg")};
  floor.insert(floor.end(), names.begin(), names.end());
  for (int i = 0; i < repetitions; ++i) {
    double t[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int which = (i + k) % 2;
      RestoreSnapshot(lord.lordDir, names, before);
      const double start = NowMs();
      const PipedRun run = RunUnderWine(which == 0 ? pass : floor, lord.zorbDir);
      t[which] = NowMs() - start;
      if (run.exitCode != 0 || !SameSnapshot(TakeSnapshot(lord.lordDir, names), after)) {
        std::fprintf(stderr, "wine_bench: %s left other files: %s\n",
                     which == 0 ? "the pass" : "the floor", run.errors.c_str());
        return false;
      }
    }
    pair.Add(t[0], t[1]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::atoi(argv[1]) : 11;
  if (repetitions < 1) repetitions = 1;
  std::string missing = WineMissing();
  TempDir floorDir;
  const std::string floorExe = floorDir.path + "wine_floor.exe";
  if (missing.empty() && !std::filesystem::exists(WinBuildDir() + "bench/wine_floor.exe"))
    missing = WinBuildDir() + "bench/wine_floor.exe not built";
  if (missing.empty()) {
    std::filesystem::copy_file(WinBuildDir() + "bench/wine_floor.exe", floorExe);
    if (!Strip(floorExe)) missing = "no i686-w64-mingw32-strip (Debian: binutils-mingw-w64-i686)";
  }
  if (!missing.empty()) {
    std::printf("wine_bench: skipped, %s\n", missing.c_str());
    return 0;
  }
  RunUnderWine({"cmd", "/c", "exit"});  // the prefix made and the wine server up
  std::vector<double> wineStart;
  for (int i = 0; i < repetitions; ++i) {
    double start = NowMs();
    RunUnderWine({WinToolPath("sample_module")}, "", "");
    wineStart.push_back(NowMs() - start);
  }
  Pair door, pass;
  if (!DoorStart(repetitions, floorExe, door)) {
    std::fprintf(stderr, "wine_bench: no page screen under wine\n");
    return 1;
  }
  if (!Maintenance(repetitions, floorExe, pass)) return 1;
  std::printf("ZORB.EXE under wine beside a Windows floor program; medians of %d runs\n\n",
              repetitions);
  std::printf("| figure | ZORB | floor | ZORB / floor | goal |\n|---|---|---|---|---|\n");
  door.Print("door start to the last byte of the page screen (STDIO line)");
  pass.Print("maintenance pass, 100 modules over nine pages");
  std::printf("| wine's start of a program that does nothing | %.1f ms | | | |\n",
              Median(wineStart));
  return 0;
}
