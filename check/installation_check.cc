/*
 * Checks an installation from its setup file outward and hands what it sees to the FindingReport
 * it is given. zorb.cfg comes first, because LORD's directory and the batch file's path are taken
 * from it; if it is absent, is no plain file or gives no usable directory, the run ends there.
 * After that the start-up batch, module lists, node files, hook and error log follow in turn, and
 * a finding in one does not hold back the next. The view the list check returns is kept for the
 * last step, which tells of the next pass.
 */
#include "check/installation_check.h"

#include <vector>

#include "check/file_kind_check.h"
#include "check/list_check.h"
#include "check/next_pass.h"
#include "check/node_check.h"
#include "check/text_file_check.h"
#include "dos/batch_percent.h"
#include "dos/upper_case.h"
#include "lists/lord_batch.h"
#include "lists/module_list.h"
#include "platform/command_search.h"
#include "platform/directory_change.h"
#include "platform/dos_files.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

// ERROR.LOG only grows; past this size the sysop should look at it.
constexpr std::size_t kLargeErrorLog = 1024 * 1024;

// These texts are joined straight onto a message, so the part before them must end in a blank.
const char kSetUpAgain[] =
    "Delete zorb.cfg and run ZORB.EXE CONFIG in ZORB's home to set ZORB up again.";
const char kCorrectOrSetUp[] =
    "Correct that line, or set ZORB up again (delete zorb.cfg, run ZORB.EXE CONFIG).";

// Line 3 as the setup writes it: the number the pass takes, in digits (a
// leading blank or zero aside).
bool IsOpenPlacesLine(const std::string& line) {
  // The line is held against the text of the number the parser makes of it, so a value the parser
  // replaces shows up as a difference: "9" is outside 1 to 8 and is taken as 2, and "9" is not
  // "2". A line of blanks and zeros leaves "", which no number's text equals. A blank after the
  // digit stays in and makes the comparison fail.
  std::size_t start = line.find_first_not_of(" 0");
  const std::string digits = start == std::string::npos ? "" : line.substr(start);
  return digits == std::to_string(OpenSlotsFromLine(line));
}

// A "/" counts on every host, beside the host's own separator. The empty test must come first,
// since back() needs a character.
bool EndsInSeparator(const std::string& dir) {
  return !dir.empty() && (dir.back() == DirectorySeparator() || dir.back() == '/');
}

// The checks of zorb.cfg itself. False when LORD's directory cannot be
// taken from it, so that nothing more can be checked.
bool CheckProgramConfig(const std::string& path, const ProgramConfig& config,
                        const std::vector<std::string>& lines, FindingReport& report) {
  // Too few lines do not end the check: the lines that are there are still judged below.
  if (lines.size() < 3) {
    report.Add(path, 0,
               "holds " + std::to_string(lines.size()) +
                   " of its three lines (LORD's directory, LORD's batch file, the open "
                   "places). " +
                   kSetUpAgain);
  }
  // Index 3 is the fourth line. Blank surplus lines are passed over, and the first one with text
  // stands for them all, so a long tail gives one finding.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    report.Add(path, static_cast<int>(i + 1),
               "zorb.cfg holds three lines, and ZORB ignores this one. Remove it.");
    break;
  }
  // In a shorter file the third line is absent, and the finding on the number of lines has told
  // that already.
  if (lines.size() >= 3 && !IsOpenPlacesLine(config.openSlots)) {
    report.Add(path, 3,
               "the open places read \"" + config.openSlots +
                   "\", not a number from 1 to 8, and the pass keeps 2 places open. Set the "
                   "number with ZORB.EXE CONFIG, (C)hange.");
  }
  if (config.lordDir.empty()) {
    // A file without any line has had its "holds 0 of its three lines" finding; a second one would
    // tell the same thing, but the check still ends here.
    if (!lines.empty())
      report.Add(path, 1, std::string("LORD's directory is empty. ") + kSetUpAgain);
    return false;
  }
  // File names are added directly to this text, so "C:\LORD" and "lord.exe" would make
  // "C:\LORDlord.exe". This is asked before the directory is looked for, since the directory can
  // well exist with the separator left off.
  if (!EndsInSeparator(config.lordDir)) {
    report.Add(path, 1,
               "LORD's directory " + config.lordDir + " does not end in " +
                   std::string(1, DirectorySeparator()) +
                   ", so ZORB looks for LORD's files under wrong names. Add it at the end of "
                   "the line.");
    return false;
  }
  if (!DirectoryExists(config.lordDir)) {
    report.Add(path, 1,
               "LORD's directory " + config.lordDir + " does not exist (or cannot be reached). " +
                   kCorrectOrSetUp);
    return false;
  }
  // Also reached after findings on the number of lines or the open places, as neither keeps LORD's
  // directory from being used.
  return true;
}

