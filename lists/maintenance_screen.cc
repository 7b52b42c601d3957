/*
 * Runs the maintenance pass on the local screen, going on to the lists only once zorb.cfg and then
 * the LORD directory it names are found. A failure raised on the way skips the closing prompt.
 */
#include "lists/maintenance_screen.h"

#include "dos/whole_key.h"
#include "lists/maintenance.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

void ShowMaintenancePass(bool fromBatch, std::string* lordDirFound) {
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
    // Without `fromBatch` control falls through to the MORE prompt, which keeps the message on
    // screen until a key is pressed.
    if (fromBatch) RaiseFailure(3);
  } else {
    // Set first, so the caller has the directory even when the pass raises RunFailure.
    if (lordDirFound != nullptr) *lordDirFound = lordDir;
    MaintainModuleLists(lordDir, openSlots, kLocalSink);
    WriteColorLine(kLocalSink, "`0Finished.");
  }
  if (!fromBatch) {
    WriteColor(kLocalSink, "`0<`2MORE`0>");
    ReadWholeKey(LocalReadKey);
  }
}

}  // namespace zorb
