/*
 * Gives the installation check two callbacks that print to standard output, then turns the finding
 * count into the exit code.
 */
#include "check/check_mode.h"

#include "check/installation_check.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"

namespace zorb {

void RunCheck() {
  FindingReport report;
  report.sink = [](const Finding& finding) { StandardOutputWrite(FindingLine(finding) + "\r\n"); };
  report.tell = [](const std::string& line) { StandardOutputWrite(line + "\r\n"); };
  CheckInstallation(HomeDir(), report);
  // This must come before HaltProgram, which does not return.
  StandardOutputWrite(FindingCountLine(report.count, report.notes) + "\r\n");
  // Notes alone are no fault of the installation.
  HaltProgram(report.count == 0 ? 0 : 1);
}

}  // namespace zorb