const char kTakeOutAndInstall[] =
    "Take ZORB out (ZORB.EXE CONFIG, (U)ninstall, Minor) and (I)nstall it again.";

// A line cmd never runs as a command: a remark (REM in any case, after
// blanks or an "@") or a label (":" first, the "::" comments among them).
bool IsRemarkOrLabel(const std::string& line) {
  // For " @rem x" this is 2, the three letters from there are "rem", and the blank at index 5 ends
  // the word. "REMOVE.EXE" has an "O" at that place and so stays a command. A line too short for
  // three letters fails the comparison first, which keeps line[end] from being read beyond the
  // text.
  const std::size_t at = line.find_first_not_of(" \t@");
  if (at == std::string::npos) return false;
  if (line[at] == ':') return true;
  const std::size_t end = at + 3;
  return UpperCase(line.substr(at, 3)) == "REM" &&
         (end == line.size() || line[end] == ' ' || line[end] == '\t');
}

// A LORDBOOT written in other letters (Lordboot /N2, lordboot %1): cmd
// runs it all the same, but install puts its block only in front of one in
// capitals and leaves this line as it is. True when the line is one; a
// finding when no block stands in front of it.
bool CheckOtherCaseBootLine(const std::string& path, const std::vector<std::string>& lines,
                            std::size_t i, FindingReport& report) {
  const std::string& line = lines[i];
  // The position found in the upper-cased copy is used on the line itself, to quote the word as
  // the sysop wrote it: in "call lordboot %1" it is 5, and the eight letters from there are
  // "lordboot".
  const std::size_t at = UpperCase(line).find("LORDBOOT");
  if (at == std::string::npos || IsBootLine(line)) return false;
  // A block already in front, put there by hand for instance, makes the spelling harmless: the
  // line counts as a boot line and gets no finding.
  if (i >= 2 && IsMaintenanceLine(lines[i - 2])) return true;
  report.Add(path, static_cast<int>(i + 1),
             "this line starts LORD as \"" + line.substr(at, 8) +
                 "\", not as LORDBOOT in capitals: install puts its block only in front of "
                 "LORDBOOT in capitals and leaves this line as it is, so LORD starts here "
                 "without the maintenance pass. Write LORDBOOT in capitals on this line, then " +
                 (HoldsMaintenanceLine(lines)
                      ? std::string("take ZORB out (ZORB.EXE CONFIG, (U)ninstall, Minor) and "
                                    "(I)nstall it again.")
                      : std::string("install ZORB: ZORB.EXE CONFIG, (I)nstall.")));
  // True after a finding as well, so that the caller does not also report a file without a boot
  // line.
  return true;
}

// How cmd reads a batch line where that is not as it stands: a lone "%" is
// dropped, and text between two of them taken for a variable.
std::string AsCmdRunsIt(const std::string& line) {
  const std::string run = BatchExpansion(line);
  // An empty answer adds nothing to the caller's message when cmd runs the line as written.
  if (run == line) return "";
  return " (cmd runs the line as \"" + run + "\": in a batch file each % is written %%)";
}

// The block's changes to ZORB's home and back to LORD's directory, before
// the boot line `i` (the maintenance line is i - 2), as cmd runs them.
void CheckBlockDirectories(const std::string& path, const std::vector<std::string>& lines,
                           std::size_t i, const std::string& homeDir, const std::string& lordDir,
                           FindingReport& report) {
  const int line = static_cast<int>(i + 1);
  // The index is unsigned, so i must be at least 3 before 3 is taken from it.
  if (i >= 3 && !ChangesToDirectoryWhenRun(lines[i - 3], homeDir)) {
    report.Add(path, line - 3,
               "the maintenance block before line " + std::to_string(line) +
                   " does not change to ZORB's home " + homeDir + AsCmdRunsIt(lines[i - 3]) +
                   ": the pass that runs there is another ZORB's, or none. " + kTakeOutAndInstall);
  }
  // The caller comes here only with i of 2 or more, so i - 1 is a line of the file. It is the last
  // change before LORD starts and so decides the directory LORD starts in.
  if (!ChangesToDirectoryWhenRun(lines[i - 1], lordDir)) {
    report.Add(path, line - 1,
               "the maintenance block before line " + std::to_string(line) +
                   " does not change back to LORD's directory " + lordDir +
                   AsCmdRunsIt(lines[i - 1]) +
                   ": LORD starts in another directory and does not find its files. " +
                   kTakeOutAndInstall);
  }
}

