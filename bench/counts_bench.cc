// Figures that do not depend on the machine's load: what the program does,
// counted rather than timed.
//   build/bench/counts_bench
// - system calls of a door run on a STDIO line (pipes held by the bench),
//   counted by strace -f: from the start of `ZORB.EXE DOOR 1 2` to the write
//   that completes the page screen (its prompt), beside road_floor's door
//   reaching the same bytes; and for the whole run, start, prompt and the
//   key Q, with the number of writes among them;
// - instructions per module of the maintenance pass, counted by callgrind
//   over the whole `ZORB.EXE MAINT` process: a first pass over 10,000 modules in
//   3RDPARTY.DAT, and the steady-state pass after 100 more are appended.
// Needs strace and valgrind; a figure whose tool is missing is skipped.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "tests/support/bench_process.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

using namespace zorb;

namespace fs = std::filesystem;

namespace {

const char kPromptEnd[] = "]: ";

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The system calls strace wrote to `path`, one per entry: a call cut in two
// by another process's counts once; exits and signals are not calls.
std::vector<std::string> TracedCalls(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) {
    const std::size_t space = line.find(' ');
    std::string call = space == std::string::npos ? line : line.substr(space + 1);
    while (!call.empty() && call[0] == ' ') call.erase(0, 1);
    if (call.empty() || call.rfind("+++", 0) == 0 || call.rfind("---", 0) == 0 ||
        call.rfind("<...", 0) == 0)
      continue;
    calls.push_back(call);
  }
  return calls;
}

// The bytes a traced write to standard output returned; -1 for other calls.
long StdoutWritten(const std::string& call) {
  if (call.rfind("write(1,", 0) != 0) return -1;
  const std::size_t equals = call.rfind("= ");
  return equals == std::string::npos ? -1 : std::atol(call.c_str() + equals + 2);
}

struct TraceFigures {
  long toPrompt = 0;  // calls up to the write that completes the prompt
  long total = 0;
  long writes = 0;  // writes to the line
  long writesToPrompt = 0;
};

TraceFigures Count(const std::vector<std::string>& calls, std::size_t promptBytes) {
  TraceFigures f;
  std::size_t sent = 0;
  for (const std::string& call : calls) {
    ++f.total;
    const long n = StdoutWritten(call);
    if (n < 0) continue;
    ++f.writes;
    sent += static_cast<std::size_t>(n);
    if (f.toPrompt == 0 && sent >= promptBytes) {
      f.toPrompt = f.total;
      f.writesToPrompt = f.writes;
    }
  }
  return f;
}

// One traced run on a STDIO line: waits for the prompt, then sends Q (or
// `key`) and waits for the end. The bytes up to the prompt's end go to
// `screen`.
bool TracedRun(const std::vector<std::string>& argv, const std::string& dir,
               const std::string& trace, const std::string& key, std::string* screen) {
  std::vector<std::string> traced{"strace", "-f", "-qq", "-s", "0", "-o", trace};
  traced.insert(traced.end(), argv.begin(), argv.end());
  PipedProcess run(traced, dir, RunOn::Linux);
  if (!run.WaitFor(kPromptEnd, 20000)) return false;
  const std::string& out = run.Output();
  *screen = out.substr(0, out.find(kPromptEnd) + sizeof kPromptEnd - 1);
  run.Send(key);
  return run.WaitExit(20000) >= 0;
}

