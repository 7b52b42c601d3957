// The LORD stand-in for one node: LORD's Other Places menu and nothing else.
//
//   lord LORDDIR NODE [DEVICE|STDIO|DOOR32 PATH]
//
// It works in LORDDIR, writes NODE<node>.DAT and INFO.<node> when they are
// missing (a local logon, unless a device, STDIO or the board's DOOR32.SYS
// at PATH names the player's line; the modules and ZORB then find the line
// the same way, the socket of a DOOR32.SYS staying open for them),
// shows 3RDPARTY.DAT's entries as the Other Places menu, runs the chosen
// command through the command interpreter (cmd /c on Windows, the batch
// stand-in beside it elsewhere) with each "*" replaced by the node number,
// and shows the menu again when the command ends. Q or Enter leaves; so does
// a hang-up of the player's line.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_command.h"
#include "tools/parts/dos_text_file.h"
#include "tools/parts/lord_menu.h"
#include "tools/parts/player_line.h"

using namespace zorb;

namespace {

bool WriteLinesIfMissing(const std::string& name, const std::vector<std::string>& lines) {
  if (FindFile(name, nullptr)) return true;
  std::ofstream out(name, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

// Runs `command` as COMMAND /C would, on the terminal settings the line had
// before the menu took it, and waits for it.
void RunOtherPlace(PlayerLine* line, const std::string& command) {
  RestoreLine(line);
  if (RunDosCommand(command) < 0) std::fprintf(stderr, "lord: no command interpreter\n");
  MakeLineRaw(line);
}

bool Show(const PlayerLine& line, const std::string& colorText) {
  return WriteLine(line, RenderLordColors(colorText));
}

}  // namespace

int main(int argc, char** argv) {
  bool door32 = argc == 5 && std::string(argv[3]) == "DOOR32";
  if (argc < 3 || argc > 5 || (argc == 5 && !door32)) {
    std::fprintf(stderr, "usage: lord LORDDIR NODE [DEVICE|STDIO|DOOR32 PATH]\n");
    return 2;
  }
  std::string dir;
  if (!FindDirectory(argv[1], &dir) || !EnterDirectory(dir)) {
    std::fprintf(stderr, "lord: no LORD directory %s\n", argv[1]);
    return 2;
  }
  int node = std::atoi(argv[2]);
  if (node < 1 || node > 255) {
    std::fprintf(stderr, "lord: node must be 1 to 255\n");
    return 2;
  }
  NodeLine connection;
  if (argc == 4) connection.device = argv[3];
  if (door32) {
    // Named from LORD's directory when it lies there, to keep the control
    // file's line short.
    std::string path = argv[4];
    std::error_code unknown;
    std::string here = std::filesystem::current_path(unknown).string();
    for (const char* separator : {"/", "\\"}) {
      std::string prefix = here + separator;
      if (!here.empty() && path.compare(0, prefix.size(), prefix) == 0) {
        path = path.substr(prefix.size());
        break;
      }
    }
    connection.device = "DOOR32 " + path;
  }

  std::string suffix = std::to_string(node);
  if (!WriteLinesIfMissing("NODE" + suffix + ".DAT", NodeControlLines(node, connection)) ||
      !WriteLinesIfMissing("INFO." + suffix, NodeInfoLines(node, connection))) {
    std::fprintf(stderr, "lord: cannot write the node files in %s\n", dir.c_str());
    return 1;
  }

  PlayerLine line;
  if (!OpenPlayerLine(connection.device, &line)) {
    std::fprintf(stderr, "lord: cannot open %s\n", connection.device.c_str());
    return 1;
  }
  MakeLineRaw(&line);
  std::vector<std::string> info = ReadDosLines("INFO." + suffix);
  std::string name = info.size() >= 6 ? info[5] : PlayerName(node);

  bool playing = true;
  while (playing) {
    std::vector<OtherPlace> places = ReadOtherPlaces(ReadDosLines("3RDPARTY.DAT"));
    if (!WriteLine(line, "\x1b[2J\x1b[H") || !Show(line, LordMenuText(places, node, name))) break;
    // Keys that choose nothing are ignored without a word, as in LORD.
    size_t choice = 0;
    while (choice == 0) {
      int key = ReadLineKey(line);
      if (key < 0) {
        playing = false;
        break;
      }
      if (key == 'q' || key == 'Q' || key == '\r') {
        Show(line, "`%Q\r\n`2You return to the town square.\r\n");
        playing = false;
        break;
      }
      if (key >= '1' && key <= '9' && static_cast<size_t>(key - '0') <= places.size()) {
        choice = static_cast<size_t>(key - '0');
        Show(line, "`%" + std::string(1, static_cast<char>(key)) + "\r\n");
      }
    }
    if (choice > 0) RunOtherPlace(&line, InsertNode(places[choice - 1].command, node));
  }
  ClosePlayerLine(&line);
  return 0;
}
