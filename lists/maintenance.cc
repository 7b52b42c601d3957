#include "lists/maintenance.h"

#include <algorithm>
#include <utility>

#include "app/dos_helpers.h"
#include "app/modes.h"
#include "lists/loop_batch_file.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

namespace {

// 0-based index of the first entry line, the last one excepted, whose
// upper-case copy holds the mark of page `page`'s entry; -1 when none does.
int FindPageEntryLine(const std::vector<std::string>& lines, int page) {
  const std::string mark = PageEntryMark(page);
  for (std::size_t t = 0; t + 1 < lines.size(); ++t) {
    if (UpperCase(lines[t]).find(mark) != std::string::npos) return static_cast<int>(t);
  }
  return -1;
}

// The number of lines of the page file, counted the way the page decision
// reads it: two at a time, a last single line as two, an empty file as two.
int PageLinesCounted(const std::string& path) {
  const int lines = static_cast<int>(ReadTextLines(path).size());
  return 2 * std::max(1, (lines + 1) / 2);
}

// True when some entry line already names page `page`'s loop batch file.
bool HasPageEntry(const ModuleListFile& file, int page) {
  const std::string mark = PageEntryMark(page);
  for (const std::string& line : file.EntryLines) {
    if (UpperCase(line).find(mark) != std::string::npos) return true;
  }
  return false;
}

// The page whose entry the line names (the first N from 1 to 9 whose
// "ZORB" + N + ".BAT" it holds); 0 for none.
int PageNamedBy(const std::string& line) {
  const std::string upper = UpperCase(line);
  for (int page = 1; page <= kLastPage; ++page) {
    if (upper.find(PageEntryMark(page)) != std::string::npos) return page;
  }
  return 0;
}

// Puts the page entry of `page` into the entry lines at 0-based line `at`.
void InsertPageEntry(const std::string& lordDir, ModuleListFile& file, int page, std::size_t at) {
  file.EntryLines.insert(file.EntryLines.begin() + static_cast<std::ptrdiff_t>(at),
                         {PageEntryCommand(lordDir, page), PageTitles(page)});
  ++file.OwnCount;
}

// For 3RDPARTY.DAT over its room: inserts the page entry of a new page right
// after the page entries at the top when the surplus calls for one. True
// when an entry was inserted.
bool InsertPageEntryIfNeeded(const std::string& lordDir, ModuleListFile& file, int room) {
  // With page 9 in use there is no further page to open.
  if (FileExists(PageFileName(lordDir, kLastPage))) return false;
  const int count = static_cast<int>(file.EntryLines.size());
  int surplus = count - 2 * file.OwnCount - room;
  int highest = 0;
  for (int s = kLastPage - 1; s >= 1; --s) {
    if (FileExists(PageFileName(lordDir, s))) {
      highest = s;
      break;
    }
  }
  if (highest > 0) {
    surplus += PageLinesCounted(PageFileName(lordDir, highest));
  } else {
    surplus = kMenuLines + 1;
  }
  const int page = highest + 1;
  // A page whose entry already stands in the file gets no second one.
  if (surplus <= kMenuLines || HasPageEntry(file, page)) return false;
  InsertPageEntry(lordDir, file, page,
                  static_cast<std::size_t>(std::min(2 * file.OwnCount, count)));
  return true;
}

// Lines moving into page `page` from the page above it: the page decision
// made for 3RDPARTY.DAT looks only at the highest page file, so a surplus
// that runs on past page 1 can open a page it gave no entry. That entry goes
// in here, after the entries at the top that lead to lower pages, and
// 3RDPARTY.DAT is replaced before the lines reach the page: a pass cut short
// leaves at worst an entry to a page still empty, never modules no entry
// leads to.
void EnsurePageEntry(const std::string& lordDir, int page, const ColorSink& sink) {
  const std::string name = ThirdPartyFileName(lordDir);
  if (!FileExists(name)) return;
  ModuleListFile file = ReadModuleList(name);
  if (HasPageEntry(file, page)) return;
  std::size_t at = 0;
  while (at < file.EntryLines.size() && IsOwnLine(file.EntryLines[at]) &&
         PageNamedBy(file.EntryLines[at]) <= page) {
    at += 2;
  }
  WriteColorLine(
      sink, "`2Adding the entry of page `%" + std::to_string(page) + "`2 to `%" + name + "`2...");
  InsertPageEntry(lordDir, file, page, std::min(at, file.EntryLines.size()));
  RewriteModuleList(name, file, static_cast<int>(file.EntryLines.size()), true);
}

// How many of the moving lines already stand at the end of the next page, in
// whole pairs: a pass cut short after it appended them and before it could
// shorten the file they leave finds them there the next time, and adding
// them again would list those modules twice.
std::size_t LinesAlreadyMoved(const std::string& pagePath, const std::vector<std::string>& moving) {
  if (!FileExists(pagePath)) return 0;
  const std::vector<std::string> there = ReadTextLines(pagePath);
  std::size_t lines = std::min(there.size(), moving.size()) / 2 * 2;
  for (; lines > 0; lines -= 2) {
    if (std::equal(there.end() - lines, there.end(), moving.begin())) break;
  }
  return lines;
}

// The noun for a count of modules.
std::string ModulesWord(int count) { return count == 1 ? "module" : "modules"; }

}  // namespace