void SystemCalls() {
  TempDir dir;
  const std::string lord = dir.path + "lord/";
  fs::create_directories(dir.path + "zorb");
  fs::create_directories(lord);
  const std::string zorb = CopyZorbTo(dir.path + "zorb/");
  WriteFileBytes(dir.path + "zorb/zorb.cfg", DosText({lord, lord + "START.BAT", "2"}));
  WriteFileBytes(lord + "3rdparty.da2", DosText(Modules(1, 9)));
  WriteFileBytes(lord + "NODE1.DAT",
                 DosText({"BBSTYPE DOORSYS", "COMPORT 1", "STATUS ON", "COMDEVICE STDIO"}));
  WriteFileBytes(lord + "INFO.1", DosText({"1", "1", "1", "0", "60", "Bench Player", "Bench Player",
                                           "0", "1", "38400", "0"}));
  std::string screen;
  if (!TracedRun({zorb, "DOOR", "1", "2"}, lord, dir.path + "zorb.trace", "Q", &screen)) {
    std::fprintf(stderr, "counts_bench: the door run did not show its page\n");
    std::exit(1);
  }
  const TraceFigures door = Count(TracedCalls(dir.path + "zorb.trace"), screen.size());

  const std::string floorDir = dir.path + "floor/";
  fs::create_directories(floorDir);
  WriteFileBytes(floorDir + "screen", screen);
  std::string floorScreen;
  if (!TracedRun(
          {BinaryDir() + "bench/road_floor", "door", "STDIO", floorDir, dir.path + "zorb/zorb.cfg",
           lord + "NODE1.DAT", lord + "INFO.1", lord + "3rdparty.da2"},
          lord, dir.path + "floor.trace", "Q", &floorScreen)) {
    std::fprintf(stderr, "counts_bench: the floor did not run\n");
    std::exit(1);
  }
  const TraceFigures floor = Count(TracedCalls(dir.path + "floor.trace"), screen.size());
  std::printf("| system calls from the start to the prompt (STDIO line) | %ld | %ld | %.2f | |\n",
              door.toPrompt, floor.toPrompt,
              floor.toPrompt > 0 ? static_cast<double>(door.toPrompt) / floor.toPrompt : 0.0);
  std::printf("| writes to the line up to the prompt | %ld | %ld | | 3 |\n", door.writesToPrompt,
              floor.writesToPrompt);
  std::printf("| system calls of a whole run: start, prompt, Q | %ld | | | 200 |\n", door.total);
  std::printf("| writes to the line in that run | %ld | | | 6 |\n", door.writes);
}

// Instructions callgrind counts in one `ZORB.EXE MAINT`, start to end.
long long PassInstructions(const std::string& zorb, const std::string& home,
                           const std::string& out) {
  const std::string command = "cd '" + home +
                              "' && valgrind --tool=callgrind -q --callgrind-out-file='" + out +
                              "' '" + zorb + "' MAINT >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return -1;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("summary:", 0) == 0) return std::atoll(line.c_str() + 8);
  }
  return -1;
}

void Instructions() {
  TempDir dir;
  const std::string home = dir.path + "zorb/";
  const std::string lord = dir.path + "lord/";
  fs::create_directories(home);
  fs::create_directories(lord);
  const std::string zorb = CopyZorbTo(home);
  WriteFileBytes(home + "zorb.cfg", DosText({lord, lord + "START.BAT", "2"}));
  const int modules = 10000;
  WriteFileBytes(ThirdPartyFileName(lord), DosText(Modules(1, modules)));
  const long long first = PassInstructions(zorb, home, dir.path + "first.out");
  WriteFileBytes(ThirdPartyFileName(lord), FileBytes(ThirdPartyFileName(lord)) +
                                               DosText(Modules(modules + 1, modules + 100)));
  const long long steady = PassInstructions(zorb, home, dir.path + "steady.out");
  if (first < 0 || steady < 0) {
    std::fprintf(stderr, "counts_bench: callgrind gave no count\n");
    std::exit(1);
  }
  std::printf("| instructions per module, first pass over 10,000 modules | %lld | | | 5000 |\n",
              first / modules);
  std::printf(
      "| instructions per module, steady-state pass after 100 appended to 10,000 | %lld | | | "
      "2000 |\n",
      steady / (modules + 100));
}

}  // namespace

int main() {
  std::printf(
      "ZORB's counted figures\n\n| figure | ZORB | floor | ZORB / floor | goal |\n"
      "|---|---|---|---|---|\n");
  if (Have("strace"))
    SystemCalls();
  else
    std::printf("| system calls | skipped: no strace | | | |\n");
  std::fflush(stdout);
  if (Have("valgrind"))
    Instructions();
  else
    std::printf("| instructions per module | skipped: no valgrind | | | |\n");
  return 0;
}
