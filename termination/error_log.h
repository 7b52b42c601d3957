#pragma once
// ERROR.LOG in the current directory: how a door run ended.
#include <string>

namespace zorb {

// Appends the record of how a door run ended to ERROR.LOG in the current
// directory (and shows part of it on the local screen). Reads CurrentExit();
// marks a failure as reported.
void WriteErrorLog();

// Appends the failure entry of the current end to ERROR.LOG as WriteErrorLog
// does, without its screen lines and without marking the failure reported:
// for a door run that fails before its log step is in place, where no screen
// of the sysop's own shows the standard failure report. Does nothing unless
// an unreported failure is in progress.
void LogUnshownFailure();

// Appends the entry of a door run that stops with an error line (or notes
// something the sysop must know) to ERROR.LOG in the current directory: the
// title line, the one-blank line, the date line and `line`, which names the
// file and what is wrong. For a run whose line is not a screen of the
// sysop's own, so that nothing ends without a trace.
void LogDoorNotice(const std::string& line);

// Tells the sysop `line` where no door screen shows it: on the controlling
// terminal when that is neither standard input nor standard output (the
// local screen); else as an ERROR.LOG entry (LogDoorNotice) and on standard
// error where that cannot reach the caller. Never on standard input or
// output, which may be the caller's line.
void NoticeWithoutScreen(const std::string& line);

// Appends the failure entry of the current end to ERROR.LOG in `lordDir`
// (with its "/"), with `line` (what failed, FileFailureLine) after its date
// line: for the maintenance pass, which LORD's batch file runs where nobody
// watches. A log that cannot be written is passed over.
void LogMaintenanceFailure(const std::string& lordDir, const std::string& line);

}  // namespace zorb
