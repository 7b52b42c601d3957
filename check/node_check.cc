/*
 * Checks the NODE control files in LORD's directory and the DOOR32.SYS that such a file leads to.
 * Each control file that is a plain file is parsed twice: line by line, to report each bad line
 * under its own number, then as a whole, for the communications device that results. If that
 * device is DOOR32, its path is followed: a file there is read and judged, while a missing one
 * gives a finding or a note depending on whether its directory exists. Files are only read; what
 * is found goes to the report.
 */
#include "check/node_check.h"

#include <algorithm>
#include <vector>

#include "check/file_kind_check.h"
#include "check/text_file_check.h"
#include "doorkit/control_file.h"
#include "doorkit/drop_files.h"
#include "dos/upper_case.h"
#include "platform/command_search.h"
#include "platform/dos_files.h"
#include "platform/terminal_device.h"

namespace zorb {

namespace {

// NODE<digits>.DAT, in any case.
bool IsNodeFileName(const std::string& name) {
  const std::string upper = UpperCase(name);
  // NODE and .DAT take 8 characters, so a longer name has at least one character between them:
  // NODE.DAT is refused here, NODE1.DAT goes on. This also keeps the ranges below from
  // overlapping.
  if (upper.size() <= 8 || upper.rfind("NODE", 0) != 0) return false;
  if (upper.compare(upper.size() - 4, 4, ".DAT") != 0) return false;
  return std::all_of(upper.begin() + 4, upper.end() - 4,
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The first word of a line, as the control file's keyword.
std::string FirstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // When no blank follows the word, find gives npos and substr stops at the end of the line. For "
  // MAXTIME 30" the word starts at 2, the next blank is at 9, and 7 characters are taken.
  return line.substr(start, line.find(' ', start) - start);
}

// More minutes than a day has: the board wrote something else there.
constexpr int kMinutesInADay = 1440;

// A DOOR32.SYS that is there now, as the door would read it.
void CheckDoor32File(const std::string& file, int line, const std::string& path,
                     FindingReport& report) {
  // The rest of the sentence for a DOOR32.SYS that is no plain file; in that case the content is
  // not read.
  const std::string what =
      "the door on this node reads the caller's data from it and ends with failure 5 (File "
      "access denied) instead. Remove it: the board writes DOOR32.SYS for each call.";
  if (CheckFileKind(path, what, report) != FileKind::kPlain) return;
  const Door32Sys door32 = ReadDoor32Sys(ReadWholeFile(path));
  const std::string shown = ResolvePath(path);
  // A file with a fault ends the check here, so the minutes are judged only in a file the door can
  // use.
  if (!door32.fault.empty()) {
    report.Add(shown, 0,
               "named by COMDEVICE DOOR32 in " + file + ", line " + std::to_string(line) +
                   ": the door cannot use it (" + door32.fault +
                   ") and stops before the caller sees anything. Is it the DOOR32.SYS the "
                   "board writes for this node?");
    return;
  }
  // Only a note, as the file is still usable. An hour written in seconds gives 3600 and is told;
  // exactly 1440 is a full day and passes.
  if (door32.caller.minutes > kMinutesInADay) {
    report.Note(shown, 9,
                "gives " + std::to_string(door32.caller.minutes) +
                    " minutes left, more than a day: DOOR32.SYS counts minutes there, and a "
                    "board that writes seconds (WWIV does) gives each player 60 times the "
                    "time. On such a board let ZORB read DOOR.SYS or CHAIN.TXT instead "
                    "(BBSTYPE DOORSYS or BBSTYPE WWIV in " +
                    file + ", and COMDEVICE STDIO).");
  }
}

// `named` tells whether the control file's line gives a path after DOOR32. It changes only the
// wording; the path looked up is `door32Path` either way, taken from LORD's directory.
void CheckDoor32Path(const std::string& file, int line, const std::string& lordDir,
                     const std::string& door32Path, bool named, FindingReport& report) {
  const std::string path = PathFrom(lordDir, door32Path);
  const std::size_t slash = path.find_last_of("\\/");
  // The separator stays on the directory, as it does on `lordDir`. A path without any separator
  // falls back to LORD's directory.
  const std::string dir = slash == std::string::npos ? lordDir : path.substr(0, slash + 1);
  // Without a path the door reads door32.sys where it runs: LORD's
  // directory, from which LORD runs the page's loop.
  const std::string told =
      named ? "COMDEVICE DOOR32 names " + door32Path
            : "COMDEVICE DOOR32 names no file, so the door reads " + door32Path +
                  " in the directory it runs in, LORD's directory " + dir + ", and";
  // The second test catches a name held by something other than a file, such as a directory. It
  // has to reach the check of the file kind instead of being told as missing below.
  if (FileExists(path) || KindOfFile(path) != FileKind::kNone) {
    CheckDoor32File(file, line, path, report);
    return;
  }
  // A missing directory is a finding, because the file cannot be there for any call. A missing
  // file in a directory that exists is only a note, since it may be there just while a call lasts.
  if (!DirectoryExists(dir)) {
    report.Add(
        file, line,
        told + (named ? ", but its directory " + dir + " does not exist" : " that is not there") +
            ": every door run on this node stops with \"Can't open " + door32Path +
            "\". Name the DOOR32.SYS the board writes for this node.");
  } else {
    report.Note(file, line,
                told +
                    (named ? ", which is not there now (looked for in " + dir + ")"
                           : " it is not there now") +
                    ". A board that writes it for each call, and deletes it after, is fine; "
                    "if the board writes it elsewhere, name that file after DOOR32.");
  }
}

// The node the file is for: the digits of NODE<digits>.DAT.
std::string NodeOf(const std::string& name) { return name.substr(4, name.size() - 8); }

void CheckNodeFile(const std::string& path, const std::string& lordDir, FindingReport& report) {
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  std::vector<std::string> lines = SplitTextLines(bytes);
  // Each line on its own, so that a refused line does not hide the next.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    // Parsed as a file of one line, so whatever the result holds belongs to this line, and the
    // number reported is the loop's own. The chain below gives at most one finding per line.
    const ControlParse one = ParseControlFile({lines[i]});
    if (!one.unknownLines.empty()) {
      report.Add(path, line,
                 "the door kit knows no keyword " + FirstWord(lines[i]) +
                     " and ignores the line. Check its spelling, or make the line a comment "
                     "(begin it with ;).");
    } else if (one.invalidParameter) {
      report.Add(path, line,
                 "STATUS takes ON or OFF: with any other word every door run on this node "
                 "stops with \"Invalid parameter\".");
      // Emptied, not erased: the lines after it keep their numbers, which the parse of the whole
      // file reports and which index `lines` below.
      lines[i].clear();  // the run stops here; the rest is still checked below
    } else if (!one.badMaxTimeLines.empty()) {
      report.Add(path, line,
                 "MAXTIME is the most minutes a player may have, 1 or more: the door ignores "
                 "a value below 1 and keeps the one before (999 without another MAXTIME). "
                 "Write the minutes, or remove the line.");
    }
  }
  // The whole file is parsed as well because the settings come from all lines together; the device
  // and the number of its line are taken from here.
  const ControlParse parse = ParseControlFile(lines);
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
  if (s.comDoor32) {
    // The parser counts lines from 1, the vector from 0.
    const std::string& device = lines[static_cast<std::size_t>(parse.comDeviceLine - 1)];
    const std::size_t at = UpperCase(device).find("DOOR32");
    // Anything but blanks after the 6 characters of DOOR32 is a path. In "COMDEVICE DOOR32
    // C:\BBS\DOOR32.SYS" the first DOOR32 is at 10, the search starts at 16 and finds the C at 17;
    // with nothing or only blanks after the word, no file is named.
    const bool named =
        at != std::string::npos && device.find_first_not_of(' ', at + 6) != std::string::npos;
    CheckDoor32Path(path, parse.comDeviceLine, lordDir, s.door32Path, named, report);
  }
}

}  // namespace

void CheckNodeFiles(const std::string& lordDir, FindingReport& report) {
  for (const SearchEntry& entry : SearchDirectory(lordDir + "node*.dat")) {
    // The pattern also lets through names such as NODELIST.DAT. NodeOf below relies on this test
    // too: it cuts 4 characters off each end without looking at them.
    if (!IsNodeFileName(entry.name)) continue;
    const std::string path = lordDir + entry.name;
    const std::string what = "every door run on node " + NodeOf(entry.name) +
                             " ends with failure 5 (File access denied) at it before the "
                             "caller sees anything. Put the node's control file, a plain text "
                             "file, in its place.";
    // The content is read only once the name has proved to be a plain file; for anything else the
    // finding made from `what` is all that is told.
    if (CheckFileKind(path, what, report) == FileKind::kPlain) CheckNodeFile(path, lordDir, report);
  }
}

}  // namespace zorb
