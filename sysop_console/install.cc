/*
 * Puts the maintenance block into LORD's batch file by reading it whole, checking it and then
 * replacing it. InstallIntoBatch takes the paths from the config and tells the sysop the outcome,
 * while InstallMaintenance itself prints nothing and reports through its result.
 */
#include "sysop_console/install.h"

#include "lists/lord_batch.h"
#include "platform/directory_change.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "sysop_console/console_keys.h"
#include "sysop_console/required_config.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

bool InstallMaintenance(const std::string& batchPath, const std::string& homeDir,
                        const std::string& lordDir) {
  // The whole file, however long: a rewrite must not lose a line of it.
  std::vector<std::string> lines = ReadTextLines(batchPath);
  // Checked before anything is written, so that a second install cannot add the blocks again.
  if (HoldsMaintenanceLine(lines)) return false;
  ReplaceTextFile(batchPath,
                  InsertMaintenanceBlocks(lines, DirectoryChangeLine(DirectoryText(homeDir)),
                                          DirectoryChangeLine(DirectoryText(lordDir))));
  return true;
}

void InstallIntoBatch() {
  WriteColorLine(kLocalSink, "");
  ProgramConfig config = RequireProgramConfig();
  // A false result below is reported as already installed, so a missing batch file has to be
  // caught here.
  if (!FileExists(config.lordBatchPath)) {
    WriteColorLine(kLocalSink, config.lordBatchPath + " no existo.  Please run ZORB CONFIG");
    HaltProgram(0);
  }
  if (!InstallMaintenance(config.lordBatchPath, HomeDir(), config.lordDir)) {
    WriteColorLine(kLocalSink, "`2Already installed!");
    ShowMorePrompt("`0<`2MORE`0>");
    return;
  }
  WriteColorLine(kLocalSink, "`2Installed!");
  ShowMorePrompt("`0<`2MORE`0>");
}

}  // namespace zorb
