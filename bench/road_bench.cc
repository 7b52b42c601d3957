// The road's figures on this machine in one run, each beside its floor.
//   build/bench/road_bench [repetitions]    (default 21)
// ZORB.EXE runs as its own process, as the loop batch file starts it: no
// controlling terminal (so no local screen), the player's line a pty pair
// named by COMDEVICE in NODE1.DAT.
//   door start:  from the start of ZORB.EXE DOOR 1 2 to the last byte of the
//                page screen (the prompt) on the line; also on a telnet socket
//                line (a loopback TCP connection handed over as DOOR32.SYS
//                names it), beside the pty line's figure
//   key:         from the key "1" on the line to run1.bat written
//   64 callers:  64 doors started at once, each on a line of its own, to the
//                last of their 64 page screens
//   idle:        processor time of the waiting page menu over 10 seconds
//   memory:      peak resident memory of the door run
// The floors are build/bench/road_floor: a process that starts, reads the same
// files, writes the same bytes (files through the same atomic replace) and
// exits; for the idle figure, a process waiting with a one-second timeout.
// ZORB and its floor take turns run by run (64 doors, then 64 floors, for
// the callers), so that the machine's load falls on both alike; times are
// medians of the repetitions, ratios the medians of the run-by-run ratios.
// (The maintenance pass is maintenance_bench's.)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lists/module_list.h"
#include "tests/support/bench_process.h"
#include "tests/support/bench_timing.h"
#include "tests/support/clock.h"
#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/tcp_pair.h"
#include "tests/support/temp_dir.h"

using namespace zorb;

namespace fs = std::filesystem;

namespace {

const char kPrompt[] = "What's your pleasure? : [";
const char kPromptEnd[] = "]: ";

struct Figures {
  std::vector<double> start, key;
  long peakKb = 0;
};

// The LORD directory of the door figures: page 2 with nine modules, node 1 on
// `line`.
void SetUpDoor(TempDir& dir, const std::string& line) {
  std::string lord = dir.path + "lord/";
  fs::create_directories(dir.path + "zorb");
  CopyZorbTo(dir.path + "zorb/");
  WriteFileBytes(dir.path + "zorb/zorb.cfg", DosText({lord, lord + "START.BAT", "2"}));
  fs::create_directories(lord);
  WriteFileBytes(lord + "3rdparty.da2", DosText(Modules(1, 9)));
  WriteFileBytes(lord + "NODE1.DAT",
                 DosText({"BBSTYPE DOORSYS", "COMPORT 1", "STATUS ON", "COMDEVICE " + line}));
  WriteFileBytes(lord + "INFO.1",
                 DosText(InfoFileLines({.line1 = "1", .minutes = 60, .name = "Bench Player"})));
}

// One door run on the line: the start and key figures; the bytes the line
// received are left in `screen`.
bool TimeDoorRun(const std::vector<std::string>& argv, const std::string& lord, PtyPair& line,
                 bool kill, Figures* figures, std::string* screen) {
  fs::remove(lord + "run1.bat");
  fs::remove(lord + "out.1");
  line.out.bytes.clear();
  line.out.searchFrom = 0;
  DirectoryWatch watch = WatchDirectory(lord);
  double t0 = NowMs();
  DetachedProcess door = StartDetached(argv, lord);
  bool shown = WaitForText(line.out, kPrompt, 10000) && WaitForText(line.out, kPromptEnd, 10000);
  double t1 = NowMs();
  *screen = line.out.bytes;
  line.Send("1");
  bool written = shown && WaitForWrite(watch, "run1.bat", 10000);
  double t2 = NowMs();
  CloseWatch(watch);
  ProcessUse use = kill ? KillAndReap(door) : ReapProcess(door);
  if (!shown || !written) return false;
  figures->start.push_back(t1 - t0);
  figures->key.push_back(t2 - t1);
  figures->peakKb = std::max(figures->peakKb, use.peakMemoryKb);
  return true;
}

// One door run on node 3, whose line is a telnet socket: DOOR32.SYS in the
// LORD directory names descriptor 5, where the run finds the server end of
// a fresh loopback connection.
bool TimeSocketRun(const std::string& zorbExe, const std::string& lord, Figures* figures) {
  fs::remove(lord + "run3.bat");
  TcpPair player;
  DirectoryWatch watch = WatchDirectory(lord);
  double t0 = NowMs();
  DetachedProcess door = StartDetached({zorbExe, "DOOR", "3", "2"}, lord, {{player.server, 5}});
  player.CloseServer();
  bool shown =
      WaitForText(player.out, kPrompt, 10000) && WaitForText(player.out, kPromptEnd, 10000);
  double t1 = NowMs();
  player.Send("1");
  bool written = shown && WaitForWrite(watch, "run3.bat", 10000);
  double t2 = NowMs();
  CloseWatch(watch);
  ProcessUse use = KillAndReap(door);
  if (!shown || !written) return false;
  figures->start.push_back(t1 - t0);
  figures->key.push_back(t2 - t1);
  figures->peakKb = std::max(figures->peakKb, use.peakMemoryKb);
  return true;
}

// One row: the medians, the median of the run-by-run ratios and its goal.
void Row(const char* figure, double zorb, double floor, double ratio, const char* unit,
         const char* goal) {
  std::printf("| %s | %.2f %s | %.2f %s | %.2f | %s |\n", figure, zorb, unit, floor, unit, ratio,
              goal);
}

double RatioOf(double zorb, double floor) { return floor > 0 ? zorb / floor : 0.0; }

// The median of the ratios of two series taken run by run.
double PairedRatio(const std::vector<double>& zorb, const std::vector<double>& floor) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < zorb.size() && i < floor.size(); ++i)
    ratios.push_back(RatioOf(zorb[i], floor[i]));
  return Median(ratios);
}

