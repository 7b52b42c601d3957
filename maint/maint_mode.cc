#include "maint/maint_mode.h"

#include <memory>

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
  // LORD's batch file runs the pass where nobody watches: a failed file
  // operation names its file on the screen, before the standard report,
  // and goes into ERROR.LOG in LORD's directory once that is known to be
  // there. zorb.cfg itself is covered too. (From the console's menu the
  // sysop watches the pass, and the console keeps its own ends.)
  const bool fromBatch = !args.empty() && UpperCase(args[0]) == "MAINT";
  auto logDir = std::make_shared<std::string>();
  if (fromBatch)
    InstallExitStep([logDir] {
      const ExitState& end = CurrentExit();
      if (!end.failureInProgress || end.failureReported) return;
      const std::string line =
          end.failurePath.empty()
              ? "ZORB MAINT failed: " + FailureText(end.failureCode)
              : FileFailureLine(end.failurePath, end.failureWriting, end.failureCode);
      if (!end.failurePath.empty()) StandardOutputWrite(line + "\r\n");
      if (!logDir->empty()) LogMaintenanceFailure(*logDir, line);
    });
  // Line 2, LORD's batch file, is not used here.
  const ProgramConfig config = ReadProgramConfig();
  const std::string& lordDir = config.lordDir;
  const int openSlots = OpenSlotsFromLine(config.openSlots);
  if (!DirectoryExists(lordDir)) {
    // Said as such: the pass would find no list and call that finished.
    LocalWrite("Can't find LORD's directory " + lordDir + " (line 1 of " + ProgramConfigPath() +
               "): correct it with ZORB.EXE CONFIG.\r\n");
    if (fromBatch) RaiseFailure(3);
  } else {
    *logDir = lordDir;
    MaintainModuleLists(lordDir, openSlots, kLocalSink);
    WriteColorLine(kLocalSink, "`0Finished.");
  }
  if (!fromBatch) {
    WriteColor(kLocalSink, "`0<`2MORE`0>");
    ReadWholeKey(LocalReadKey);
  }
}
