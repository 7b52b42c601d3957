#include "door/door_run.h"

#include "config/program_config.h"
#include "door/node_info.h"
#include "door/page_menu.h"
#include "door/plain_names.h"
#include "doorkit/door_kit.h"
#include "platform/decimal_number.h"
#include "platform/dos_files.h"
#include "platform/local_notice.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"

namespace {

// Whether the exit step that writes ERROR.LOG is in place.
bool gLogStepInstalled = false;

// Outside input that would steer a file name ends the run before anything is
// written; exit code 0 sends the player back to LORD rather than into a run
// batch left by an earlier choice.
[[noreturn]] void RefuseDoorRun(const std::string& why) {
  LocalWrite("ZORB DOOR refused: " + why + "\r\n");
  HaltProgram(0);
}

// A refused argument is found before the control file is read, when
// standard input and output may still be the caller's connection: the sysop
// is told only on a terminal apart from them.
[[noreturn]] void RefuseArgument(const std::string& why) {
  LocalNotice("ZORB DOOR refused: " + why + "\r\n");
  HaltProgram(0);
}

}  // namespace

std::string NodeInfoPath(const DoorRun& run) { return run.lordDir + "info." + run.nodeArg; }

std::string RunBatchName(const DoorRun& run) { return "run" + run.nodeArg + ".bat"; }

void RunDoor(const std::vector<std::string>& args) {
  // Until the control file says which the line is, standard output may be
  // the caller's connection: a failure is reported only on a terminal apart.
  SetStandardOutputMayBeLine(true);
  // The dispatch has looked for zorb.cfg and comes here only when it is
  // there (without it a door run ends at once with 0, so that the batch loop
  // returns the player to LORD).

  DoorRun run;
  run.nodeArg = args.size() > 1 ? args[1] : "";
  run.pageArg = args.size() > 2 ? args[2] : "";
  if (!IsPlainDecimal(run.nodeArg)) RefuseArgument("the node argument is not a plain number.");
  if (!IsPlainName(run.pageArg)) {
    RefuseArgument("the page argument holds a directory separator, \"..\" or a control character.");
  }

  // The oldest steps, so that they run last, after the write-back and the
  // log: a run that fails from here on, also while it starts, leaves no run
  // batch of an earlier choice for the loop to run.
  InstallRunBatchRemoval(run);
  // A failure before the log step is in place is told by the standard
  // failure report alone. On a board the local screen is often the caller's
  // line or nothing at all: where the report has no screen of the sysop's
  // own, its entry goes to ERROR.LOG, so that the end leaves a trace.
  gLogStepInstalled = false;
  InstallExitStep([] {
    if (!gLogStepInstalled && (DoorLineIsStandardIo() || !FailureReportHasLocalScreen()))
      LogUnshownFailure();
  });

  // Only LordDir is used here.
  run.lordDir = ReadProgramConfig().lordDir;

  DoorInit(run.lordDir + "node" + run.nodeArg + ".dat", run.nodeArg);
  ReadNodeInfoAtStart(run);
  if (!IsPlainName(run.nodeInfo.lines[0])) {
    RefuseDoorRun("line 1 of " + NodeInfoPath(run) + " is not a plain file name.");
  }

  DoorStatusColors = {14, 1};
  DoorTimeoutText = "**** TIMEOUT ****";
  DoorProgramName = ("ZORB " + run.pageArg).substr(0, 60);
  DoorUserName = run.nodeInfo.lines[6];
  DoorLocalAnsi = true;

  // The log is a step of its own, run right after the write-back: should the
  // write-back fail, ERROR.LOG still gets the entry of that failure.
  InstallExitStep([] { WriteErrorLog(); });
  gLogStepInstalled = true;
  InstallExitStep([run] { NodeInfoWriteBack(run); });

  RunPageMenu(run);
  HaltProgram(1);
}
