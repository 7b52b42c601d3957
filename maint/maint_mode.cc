#include "maint/maint_mode.h"

#include <memory>

#include "dos/upper_case.h"
#include "lists/maintenance_screen.h"
#include "platform/local_terminal.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"
#include "termination/exit_texts.h"

namespace zorb {

void RunMaintenance(const std::vector<std::string>& args) {
  // Started as MAINT (from LORD's batch file), the pass ends without a MORE
  // prompt, so that LORD starts at once.
  const bool fromBatch = !args.empty() && UpperCase(args[0]) == "MAINT";
  // LORD's batch file runs the pass where nobody watches: a failed file
  // operation names its file on the screen, before the standard report,
  // and goes into ERROR.LOG in LORD's directory once that is known to be
  // there. zorb.cfg itself is covered too. (From the console's menu the
  // sysop watches the pass, and the console keeps its own ends.)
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
  ShowMaintenancePass(fromBatch, logDir.get());
}

}  // namespace zorb
