#include "doorkit/drop_files.h"
#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_text_file.h"
#include "tools/parts/player_line_host.h"

namespace zorb {

namespace {

// The line of a board's DOOR32.SYS. The socket is the board's: it stays
// open for the programs this one runs.
bool OpenDoor32Line(const std::string& path, PlayerLine* line) {
  std::string found;
  if (!FindFile(path, &found)) return false;
  std::string content;
  for (const std::string& l : ReadDosLines(found)) content += l + "\r\n";
  Door32Sys d = ReadDoor32Sys(content);
  if (!d.fault.empty()) return false;
  if (!Door32HandleFault(d).empty() && d.handle != -1) return false;
  if (d.comm == 1 && d.handle > 0) return OpenLineDevice(SerialPortDevice(d.handle), line);
  if (d.comm == 2 && d.handle != -1) return UseSocketLine(d.handle, line);
  // A local logon (serial port 0) or the door's own standard I/O (comm type
  // 0, or a handle of -1 as boards write it for stdio doors).
  UseStandardLine(line);
  return true;
}

}  // namespace

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  bool opened = false;
  if (device.rfind("DOOR32 ", 0) == 0 || device.rfind("door32 ", 0) == 0) {
    opened = OpenDoor32Line(device.substr(7), line);
  } else if (device.empty() || device == "STDIO" || device == "stdio") {
    UseStandardLine(line);
    opened = true;
  } else {
    opened = OpenLineDevice(device, line);
  }
  if (!opened) return false;
  line->isTerminal = LineIsTerminal(*line);
  return true;
}

int TakeDecodedKey(PlayerLine& line) {
  if (line.keys.empty()) return -1;
  unsigned char key = static_cast<unsigned char>(line.keys[0]);
  line.keys.erase(0, 1);
  return key;
}

}  // namespace zorb
