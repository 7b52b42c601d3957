#include "maint/maint_mode.h"

#include "config/program_config.h"
#include "lists/maintenance.h"
#include "platform/dos_files.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"
#include "platform/upper_case.h"
#include "platform/whole_key.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"
#include "termination/exit_texts.h"
#include "text/color_text.h"

void RunMaintenance(const std::vector<std::string>& args) {
  LocalClearScreen();
  WriteColorLine(kLocalSink, "`0ZORB Maintenance");
  WriteColorLine(kLocalSink, "");
  if (!FileExists(ProgramConfigPath())) {
    LocalWrite("YOU NEED TO RUN THE CONFIG!  (ZORB CONFIG)\r\n");
    HaltProgram(0);
  }
  // Line 2, LORD's batch file, is not used here.
  const ProgramConfig config = ReadProgramConfig();
  const std::string& lordDir = config.lordDir;
  const int openSlots = OpenSlotsFromLine(config.openSlots);
  if (!DirectoryExists(lordDir)) {
    LocalWrite("Can't find LORD's directory " + lordDir + " (line 1 of " + ProgramConfigPath() +
               "): correct it with ZORB.EXE CONFIG.\r\n");
    RaiseFailure(3);
  }
  // LORD's batch file runs the pass where nobody watches: a failure names
  // its file on the screen, before the standard report, and in ERROR.LOG.
  InstallExitStep([lordDir] {
    const ExitState& end = CurrentExit();
    if (!end.failureInProgress || end.failureReported) return;
    const std::string line =
        end.failurePath.empty()
            ? "ZORB MAINT failed: " + FailureText(end.failureCode)
            : FileFailureLine(end.failurePath, end.failureWriting, end.failureCode);
    StandardOutputWrite(line + "\r\n");
    LogMaintenanceFailure(lordDir, line);
  });

  MaintainModuleLists(lordDir, openSlots, kLocalSink);

  WriteColorLine(kLocalSink, "`0Finished.");
  if (args.empty() || UpperCase(args[0]) != "MAINT") {
    WriteColor(kLocalSink, "`0<`2MORE`0>");
    ReadWholeKey(LocalReadKey);
  }
}