// The maintenance blocks install puts before each LORDBOOT line.
void CheckLordBatch(const std::string& path, const std::string& homeDir, const std::string& lordDir,
                    FindingReport& report) {
  // The bytes are read once and serve both the byte check and the split into lines, so both judge
  // the same contents.
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  bool boot = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A remark or a label starts no LORD, whatever it holds.
    if (IsRemarkOrLabel(lines[i])) continue;
    if (!IsBootLine(lines[i])) {
      // A boot line in other letters still starts LORD, so it keeps the finding for a file without
      // any from being made.
      if (CheckOtherCaseBootLine(path, lines, i, report)) boot = true;
      continue;
    }
    boot = true;
    const int line = static_cast<int>(i + 1);
    // The test for i below 2 must stand first: it keeps the unsigned i - 2 from wrapping round on
    // the first two lines.
    if (i < 2 || !IsMaintenanceLine(lines[i - 2])) {
      report.Add(path, line,
                 "this LORDBOOT line has no ZORB.EXE MAINT block before it, so LORD starts "
                 "here without the maintenance pass. " +
                     std::string(HoldsMaintenanceLine(lines)
                                     ? "Copy the three lines of another block in front of it, "
                                       "or take ZORB out (ZORB.EXE CONFIG, (U)ninstall, Minor) "
                                       "and (I)nstall it again."
                                     : "Install ZORB: ZORB.EXE CONFIG, (I)nstall."));
    } else {
      CheckBlockDirectories(path, lines, i, homeDir, lordDir, report);
    }
  }
  // A file that names LORDBOOT only in remarks or labels ends here too, since those lines were
  // skipped before boot could be set.
  if (!boot) {
    report.Add(path, 0,
               "holds no LORDBOOT line: install puts ZORB's maintenance pass before each one, "
               "so from this file the pass never runs. Is it the batch file that starts LORD? "
               "If not, set ZORB up again with the right one (delete zorb.cfg, run ZORB.EXE "
               "CONFIG).");
  }
}

// zorb.sos names, on its first line, a program the run batch starts before
// each module; the page leaves it out when it is not there.
void CheckHook(const std::string& lordDir, FindingReport& report) {
  const std::string path = ResolvePath(lordDir + "zorb.sos");
  const FileKind kind = CheckFileKind(
      path,
      "the page reads it before each module it hands on and ends with failure 5 (File access "
      "denied) at it. Remove it, or put a plain file naming the program in its place.",
      report);
  // A missing zorb.sos is no finding, as the hook is optional; one that is no plain file has been
  // handed to the kind check with its own text.
  if (kind != FileKind::kPlain) return;
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  // Only the first line counts. An empty file is treated like an empty first line, which also
  // keeps lines[0] from being read when there is none.
  const std::string program = lines.empty() ? "" : CutListLine(lines[0]);
  if (!program.empty() && FileExists(PathFrom(lordDir, program))) return;
  report.Add(path, 1,
             program.empty() ? std::string("names no program, so none runs before the modules. "
                                           "Write the program's path on its first line, or "
                                           "delete zorb.sos.")
                             : "names " + program +
                                   ", which is not there, so no program runs before the "
                                   "modules. Correct the path, or delete zorb.sos.");
}