// Node n's files for the callers at once: NODE<n>.DAT naming its own line,
// INFO.<n> with n as its first line (so out.<n>, run<n>.bat).
void SetUpNode(const std::string& lord, int node, const std::string& line) {
  const std::string n = std::to_string(node);
  WriteFileBytes(lord + "NODE" + n + ".DAT",
                 DosText({"BBSTYPE DOORSYS", "COMPORT 1", "STATUS ON", "COMDEVICE " + line}));
  WriteFileBytes(lord + "INFO." + n,
                 DosText(InfoFileLines({.line1 = n, .minutes = 60, .name = "Bench Player"})));
}

// Starts every argv at once and waits for the page screen on each line;
// the time to the last one, or -1 when one did not show it.
double TimeAtOnce(const std::vector<std::vector<std::string>>& argvs, const std::string& lord,
                  std::vector<std::unique_ptr<PtyPair>>& lines, long* peakKb) {
  for (auto& line : lines) {
    line->out.bytes.clear();
    line->out.searchFrom = 0;
  }
  std::vector<DetachedProcess> runs;
  double t0 = NowMs();
  for (const auto& argv : argvs) runs.push_back(StartDetached(argv, lord));
  bool shown = true;
  for (auto& line : lines)
    shown = shown && WaitForText(line->out, kPrompt, 20000) &&
            WaitForText(line->out, kPromptEnd, 20000);
  double t1 = NowMs();
  for (DetachedProcess& run : runs) *peakKb = std::max(*peakKb, KillAndReap(run).peakMemoryKb);
  return shown ? t1 - t0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
  if (repetitions < 1) repetitions = 1;
  std::string floorExe = BinaryDir() + "bench/road_floor";

  TempDir doorDir;
  PtyPair line;
  SetUpDoor(doorDir, line.slavePath);
  std::string lord = doorDir.path + "lord/";
  std::string zorbExe = doorDir.path + "zorb/ZORB.EXE";
  // The same door on a telnet socket line.
  WriteFileBytes(lord + "NODE3.DAT", DosText({"STATUS ON", "COMDEVICE DOOR32 door32.sys"}));
  WriteFileBytes(lord + "INFO.3", FileBytes(lord + "INFO.1"));
  WriteFileBytes(lord + "door32.sys", DosText({"2", "5", "38400", "Bench", "1", "Bench Player",
                                               "Bench", "10", "60", "1", "3"}));

  // One run of ZORB first: the floor writes the bytes it sent and wrote.
  Figures zorb, floor, socketLine, first;
  std::string screen;
  if (!TimeDoorRun({zorbExe, "DOOR", "1", "2"}, lord, line, true, &first, &screen)) {
    std::fprintf(stderr, "road_bench: the door run did not show its page or write run1.bat\n");
    return 1;
  }
  std::string floorDir = doorDir.path + "floor/";
  fs::create_directories(floorDir);
  WriteFileBytes(floorDir + "screen", screen);
  WriteFileBytes(floorDir + "choice", FileBytes(lord + "out.1"));
  WriteFileBytes(floorDir + "runbatch", FileBytes(lord + "run1.bat"));
  std::vector<std::string> floorDoor{floorExe,
                                     "door",
                                     line.slavePath,
                                     floorDir,
                                     doorDir.path + "zorb/zorb.cfg",
                                     lord + "NODE1.DAT",
                                     lord + "INFO.1",
                                     lord + "3rdparty.da2"};

  // Door start and key: ZORB on the pty, its floor and ZORB on the socket
  // line, in turns, which one leads changing from run to run.
  for (int i = 0; i < repetitions; ++i) {
    for (int k = 0; k < 3; ++k) {
      bool ok = true;
      std::string shown;
      switch ((i + k) % 3) {
        case 0:
          ok = TimeDoorRun({zorbExe, "DOOR", "1", "2"}, lord, line, true, &zorb, &shown);
          break;
        case 1:
          ok = TimeDoorRun(floorDoor, lord, line, false, &floor, &shown);
          break;
        case 2:
          ok = TimeSocketRun(zorbExe, lord, &socketLine);
          break;
      }
      if (!ok) {
        std::fprintf(stderr, "road_bench: a door run (or its floor) did not show its page\n");
        return 1;
      }
    }
  }

  // 64 callers at once, beside 64 floors at once, in turns.
  constexpr int kCallers = 64;
  std::vector<std::unique_ptr<PtyPair>> lines;
  std::vector<std::vector<std::string>> doors, floors;
  for (int n = 1; n <= kCallers; ++n) {
    lines.push_back(std::make_unique<PtyPair>());
    const int node = 10 + n;
    SetUpNode(lord, node, lines.back()->slavePath);
    doors.push_back({zorbExe, "DOOR", std::to_string(node), "2"});
    std::vector<std::string> f = floorDoor;
    f[2] = lines.back()->slavePath;
    floors.push_back(f);
  }
  std::vector<double> callers, callerFloors;
  long callersKb = 0, callerFloorsKb = 0;
  const int rounds = std::max(1, repetitions / 3);
  for (int i = 0; i < rounds; ++i) {
    for (int k = 0; k < 2; ++k) {
      const bool ours = (i + k) % 2 == 0;
      double ms =
          TimeAtOnce(ours ? doors : floors, lord, lines, ours ? &callersKb : &callerFloorsKb);
      if (ms < 0) {
        std::fprintf(stderr, "road_bench: one of %d callers at once saw no page\n", kCallers);
        return 1;
      }
      (ours ? callers : callerFloors).push_back(ms);
    }
  }
  lines.clear();
  // Idle, side by side for ten seconds: the door without a local screen and
  // with one (a terminal of its own, where its status line ticks), each
  // beside its floor.
  line.out.bytes.clear();
  line.out.searchFrom = 0;
  DetachedProcess idleDoor = StartDetached({zorbExe, "DOOR", "1", "2"}, lord);
  DetachedProcess idleFloor = StartDetached({floorExe, "idle"}, lord);
  bool idleShown =
      WaitForText(line.out, kPrompt, 10000) && WaitForText(line.out, kPromptEnd, 10000);
  PtyPair screenLine;
  WriteFileBytes(lord + "NODE2.DAT", DosText({"BBSTYPE DOORSYS", "COMPORT 1", "STATUS ON",
                                              "COMDEVICE " + screenLine.slavePath}));
  WriteFileBytes(lord + "INFO.2", FileBytes(lord + "INFO.1"));
  PtyProcess screenDoor({zorbExe, "DOOR", "2", "2"}, lord);
  PtyProcess screenFloor({floorExe, "idle", "status"}, lord);
  idleShown = idleShown && WaitForText(screenLine.out, kPrompt, 10000) &&
              WaitForText(screenLine.out, kPromptEnd, 10000);
  if (!idleShown) {
    std::fprintf(stderr, "road_bench: an idle door run did not show its page\n");
    return 1;
  }
  std::vector<int> idlePids{idleDoor.pid, idleFloor.pid, screenDoor.pid, screenFloor.pid};
  std::vector<double> idleCpu;
  for (int pid : idlePids) idleCpu.push_back(-ProcessCpuMs(pid));
  // The local screens are read as they fill, so that no terminal blocks.
  for (int second = 0; second < 10; ++second) {
    SleepMs(1000);
    screenDoor.Output();
    screenFloor.Output();
  }
  for (size_t i = 0; i < idlePids.size(); ++i) idleCpu[i] += ProcessCpuMs(idlePids[i]);
  if (screenDoor.Output().find("ZORB 2 - Node 2") == std::string::npos) {
    std::fprintf(stderr, "road_bench: the door showed no status line on its local screen\n");
    return 1;
  }
  KillAndReap(idleDoor);
  KillAndReap(idleFloor);
  screenDoor.Kill();
  screenFloor.Kill();

  std::printf("ZORB road benchmark: %s; medians of %d runs (%d for the callers at once)\n\n",
              MachineDescription().c_str(), repetitions, rounds);
  std::printf("| figure | ZORB | floor | ZORB / floor | goal |\n|---|---|---|---|---|\n");
  Row("door start to the last byte of the page screen", Median(zorb.start), Median(floor.start),
      PairedRatio(zorb.start, floor.start), "ms", "1.15");
  Row("key to the run batch written", Median(zorb.key), Median(floor.key),
      PairedRatio(zorb.key, floor.key), "ms", "1.1");
  Row("64 callers at once, to the last page screen", Median(callers), Median(callerFloors),
      PairedRatio(callers, callerFloors), "ms", "1.15");
  Row("processor time of an idle page menu over 10 s", idleCpu[0], idleCpu[1],
      RatioOf(idleCpu[0], idleCpu[1]), "ms", "1.1");
  Row("the same with a local screen and status line", idleCpu[2], idleCpu[3],
      RatioOf(idleCpu[2], idleCpu[3]), "ms", "1.1");
  Row("peak memory of a door run", zorb.peakKb / 1024.0, floor.peakKb / 1024.0,
      RatioOf(zorb.peakKb, floor.peakKb), "MiB", "1.1");
  Row("peak memory of 64 callers, the largest", callersKb / 1024.0, callerFloorsKb / 1024.0,
      RatioOf(callersKb, callerFloorsKb), "MiB", "1.1");
  std::printf("\nThe player's line: a telnet socket beside a pty\n\n");
  std::printf("| figure | socket | pty | socket / pty | goal |\n|---|---|---|---|---|\n");
  Row("door start to the last byte of the page screen", Median(socketLine.start),
      Median(zorb.start), PairedRatio(socketLine.start, zorb.start), "ms", "1.1");
  Row("key to the run batch written", Median(socketLine.key), Median(zorb.key),
      PairedRatio(socketLine.key, zorb.key), "ms", "1.1");
  Row("peak memory of a door run", socketLine.peakKb / 1024.0, zorb.peakKb / 1024.0,
      RatioOf(socketLine.peakKb, zorb.peakKb), "MiB", "1.1");
  return 0;
}
