#include "check/node_check.h"

#include <algorithm>
#include <vector>

#include "check/text_file_check.h"
#include "doorkit/control_file.h"
#include "platform/command_search.h"
#include "platform/dos_files.h"
#include "platform/terminal_device.h"
#include "platform/upper_case.h"

namespace {

// NODE<digits>.DAT, in any case.
bool IsNodeFileName(const std::string& name) {
  const std::string upper = UpperCase(name);
  if (upper.size() <= 8 || upper.rfind("NODE", 0) != 0) return false;
  if (upper.compare(upper.size() - 4, 4, ".DAT") != 0) return false;
  return std::all_of(upper.begin() + 4, upper.end() - 4,
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The first word of a line, as the control file's keyword.
std::string FirstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return line.substr(start, line.find(' ', start) - start);
}

void CheckDoor32Path(const std::string& file, int line, const std::string& lordDir,
                     const std::string& door32Path, FindingReport& report) {
  const std::string path = PathFrom(lordDir, door32Path);
  if (FileExists(path)) return;
  const std::size_t slash = path.find_last_of("\\/");
  const std::string dir = slash == std::string::npos ? lordDir : path.substr(0, slash + 1);
  if (!DirectoryExists(dir)) {
    report.Add(file, line,
               "COMDEVICE DOOR32 names " + door32Path + ", but its directory " + dir +
                   " does not exist: every door run on this node stops with \"Can't open " +
                   door32Path + "\". Name the DOOR32.SYS the board writes for this node.");
  } else {
    report.Add(file, line,
               "COMDEVICE DOOR32 names " + door32Path +
                   ", which is not there now. A board that writes it for each call (and "
                   "deletes it after) is fine; otherwise every door run on this node stops "
                   "with \"Can't open " +
                   door32Path + "\". Name the DOOR32.SYS the board writes for this node.");
  }
}

void CheckNodeFile(const std::string& path, const std::string& lordDir, FindingReport& report) {
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  const ControlParse parse = ParseControlFile(lines);
  for (int line : parse.unknownLines) {
    report.Add(path, line,
               "the door kit knows no keyword " +
                   FirstWord(lines[static_cast<std::size_t>(line - 1)]) +
                   " and ignores the line. Check its spelling, or make the line a comment "
                   "(begin it with ;).");
  }
  for (int line : parse.badMaxTimeLines) {
    report.Add(path, line,
               "MAXTIME is the most minutes a player may have, 1 or more: the door ignores "
               "a value below 1 and keeps the one before (999 without another MAXTIME). "
               "Write the minutes, or remove the line.");
  }
  if (parse.invalidParameter) {
    report.Add(path, parse.invalidLine,
               "STATUS takes ON or OFF: with any other word every door run on this node "
               "stops with \"Invalid parameter\".");
    return;
  }
  const ControlSettings& s = parse.settings;
  if (!s.comDevice.empty() && !IsTerminalDevice(s.comDevice)) {
    report.Add(path, parse.comDeviceLine,
               "COMDEVICE " + s.comDevice +
                   " is no terminal device, or is not there: every door run on this node "
                   "stops before the caller sees anything (\"Communications device, " +
                   s.comDevice +
                   ", is not a terminal!\", or a run-time error for a missing device). Name the "
                   "node's serial device, or write COMDEVICE "
                   "STDIO (the caller on standard input and output) or COMDEVICE DOOR32 and "
                   "the path of the board's DOOR32.SYS.");
  }
  if (s.comDoor32) CheckDoor32Path(path, parse.comDeviceLine, lordDir, s.door32Path, report);
}

}  // namespace

void CheckNodeFiles(const std::string& lordDir, FindingReport& report) {
  for (const SearchEntry& entry : SearchDirectory(lordDir + "node*.dat")) {
    if (entry.isDirectory || !IsNodeFileName(entry.name)) continue;
    CheckNodeFile(lordDir + entry.name, lordDir, report);
  }
}
