#include "sysop_console/module_manager.h"

#include <algorithm>
#include <optional>

#include "dos/upper_case.h"
#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "platform/dos_files.h"
#include "platform/local_terminal.h"
#include "sysop_console/bumper_stickers.h"
#include "sysop_console/console_keys.h"
#include "sysop_console/whole_number.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

constexpr size_t kTakenLineLength = 150;
constexpr size_t kDisplayLength = 120;
constexpr int kEntriesPerScreen = 20;

// LordDir from zorb.cfg, or nothing when zorb.cfg is missing.
std::optional<std::string> ManagerLordDir() {
  if (!FileExists(ProgramConfigPath())) return std::nullopt;
  return ReadProgramConfig().lordDir;
}

void ListEntries(const std::vector<ManagerEntry>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    WriteColorLine(kLocalSink, ManagerListLine(number, entries[i]));
    if (number % kEntriesPerScreen == 0) {
      ShowMorePrompt("`2<`0MORE`2>");
      WriteColorLine(kLocalSink, "");
    }
    // A key typed meanwhile stops the listing and is left for the menu.
    if (LocalKeyPressed()) return;
  }
}

// True, with the sysop told why, while a cut-short pass's move journal is
// left: that pass's moving modules stand in two files, and a copy deleted
// now could be the one the next pass keeps.
bool RefusedForJournal(const std::string& lordDir) {
  if (!FileExists(MoveJournalName(lordDir))) return false;
  WriteColorLine(kLocalSink, "`2A cut-short pass left `%" + MoveJournalName(lordDir) +
                                 "`2: run the maintenance pass (R) first; nothing deleted.");
  return true;
}

void DeleteEntry(const std::string& lordDir, const std::vector<ManagerEntry>& entries) {
  if (RefusedForJournal(lordDir)) return;
  WriteColor(kLocalSink, "`2Which one?`% ");
  std::optional<long> number = ParseWholeNumber(LocalReadLineCooked());
  WriteColorLine(kLocalSink, "");
  if (!number || *number < 1 || *number > static_cast<long>(entries.size())) {
    WriteColorLine(kLocalSink, "`2Out of range.");
    return;
  }
  WriteColorLine(kLocalSink, "`2Deleting...");
  // Under the lists' lock, so that a pass LORD starts meanwhile does not
  // write over the deletion.
  PassLock held;
  if (!TakePassLock(lordDir, held, kPassLockWaitMs, kLocalSink)) {
    TellPassLockHeld(lordDir, "nothing changed.", kLocalSink);
    return;
  }
  // A pass waited for may have been cut short.
  if (RefusedForJournal(lordDir)) return;
  // A pass waited for may have moved the module the sysop chose: its line
  // number then names another one.
  const ManagerEntry& entry = entries[*number - 1];
  const std::vector<ManagerEntry> now = BuildManagerList(lordDir);
  if (std::find(now.begin(), now.end(), entry) == now.end()) {
    WriteColorLine(kLocalSink, "`2The lists changed meanwhile: nothing deleted.");
    return;
  }
  ReplaceTextFile(entry.filePath,
                  DeleteModuleLines(ReadTextLines(entry.filePath), entry.lineNumber));
}

}  // namespace

std::vector<TakenLine> TakeModuleLines(const std::vector<std::string>& lines) {
  std::vector<TakenLine> taken;
  // Every line of the file, beyond a menu's nine modules too: page 9 keeps
  // the surplus no later page can take, and the sysop must reach it.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].substr(0, kTakenLineLength);
    if (line.empty()) continue;
    size_t marker = UpperCase(line).find("ZORB");
    if (marker != std::string::npos && marker >= 1) {
      ++i;  // a page entry: its display line goes with it, whatever it holds
      continue;
    }
    if (line[0] == ';') continue;
    taken.push_back({line, static_cast<int>(i) + 1});
  }
  return taken;
}

std::vector<ManagerEntry> PairManagerEntries(const std::vector<TakenLine>& taken,
                                             const std::string& filePath) {
  std::vector<ManagerEntry> entries;
  for (size_t i = 0; i + 1 < taken.size(); i += 2) {
    entries.push_back({taken[i + 1].text.substr(0, kDisplayLength), filePath, taken[i].lineNumber});
  }
  return entries;
}

std::vector<ManagerEntry> BuildManagerList(const std::string& lordDir) {
  std::vector<ManagerEntry> entries;
  // Every matching file is taken in, also beyond nine (3RDPARTY.DAT sorts
  // after the page files and must not drop out of the list).
  for (const SearchEntry& file : SearchDosNames(lordDir + "3rdparty.da*")) {
    std::string path = lordDir + file.name;
    std::vector<ManagerEntry> modules =
        PairManagerEntries(TakeModuleLines(ReadTextLines(path)), path);
    entries.insert(entries.end(), modules.begin(), modules.end());
  }
  return entries;
}

std::vector<std::string> DeleteModuleLines(const std::vector<std::string>& lines, int lineNumber) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    if (number == lineNumber || number == lineNumber + 1) continue;
    if (lines[i].empty()) continue;
    result.push_back(lines[i]);
  }
  return result;
}

std::string ManagerListLine(int number, const ManagerEntry& entry) {
  // The numbers line up by their last digit.
  std::string prefix = number < 10 ? "   `0(`2" : number < 100 ? "  `0(`2" : " `0(`2";
  return prefix + std::to_string(number) + "`0) `2" + entry.displayText;
}

void ModuleManager() {
  if (!ManagerLordDir()) return;
  LocalClearScreen();
  for (;;) {
    // Rebuilt before every menu line, so the numbers follow the files on disk.
    std::optional<std::string> lordDir = ManagerLordDir();
    if (!lordDir) return;
    std::vector<ManagerEntry> entries = BuildManagerList(*lordDir);
    WriteColorLine(kLocalSink, "");
    WriteColor(kLocalSink,
               "  `2(`5D`2)elete IGM `%- `2(`5L`2)ist IGMs `%- `2(`5B`2)umper Sticker `%- "
               "`2(`5Q`2)uit");
    char key = ReadChoiceKey("BDLQ");
    WriteColorLine(kLocalSink, "");
    WriteColorLine(kLocalSink, "");
    switch (key) {
      case 'L':
        ListEntries(entries);
        break;
      case 'D':
        DeleteEntry(*lordDir, entries);
        break;
      case 'B':
        ShowBumperSticker();
        break;
      case 'Q':
        return;
    }
  }
}

}  // namespace zorb