void CheckErrorLog(const std::string& lordDir, FindingReport& report) {
  const std::string path = ResolvePath(lordDir + "ERROR.LOG");
  const FileKind kind = CheckFileKind(
      path,
      "a door run that must add its entry cannot, and ends with a run-time error. Move it out "
      "of the way; the next entry makes the file anew.",
      report);
  // No log is the ordinary state of an installation where nothing has gone wrong yet, so its
  // absence is passed over.
  if (kind != FileKind::kPlain) return;
  const std::size_t size = ReadWholeFile(path).size();
  // The limit is 1048576 bytes; a log of exactly that size is not reported yet.
  if (size > kLargeErrorLog) {
    report.Add(path, 0,
               "is " + std::to_string(size) +
                   " bytes long: it only grows, one entry for every door run that does not end "
                   "normally (two lines for every module a player picks). Read it, keep what "
                   "you need elsewhere and delete it; the next entry makes it anew.");
  }
  // The attribute comes from the directory entry, and the name is compared in capitals because the
  // file may be written error.log on disk. This does not depend on the size, so one log can get
  // both findings.
  for (const SearchEntry& entry : SearchDirectory(path)) {
    if (UpperCase(entry.name) != "ERROR.LOG" || !entry.isReadOnly) continue;
    report.Add(path, 0,
               "is read-only: a door run that must add its entry cannot, and ends with a "
               "run-time error. Make it writable again (attrib -r on Windows, chmod u+w on "
               "Linux).");
  }
}

}  // namespace

void CheckInstallation(const std::string& homeDir, FindingReport& report) {
  // The name is added straight to homeDir, which must therefore end in a separator.
  const std::string path = ResolvePath(homeDir + "zorb.cfg");
  const FileKind kind = CheckFileKind(
      path,
      std::string("every mode of ZORB ends with failure 5 (File access denied) at it. ") +
          kSetUpAgain,
      report);
  // Something other than a plain file stands under the name, and the kind check was given the text
  // for that. A missing file goes on to its own finding below.
  if (kind != FileKind::kNone && kind != FileKind::kPlain) return;
  if (kind == FileKind::kNone) {
    report.Add(path, 0,
               "missing: ZORB is not set up in this directory. Run ZORB.EXE CONFIG here; it "
               "asks for LORD's directory, its batch file and the open places.");
    return;
  }
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  const ProgramConfig config = ParseProgramConfig(lines);
  // Past this line LORD's directory exists and ends in a separator, which every lordDir + name
  // below relies on.
  if (!CheckProgramConfig(path, config, lines, report)) return;
  const std::string& lordDir = config.lordDir;

  // A missing LORD.EXE does not end the run: the lists and node files in that directory can still
  // be checked.
  if (!FileExists(lordDir + "lord.exe")) {
    report.Add(ResolvePath(lordDir + "LORD.EXE"), 0,
               std::string("missing: the directory on zorb.cfg's line 1 holds no LORD. ") +
                   kCorrectOrSetUp);
  }
  if (config.lordBatchPath.empty()) {
    // With a single line in zorb.cfg, the finding "holds 1 of its three lines" has covered the
    // missing batch file; only a second line that is there but empty is told here.
    if (lines.size() >= 2) {
      report.Add(path, 2, std::string("LORD's batch file is empty. ") + kSetUpAgain);
    }
  } else {
    // The batch file's lines are read only when it is a plain file; in the other cases one finding
    // about the file itself is enough, and the checks after it go on.
    const FileKind batch = CheckFileKind(
        config.lordBatchPath,
        "LORD cannot be started from it, and install and uninstall end with failure 5 (File "
        "access denied) at it. Put LORD's batch file in its place, or set ZORB up again with "
        "the right one (delete zorb.cfg, run ZORB.EXE CONFIG).",
        report);
    if (batch == FileKind::kNone) {
      report.Add(ResolvePath(config.lordBatchPath), 0,
                 std::string("missing: zorb.cfg's line 2 names it as the batch file that "
                             "starts LORD, and install and uninstall edit it. ") +
                     kCorrectOrSetUp);
    } else if (batch == FileKind::kPlain) {
      CheckLordBatch(ResolvePath(config.lordBatchPath), homeDir, lordDir, report);
    }
  }

  // This must run before TellNextPass, which needs the view to know whether the next pass can be
  // foretold from the lists.
  const NextPassView view = CheckModuleLists(lordDir, homeDir, report);
  CheckNodeFiles(lordDir, report);
  CheckHook(lordDir, report);
  CheckErrorLog(lordDir, report);
  TellNextPass(lordDir, OpenSlotsFromLine(config.openSlots), view, report);
}

}  // namespace zorb
