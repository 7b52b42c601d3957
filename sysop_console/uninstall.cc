#include "sysop_console/uninstall.h"

#include "dos/upper_case.h"
#include "lists/lord_batch.h"
#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "platform/dos_files.h"
#include "sysop_console/console_keys.h"
#include "sysop_console/required_config.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

void ShowUninstallInfo() {
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink, "`0Minor   `%- `2Merely takes ZORB MAINT out of your LORD Batch");
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink, "`0Regular `%- `2Takes ZORB out of your LORD Batch and 3rdparty.dat");
  WriteColorLine(kLocalSink, "");
  WriteColorLine(kLocalSink,
                 "`0Total   `%- `2Same as regular, but also wipes out all 3RDPARTY.DAx files");
  WriteColorLine(kLocalSink, "");
  ShowMorePrompt("`0<`2MORE`0>");
}

// M, U or T; Q when the sysop leaves the uninstall menu.
char AskUninstallLevel() {
  for (;;) {
    WriteColorLine(kLocalSink, "");
    WriteColor(kLocalSink,
               "`2(`5M`2)inor Uninstall, (`5U`2)ninstall, (`5T`2)otal Uninstall, (`5I`2)nfo, "
               "(`5Q`2)uit");
    char key = ReadChoiceKey("IMQTU");
    WriteColorLine(kLocalSink, "");
    if (key != 'I') return key;
    ShowUninstallInfo();
  }
}

void DeleteMatches(const std::string& dir, const std::string& pattern, bool keepListFile) {
  for (const SearchEntry& entry : SearchDosNames(dir + pattern)) {
    // Search results come back as stored: compare upper-cased, so that a
    // 3rdparty.dat in small letters is kept as well.
    if (keepListFile && UpperCase(entry.name) == "3RDPARTY.DAT") continue;
    DeleteFile(dir + entry.name);
  }
}

// Takes ZORB out at `level` (M, U or T). False, with nothing changed and
// the sysop told why, when another pass keeps the lists or they hold a cut
// move that does not merge.
bool TakeOut(const ProgramConfig& config, char level) {
  const bool lists = level == 'U' || level == 'T';
  // The lists' lock is held while ZORB is taken out, so that a pass LORD
  // starts meanwhile waits rather than writing the page entries back, or
  // writing over what this takes out.
  PassLock held;
  if (lists && !TakePassLock(config.lordDir, held, kPassLockWaitMs, kLocalSink)) {
    TellPassLockHeld(config.lordDir, "nothing changed.", kLocalSink);
    return false;
  }
  if (lists) {
    // A move that a cut-short pass left in its journal is finished first, so
    // that every module stands where that pass put it; the journal goes with
    // ZORB's other files. When the lists were changed since and the changes
    // do not merge with that move, nothing is taken out: the journal is all
    // that tells the sysop which modules are listed twice.
    const InterruptedMoveEnd cut = FinishInterruptedMove(config.lordDir);
    if (cut.outcome == InterruptedMove::kUnmerged) {
      TellUnmergedInterruptedMove(config.lordDir, cut, kLocalSink);
      return false;
    }
  }
  RemoveMaintenanceFromBatch(config.lordBatchPath, HomeDir(), config.lordDir);

  if (lists) {
    std::string listPath = ThirdPartyFileName(config.lordDir);
    ReplaceTextFile(listPath, RemoveOwnEntries(ReadTextLines(listPath)));
    // Only the loop batch files: a sysop's own ZORBIT.BAT stays.
    for (int page = 1; page <= kLastPage; ++page) {
      DeleteMatches(config.lordDir, LoopBatchFileName("", page), false);
    }
  }
  if (level == 'T') DeleteMatches(config.lordDir, "3rdparty.da*", true);

  return true;
}

}  // namespace

bool RemoveMaintenanceFromBatch(const std::string& batchPath, const std::string& homeDir,
                                const std::string& lordDir) {
  // Read whole, however long: only the lines meant to go are left out.
  const std::vector<std::string> batch = ReadTextLines(batchPath);
  if (!HoldsMaintenanceLine(batch)) return false;
  ReplaceTextFile(batchPath, RemoveMaintenanceBlocks(batch, homeDir, lordDir));
  return true;
}

void Uninstall() {
  WriteColorLine(kLocalSink, "");
  ProgramConfig config = RequireProgramConfig();
  char level = AskUninstallLevel();
  if (level == 'Q') return;

  if (!HoldsMaintenanceLine(ReadTextLines(config.lordBatchPath))) {
    WriteColorLine(kLocalSink, "`2Not installed!");
    ShowMorePrompt("`0<`2MORE`0>");
    return;
  }

  if (TakeOut(config, level)) WriteColorLine(kLocalSink, "`2UnInstalled!");
  ShowMorePrompt("`0<`2MORE`0>");
}

}  // namespace zorb
