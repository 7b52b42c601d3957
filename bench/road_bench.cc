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
//   idle:        processor time of the waiting page menu over 10 seconds
//   maintenance: ZORB.EXE MAINT over 3RDPARTY.DAT with 100 modules and nine
//                full pages, from its start to its end
//   memory:      peak resident memory of the door run and of the pass
// The floors are build/bench/road_floor: a process that starts, reads the same
// files, writes the same bytes (files through the same atomic replace) and
// exits; for the idle figure, a process waiting with a one-second timeout.
// Times are medians of the repetitions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lists/lord_files.h"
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

// 3RDPARTY.DAT with the nine page entries and 100 modules, page files 1 to 9
// with nine modules each: the surplus travels down every page.
void SetUpFullPages(const std::string& lord) {
  fs::remove_all(lord);
  fs::create_directories(lord);
  ListLines dat;
  for (int page = 1; page <= kLastPage; ++page) {
    dat.push_back(PageEntryCommand(lord, page));
    dat.push_back(PageTitle(page));
  }
  ListLines modules = Modules(1, 100);
  dat.insert(dat.end(), modules.begin(), modules.end());
  WriteFileBytes(ThirdPartyFileName(lord), DosText(dat));
  for (int page = 1; page <= kLastPage; ++page)
    WriteFileBytes(PageFileName(lord, page), DosText(Modules(100 * page, 100 * page + 8)));
}

std::vector<std::string> ListFileNames() {
  std::vector<std::string> names{"3rdparty.dat"};
  for (int page = 1; page <= kLastPage; ++page) {
    names.push_back("3rdparty.da" + std::to_string(page));
    names.push_back("zorb" + std::to_string(page) + ".bat");
  }
  return names;
}

void Row(const char* figure, double zorb, double floor, const char* unit) {
  std::printf("| %s | %.2f %s | %.2f %s | %.1f |\n", figure, zorb, unit, floor, unit,
              floor > 0 ? zorb / floor : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
  if (repetitions < 1) repetitions = 1;
  std::string floorExe = BinaryDir() + "bench/road_floor";

  // Door start and key, ZORB then its floor.
  TempDir doorDir;
  PtyPair line;
  SetUpDoor(doorDir, line.slavePath);
  std::string lord = doorDir.path + "lord/";
  std::string zorbExe = doorDir.path + "zorb/ZORB.EXE";
  Figures zorb, floor;
  std::string screen;
  for (int i = 0; i < repetitions; ++i) {
    if (!TimeDoorRun({zorbExe, "DOOR", "1", "2"}, lord, line, true, &zorb, &screen)) {
      std::fprintf(stderr, "road_bench: the door run did not show its page or write run1.bat\n");
      return 1;
    }
  }
  // The same door on a telnet socket line.
  WriteFileBytes(lord + "NODE3.DAT", DosText({"STATUS ON", "COMDEVICE DOOR32 door32.sys"}));
  WriteFileBytes(lord + "INFO.3", FileBytes(lord + "INFO.1"));
  WriteFileBytes(lord + "door32.sys", DosText({"2", "5", "38400", "Bench", "1", "Bench Player",
                                               "Bench", "10", "60", "1", "3"}));
  Figures socketLine;
  for (int i = 0; i < repetitions; ++i) {
    if (!TimeSocketRun(zorbExe, lord, &socketLine)) {
      std::fprintf(stderr, "road_bench: the door run on a socket did not show its page\n");
      return 1;
    }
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
  for (int i = 0; i < repetitions; ++i) {
    if (!TimeDoorRun(floorDoor, lord, line, false, &floor, &screen)) {
      std::fprintf(stderr, "road_bench: the floor did not run\n");
      return 1;
    }
  }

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

  // The maintenance pass over full pages, and its floor.
  TempDir maintDir;
  std::string home = maintDir.path + "zorb/";
  std::string maintLord = maintDir.path + "lord/";
  fs::create_directories(home);
  CopyZorbTo(home);
  WriteFileBytes(home + "zorb.cfg", DosText({maintLord, maintLord + "START.BAT", "2"}));
  std::string expect = maintDir.path + "expect/";
  fs::create_directories(expect);
  SetUpFullPages(maintLord);
  DetachedProcess first = StartDetached({home + "ZORB.EXE", "MAINT"}, home);
  if (ReapProcess(first).exitStatus != 0) {
    std::fprintf(stderr, "road_bench: ZORB.EXE MAINT failed\n");
    return 1;
  }
  std::vector<std::string> names = ListFileNames();
  for (const std::string& name : names) {
    if (fs::exists(maintLord + name)) fs::copy_file(maintLord + name, expect + name);
  }
  std::vector<std::string> floorMaint{floorExe, "maint", expect, maintLord, home + "zorb.cfg"};
  floorMaint.insert(floorMaint.end(), names.begin(), names.end());
  std::vector<double> maintTimes, maintFloorTimes;
  long maintPeakKb = 0, maintFloorPeakKb = 0;
  for (int i = 0; i < repetitions; ++i) {
    for (int which = 0; which < 2; ++which) {
      SetUpFullPages(maintLord);
      double t0 = NowMs();
      DetachedProcess pass = which == 0 ? StartDetached({home + "ZORB.EXE", "MAINT"}, home)
                                        : StartDetached(floorMaint, home);
      ProcessUse use = ReapProcess(pass);
      double t1 = NowMs();
      (which == 0 ? maintTimes : maintFloorTimes).push_back(t1 - t0);
      long& peak = which == 0 ? maintPeakKb : maintFloorPeakKb;
      peak = std::max(peak, use.peakMemoryKb);
    }
  }
  for (const std::string& name : names) {
    if (FileBytes(maintLord + name) != FileBytes(expect + name)) {
      std::fprintf(stderr, "road_bench: the floor of the pass wrote other bytes to %s\n",
                   name.c_str());
      return 1;
    }
  }

  std::printf("ZORB road benchmark: %s; medians of %d runs\n\n", MachineDescription().c_str(),
              repetitions);
  std::printf("| figure | ZORB | floor | ZORB / floor |\n|---|---|---|---|\n");
  Row("door start to the last byte of the page screen", Median(zorb.start), Median(floor.start),
      "ms");
  Row("key to the run batch written", Median(zorb.key), Median(floor.key), "ms");
  Row("processor time of an idle page menu over 10 s", idleCpu[0], idleCpu[1], "ms");
  Row("the same with a local screen and status line", idleCpu[2], idleCpu[3], "ms");
  Row("maintenance pass over full pages, start to end", Median(maintTimes), Median(maintFloorTimes),
      "ms");
  Row("peak memory of a door run", zorb.peakKb / 1024.0, floor.peakKb / 1024.0, "MiB");
  Row("peak memory of the maintenance pass", maintPeakKb / 1024.0, maintFloorPeakKb / 1024.0,
      "MiB");
  std::printf("\nThe player's line: a telnet socket beside a pty\n\n");
  std::printf("| figure | socket | pty | socket / pty |\n|---|---|---|---|\n");
  Row("door start to the last byte of the page screen", Median(socketLine.start),
      Median(zorb.start), "ms");
  Row("key to the run batch written", Median(socketLine.key), Median(zorb.key), "ms");
  Row("peak memory of a door run", socketLine.peakKb / 1024.0, zorb.peakKb / 1024.0, "MiB");
  return 0;
}