bool RepairPageEntryOrder(ModuleListFile& file) {
  std::vector<std::string>& lines = file.EntryLines;
  const int count = static_cast<int>(lines.size());
  bool outOfPlace = false;
  for (int i = 1; i <= file.OwnCount && 2 * i - 1 <= count; ++i) {
    if (!IsOwnLine(lines[2 * i - 2])) outOfPlace = true;
  }
  if (!outOfPlace) return false;
  for (int i = 1; i <= file.OwnCount && 2 * i - 1 <= count; ++i) {
    if (IsOwnLine(lines[2 * i - 2])) continue;
    const int t = FindPageEntryLine(lines, i);
    if (t < 0) continue;
    // Two exchanges in turn, so that even overlapping pairs only trade places.
    std::swap(lines[2 * i - 2], lines[t]);
    if (2 * i <= count) std::swap(lines[2 * i - 1], lines[t + 1]);
  }
  return true;
}

int OpenSlotsFromLine(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos) return 2;
  unsigned value = 0;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c < '0' || c > '9') return 2;
    value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
  }
  if (value == 0 || value > 8) return 2;
  return static_cast<int>(value);
}

void MaintainModuleLists(const std::string& lordDir, int openSlots, const ColorSink& sink) {
  for (int page = 0; page <= kLastPage; ++page) {
    if (page > 0) openSlots = 0;
    const std::string name = page == 0 ? ThirdPartyFileName(lordDir) : PageFileName(lordDir, page);
    if (!FileExists(name)) break;
    WriteColorLine(sink, "`2Checking `%" + name + "`2...");
    ModuleListFile file = ReadModuleList(name);
    const bool isThirdParty = IsThirdPartyName(name);
    if (isThirdParty && file.OwnCount > 0 && RepairPageEntryOrder(file)) {
      RewriteModuleList(name, file, static_cast<int>(file.EntryLines.size()), true);
    }

    const int room = kMenuLines - 2 * openSlots;
    int count = static_cast<int>(file.EntryLines.size());
    if (count - 2 * file.OwnCount <= room) continue;

    const int next = page + 1;
    if (next > kLastPage) {
      // No page follows page 9: its lines stay where they are.
      const int beyond = (count - 2 * file.OwnCount - kMenuLines + 1) / 2;
      WriteColorLine(sink, "`2Page 9 holds `%" + std::to_string(beyond) + "`2 " +
                               ModulesWord(beyond) + " beyond its nine.");
      continue;
    }

    WriteColorLine(sink, "`2Fixing `%" + name + "`2...");
    const bool inserted = page == 0 && InsertPageEntryIfNeeded(lordDir, file, room);
    count = static_cast<int>(file.EntryLines.size());
    if (!FileExists(LoopBatchFileName(lordDir, next))) WriteLoopBatchFile(lordDir, next);
    const int keep = std::min(kMenuLines, room + 2 * file.OwnCount);

    // The new page entry goes into the file before any module moves to its
    // page, so a page never holds modules that no entry leads to.
    if (inserted) RewriteModuleList(name, file, count, true);
    if (page > 0 && keep < count) EnsurePageEntry(lordDir, next, sink);
    // The moving lines reach the next page before this file lets them go:
    // a crash in between leaves them in both files, never in neither.
    if (keep < count) {
      const std::string nextPage = PageFileName(lordDir, next);
      std::vector<std::string> moving(file.EntryLines.begin() + keep, file.EntryLines.end());
      moving.erase(moving.begin(), moving.begin() + LinesAlreadyMoved(nextPage, moving));
      if (!moving.empty()) AppendEntryLines(nextPage, moving);
    }
    RewriteModuleList(name, file, keep, page == 0);
  }
}

void RunMaintenance(const std::vector<std::string>& args) {
  LocalClearScreen();
  WriteColorLine(kLocalSink, "`0ZORB Maintenance");
  WriteColorLine(kLocalSink, "");
  const std::string configPath = HomeDir() + "zorb.cfg";
  if (!FileExists(configPath)) {
    LocalWrite("YOU NEED TO RUN THE CONFIG!  (ZORB CONFIG)\r\n");
    HaltProgram(0);
  }
  std::vector<std::string> config = ReadTextLines(configPath);
  config.resize(std::max<std::size_t>(config.size(), 3));
  const std::string lordDir = CutListLine(config[0]);
  const int openSlots = OpenSlotsFromLine(CutListLine(config[2]));

  MaintainModuleLists(lordDir, openSlots, kLocalSink);

  WriteColorLine(kLocalSink, "`0Finished.");
  if (args.empty() || UpperCase(args[0]) != "MAINT") {
    WriteColor(kLocalSink, "`0<`2MORE`0>");
    // A function or cursor key is one key too: take its scan code with it.
    if (LocalReadKey() == 0) LocalReadKey();
  }
}
