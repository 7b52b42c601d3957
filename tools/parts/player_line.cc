#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_text_file.h"
#include "tools/parts/player_line_host.h"

bool Door32SysPathOf(const std::string& device, std::string* path) {
  if (device.rfind("DOOR32 ", 0) != 0 && device.rfind("door32 ", 0) != 0) return false;
  *path = device.substr(7);
  return true;
}

bool ReadLineDoor32Sys(const std::string& path, Door32Sys* door32) {
  std::string found;
  if (!FindFile(path, &found)) return false;
  std::string content;
  for (const std::string& l : ReadDosLines(found)) content += l + "\r\n";
  *door32 = ReadDoor32Sys(content);
  return door32->fault.empty();
}

int TakeDecodedKey(PlayerLine& line) {
  if (line.keys.empty()) return -1;
  unsigned char key = static_cast<unsigned char>(line.keys[0]);
  line.keys.erase(0, 1);
  return key;
}
