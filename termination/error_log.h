#pragma once
// ERROR.LOG in the current directory: how a door run ended.
#include <string>
#include <vector>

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

// Appends an entry of the door run's own to ERROR.LOG, for what the sysop
// must do that no exit code tells: the date line, `lines`, and the closing
// line of dashes, in one write (with the log's attempts; failure 103 when
// the log cannot be opened).
void AppendErrorLogNote(const std::vector<std::string>& lines);
