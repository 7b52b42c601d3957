/*
 * Puts ZORB's maintenance pass into LORD's start-up batch file. The menu entry makes sure of the
 * configuration and the batch file, then hands the paths on; the install step reads the lines,
 * stops if a maintenance line is there, and otherwise writes the whole list back with the blocks
 * added. The line helpers work on strings alone and touch no file.
 */
#include "console/install.h"

#include "config/program_config.h"
#include "console/console_keys.h"
#include "console/required_config.h"
#include "platform/directory_change.h"
#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "platform/upper_case.h"
#include "text/color_text.h"

bool IsMaintenanceLine(const std::string& line) {
  return UpperCase(line).find("ZORB.EXE MAINT") != std::string::npos;
}

bool HoldsMaintenanceLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (IsMaintenanceLine(line)) return true;
  }
  return false;
}

bool IsBootLine(const std::string& line) { return line.find("LORDBOOT") != std::string::npos; }

std::string DirectoryText(const std::string& dir) {
  // "/z/" gives "/z". The last character goes whatever it is, so a path given without its
  // separator would lose a letter.
  return dir.empty() ? dir : dir.substr(0, dir.size() - 1);
}

std::vector<std::string> InsertMaintenanceBlocks(const std::vector<std::string>& lines,
                                                 const std::string& homeChange,
                                                 const std::string& lordChange) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const std::string& line : lines) {
    // The order matters: ZORB.EXE runs from its own directory, and the change back lets the boot
    // line start in LORD's. Five lines with two boot lines become eleven.
    if (IsBootLine(line)) {
      result.push_back(homeChange);
      result.push_back("ZORB.EXE MAINT");
      result.push_back(lordChange);
    }
    result.push_back(line);
  }
  return result;
}

bool InstallMaintenance(const std::string& batchPath, const std::string& homeDir,
                        const std::string& lordDir) {
  // The whole file, however long: a rewrite must not lose a line of it.
  std::vector<std::string> lines = ReadTextLines(batchPath);
  // This must come before the rewrite: the boot lines stay in the file, so a second install would
  // put another block in front of each.
  if (HoldsMaintenanceLine(lines)) return false;
  ReplaceTextFile(batchPath,
                  InsertMaintenanceBlocks(lines, DirectoryChangeLine(DirectoryText(homeDir)),
                                          DirectoryChangeLine(DirectoryText(lordDir))));
  return true;
}

void InstallIntoBatch() {
  WriteColorLine(kLocalSink, "");
  ProgramConfig config = RequireProgramConfig();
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
