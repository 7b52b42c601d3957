// The floor of wine_bench under wine: a Windows program that starts, reads
// the same files and writes the same bytes as ZORB.EXE in the measured
// step, and ends, with nothing else done.
//   wine_floor door SCREEN INPUT...   reads the inputs, writes SCREEN's bytes
//       to standard output (the STDIO line) and waits for one byte on
//       standard input
//   wine_floor maint EXPECTDIR LORDDIR INPUT NAME...   reads INPUT and each
//       LORDDIR\NAME, and replaces those whose bytes differ from
//       EXPECTDIR\NAME, in the order named; EXPECTDIR\zorbmove.jnl, when there,
//       is written to LORDDIR first and removed last, as the pass's journal
// Files are replaced with ZORB's own atomic replace (FlushFileBuffers
// included), so the floor pays the same flushes.
#include <windows.h>
#undef DeleteFile  // ZORB's own, from platform/dos_files.h

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int Door(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  for (size_t i = 1; i < args.size(); ++i) Bytes(args[i]);
  const std::string screen = Bytes(args[0]);
  DWORD done = 0;
  if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), screen.data(), static_cast<DWORD>(screen.size()),
                 &done, nullptr))
    return 1;
  char key;
  return ReadFile(GetStdHandle(STD_INPUT_HANDLE), &key, 1, &done, nullptr) ? 0 : 1;
}

int Maint(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  Bytes(args[2]);
  const std::string journal = args[0] + "\\zorbmove.jnl";
  const bool journalled = Exists(journal);
  if (journalled) ReplaceWholeFile(args[1] + "\\zorbmove.jnl", Bytes(journal));
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string target = args[1] + "\\" + args[i];
    if (!Exists(args[0] + "\\" + args[i])) continue;
    const std::string before = Exists(target) ? Bytes(target) : "";
    const std::string after = Bytes(args[0] + "\\" + args[i]);
    if (after != before || !Exists(target)) ReplaceWholeFile(target, after);
  }
  if (journalled) DeleteFile(args[1] + "\\zorbmove.jnl");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return 2;
  const std::string mode = args[0];
  args.erase(args.begin());
  if (mode == "door") return Door(args);
  if (mode == "maint") return Maint(args);
  return 2;
}
