#include "door/door_mode.h"

#include "door/node_info.h"
#include "door/page_menu.h"
#include "door/plain_names.h"
#include "doorkit/door_kit.h"
#include "dos/decimal_number.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "platform/local_notice.h"
#include "platform/local_terminal.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

// Whether the exit step that writes ERROR.LOG is in place.
bool gLogStepInstalled = false;

// Tells the sysop: on the door's local screen when it has one, else where
// the caller never sees it (ERROR.LOG, a terminal apart from the line).
void TellSysop(const std::string& line) {
  if (DoorHasLocalScreen())
    LocalWrite(line + "\r\n");
  else
    NoticeWithoutScreen(line);
}

// Outside input that would steer a file name ends the run before anything is
// written; exit code 0 sends the player back to LORD rather than into a run
// batch left by an earlier choice.
[[noreturn]] void RefuseDoorRun(const std::string& why) {
  TellSysop("ZORB DOOR refused: " + why);
  HaltProgram(0);
}

// A refused argument is found before the control file is read, when
// standard input and output may still be the caller's connection: the sysop
// is told only on a terminal apart from them, or in ERROR.LOG.
[[noreturn]] void RefuseArgument(const std::string& why) {
  NoticeWithoutScreen("ZORB DOOR refused: " + why);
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
  const std::string infoName = "info." + run.nodeArg;
  if (!NameTaken(NodeInfoPath(run))) {
    // LORD's INFO.<node> names the choice file: no drop file stands in for
    // it. The run ends as the failure it is, with an entry that names it.
    const std::string line = "ERROR: Can't open " + NodeInfoPath(run) +
                             ": LORD writes it for each call and the door needs it (line 1 "
                             "names the choice file); start the door from LORD";
    if (DoorHasLocalScreen()) LocalWrite(line + "\r\n");
    LogDoorNotice(line);
  } else if (!DoorInfoFileLines()) {
    // The caller's data came from a drop file or a local logon's defaults:
    // a door started elsewhere than in LORD's directory is more often a
    // fault of the set-up than a choice, so it leaves a trace.
    LogDoorNotice("NOTE: no " + infoName + " in " + CurrentDirectory() +
                  ", where the door runs: the caller's data come from " +
                  (DoorControl().bbsType == BbsType::Local ? std::string("a local logon")
                                                           : std::string("the BBSTYPE drop file")) +
                  "; LORD writes " + infoName + " in " + run.lordDir + ", start the door there");
  }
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

}  // namespace zorb
