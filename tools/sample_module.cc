// A sample LORD module (IGM) for the demo and the tests.
//
//   sample_module NODE NAME [EXITCODE]
//
// It finds the player's line the way a module does, from LORD's node files in
// the current directory (COMDEVICE in NODE<node>.DAT: a device, STDIO or the
// board's DOOR32.SYS; else the local terminal), records that it ran by
// appending "NAME ran on node NODE" to MODULES.LOG, greets the player by the
// name in INFO.<node>, waits for one key and ends with EXITCODE (0 when not
// given). Underscores in NAME are shown as blanks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_text_file.h"
#include "tools/parts/lord_menu.h"
#include "tools/parts/player_line.h"

using namespace zorb;

namespace {

// One write in append mode, so that nodes running modules at once do not mix
// their records.
void RecordRun(const std::string& record) {
  std::string path;
  if (!FindFile("MODULES.LOG", &path)) path = "MODULES.LOG";
  std::FILE* log = std::fopen(path.c_str(), "ab");
  if (log == nullptr) return;
  std::string line = record + "\r\n";
  std::setvbuf(log, nullptr, _IOFBF, line.size() + 1);
  std::fwrite(line.data(), 1, line.size(), log);
  std::fclose(log);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: sample_module NODE NAME [EXITCODE]\n");
    return 2;
  }
  std::string node = argv[1];
  std::string name = argv[2];
  int exitCode = argc == 4 ? std::atoi(argv[3]) & 255 : 0;
  RecordRun(name + " ran on node " + node);

  std::string shown = name;
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  std::vector<std::string> info = ReadDosLines("INFO." + node);
  std::string player = info.size() >= 6 ? info[5] : "stranger";
  std::string device = ComDeviceOf(ReadDosLines("NODE" + node + ".DAT"));

  PlayerLine line;
  if (!OpenPlayerLine(device, &line)) return exitCode;
  MakeLineRaw(&line);
  std::string screen =
      "\x1b[2J\x1b[H" +
      RenderLordColors("`%  " + shown + "\r\n" +
                       "`2-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\r\n" +
                       "  `2Greetings, `0" + player + "`2! Welcome to `%" + shown +
                       "`2 on node `0" + node + "`2.\r\n\r\n" +
                       "  `2Press any key to go back`8...");
  WriteLine(line, screen);
  ReadLineKey(line);
  WriteLine(line, "\r\n");
  ClosePlayerLine(&line);
  return exitCode;
}
