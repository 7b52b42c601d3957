// The floor of wine_bench under wine: a Windows program that starts, reads
// the same files and writes the same bytes as ZORB.EXE in the measured
// step, and ends, with nothing else done.
//   wine_floor door SCREEN INPUT...   reads the inputs, writes SCREEN's bytes
//       to standard output (the STDIO line) and waits for one byte on
//       standard input
//   wine_floor maint EXPECTDIR LORDDIR INPUT NAME...   MaintFloor
//       (bench/floor/maint_floor.h), the paths joined with "\"
// Files are replaced with ZORB's own atomic replace (FlushFileBuffers
// included), so the floor pays the same flushes.
#include <windows.h>

#include <string>
#include <vector>

#include "bench/floor/maint_floor.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int Door(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  for (size_t i = 1; i < args.size(); ++i) FloorBytes(args[i]);
  const std::string screen = FloorBytes(args[0]);
  DWORD done = 0;
  if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), screen.data(), static_cast<DWORD>(screen.size()),
                 &done, nullptr))
    return 1;
  char key;
  return ReadFile(GetStdHandle(STD_INPUT_HANDLE), &key, 1, &done, nullptr) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return 2;
  const std::string mode = args[0];
  args.erase(args.begin());
  if (mode == "door") return Door(args);
  if (mode == "maint") return MaintFloor(args, '\\', Exists);
  return 2;
}
