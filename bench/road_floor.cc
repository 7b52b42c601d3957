// The floors of road_bench: processes that start, read and write the same
// bytes as ZORB.EXE in the measured step, and exit, with nothing else done.
//   road_floor door DEVICE FLOORDIR INPUT...   reads the inputs, writes
//       FLOORDIR/screen to the line, waits for one key, then writes
//       FLOORDIR/choice as out.1 and FLOORDIR/runbatch as run1.bat; DEVICE
//       STDIO is standard input and output, as a door on a STDIO line
//   road_floor idle [status]                   waits for a key with a one-second
//       timeout, as a door refreshing its status line, until it is killed;
//       with "status" it also draws a status line on its terminal each time
//   road_floor maint EXPECTDIR LORDDIR INPUT NAME...   MaintFloor
//       (bench/floor/maint_floor.h)
// Files are replaced with ZORB's own atomic replace, so the floor pays the same
// flushes to disk.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/floor/maint_floor.h"
#include "platform/dos_files.h"

using namespace zorb;

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

int Door(const std::vector<std::string>& args) {
  if (args.size() < 2) return 2;
  for (size_t i = 2; i < args.size(); ++i) FloorBytes(args[i]);
  const bool stdio = args[0] == "STDIO";
  int line = stdio ? 1 : open(args[0].c_str(), O_RDWR | O_NOCTTY);
  if (line < 0) return 1;
  std::string screen = FloorBytes(args[1] + "/screen");
  if (write(line, screen.data(), screen.size()) != static_cast<ssize_t>(screen.size())) return 1;
  char key;
  if (read(stdio ? 0 : line, &key, 1) != 1) return 1;
  ReplaceWholeFile("out.1", FloorBytes(args[1] + "/choice"));
  ReplaceWholeFile("run1.bat", FloorBytes(args[1] + "/runbatch"));
  if (!stdio) close(line);
  return 0;
}

// With `status`, each wake-up also redraws a status line on row 25 of the
// terminal, as a door with a local screen does.
int Idle(bool status) {
  const std::string line =
      "\x1b"
      "7\x1b[25;1H\x1b[1;33;44m" +
      std::string(79, ' ') +
      "\x1b[0m\x1b"
      "8";
  for (;;) {
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 1000) > 0) return 0;
    if (status && write(1, line.data(), line.size()) < 0) return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: road_floor door|idle|maint ...\n");
    return 2;
  }
  std::string mode = args[0];
  args.erase(args.begin());
  if (mode == "door") return Door(args);
  if (mode == "idle") return Idle(!args.empty() && args[0] == "status");
  if (mode == "maint") return MaintFloor(args, '/', Exists);
  return 2;
}
