#include "app/dispatch.h"

#include "app/program_info.h"
#include "check/check_mode.h"
#include "door/door_mode.h"
#include "dos/upper_case.h"
#include "maint/maint_mode.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"
#include "sysop_console/config_mode.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

void RunZorb(const std::vector<std::string>& args) {
  LocalTerminalOpen();
  std::string word = args.empty() ? std::string() : args[0];
  std::string mode = UpperCase(word);

  // The version and the usage answer before any mode, zorb.cfg or not.
  std::string info = ProgramInfoFor(word);
  if (!info.empty()) {
    LocalWrite(info);
    HaltProgram(0);
  }
  // CHECK reads zorb.cfg itself: a missing one is its finding, not the setup.
  if (mode == "CHECK") RunCheck();
  if (word.empty() || mode == "CONFIG" || !FileExists(ProgramConfigPath())) {
    // A door's terminal can be the caller's own connection: a door start
    // never opens the sysop's console, and without zorb.cfg it leaves at once
    // with 0 so that the batch loop hands the player back to LORD.
    if (mode == "DOOR") HaltProgram(0);
    // LORD's batch file runs MAINT on the node's line: the setup's questions
    // would go to the caller and take the caller's keys. Only a sysop at a
    // terminal gets the setup.
    if (mode == "MAINT" && !LocalIsTerminal()) {
      LocalWrite("ZORB MAINT: no zorb.cfg in " + HomeDir() +
                 ": run ZORB.EXE CONFIG in ZORB's home first.\r\n");
      HaltProgram(2);  // "File not found", as the guide tells it
    }
    RunConfig();
  }
  if (mode == "MAINT") RunMaintenance(args);
  if (mode == "DOOR") RunDoor(args);
  HaltProgram(0);
}

}  // namespace zorb
