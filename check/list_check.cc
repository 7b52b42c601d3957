#include "check/list_check.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "check/module_program.h"
#include "check/plain_text.h"
#include "check/text_file_check.h"
#include "dos/upper_case.h"
#include "lists/loop_batch_file.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"

namespace {

// What the checks of the single lists leave for the checks of them all.
struct ListsSeen {
  std::array<std::string, kLastPage + 1> path;  // 0: 3RDPARTY.DAT; as on disk
  std::array<bool, kLastPage + 1> exists{};
  std::array<bool, kLastPage + 1> holdsModules{};
  std::array<int, kLastPage + 1> entryLine{};  // 3RDPARTY.DAT's line of page N's entry; 0: none
  std::array<std::string, kLastPage + 1> entryCommand;          // that entry's command line
  std::map<std::string, std::pair<std::string, int>> commands;  // upper-cased: first file, line
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The module as the sysop knows it: its display line without colour codes.
std::string ModuleName(const std::string& display) { return Quoted(PlainColorText(display)); }

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A list the pass must be able to rewrite: not read-only, and not hidden.
void CheckAttributes(const std::string& path, FindingReport& report) {
  const std::string name = UpperCase(NameOf(path));
  for (const SearchEntry& entry : SearchDirectory(path)) {
    if (UpperCase(entry.name) != name) continue;
    if (entry.isReadOnly) {
      report.Add(path, 0,
                 "is read-only: the maintenance pass must rewrite it when modules move, and "
                 "finding it read-only it ends with failure 5 (File access denied) before it "
                 "writes anything. Make it writable again (attrib -r on Windows, chmod u+w "
                 "on Linux).");
    }
    if (entry.isHidden) {
      report.Add(path, 0,
                 "is hidden: ZORB rewrites it and keeps it hidden, but module installers and "
                 "editors may not find it. Make it visible again (attrib -h).");
    }
    return;
  }
}

void CheckModuleProgram(const std::string& path, int page, int line, const std::string& command,
                        const std::string& display, const std::string& lordDir,
                        FindingReport& report) {
  const ModuleProgram program = FindModuleProgram(command, lordDir);
  if (program.word.empty()) return;
  if (program.path.empty()) {
    report.Add(path, line,
               "the program of module " + ModuleName(display) + ", " + program.word +
                   ", is not found (looked for from LORD's directory and along the PATH, "
                   "without regard to case): picking the module gives \"Bad command or file "
                   "name\". Install the module again, or correct its command line.");
  } else if (program.isBatch && page > 0) {
    report.Add(path, line,
               "module " + ModuleName(display) + " runs the batch file " + program.path +
                   ": it must end with errorlevel 0 (under cmd: exit /b 0), or after the "
                   "module the page's loop goes back to LORD instead of showing the page "
                   "again.");
  }
}

// One list on its own; page 0 is 3RDPARTY.DAT.
void CheckList(int page, const std::string& lordDir, ListsSeen& seen, FindingReport& report) {
  const std::string& path = seen.path[static_cast<std::size_t>(page)];
  const std::string bytes = ReadWholeFile(path);
  CheckTextBytes(path, bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  CheckListLineLengths(path, lines, report);
  CheckAttributes(path, report);

  // The entry lines with their line numbers, sorted out as the readers
  // sort them.
  std::vector<std::string> entries;
  std::vector<int> numbers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = CutListLine(lines[i]);
    if (!IsCommentLine(line)) {
      entries.push_back(line);
      numbers.push_back(static_cast<int>(i + 1));
    } else if (IsOwnLine(line)) {
      report.Add(path, static_cast<int>(i + 1),
                 "this comment holds the word ZORB (in any case), ZORB's mark of its own "
                 "lines: the pass counts it as a page entry and so keeps a module too many in "
                 "the menu. Change the comment so that it does not hold ZORB.");
    }
  }
  const int count = static_cast<int>(entries.size());
  if (count % 2 != 0) {
    report.Add(path, numbers.back(),
               "is the last of an odd number of entry lines (" + std::to_string(count) +
                   "): somewhere a module has lost a line or has one too many, and from there "
                   "on each command line is taken for a display line and back. Find that "
                   "module and give it exactly two lines, its command and its name.");
  }
  if (count > kMenuLines) {
    const std::string what = page == 0 ? "LORD's Other Places menu" : "a page";
    const std::string todo =
        page == kLastPage
            ? "Page 9 is the last page: delete modules with the module manager (ZORB.EXE "
              "CONFIG, T)."
            : "Run the maintenance pass (ZORB.EXE MAINT), which moves the rest down the pages.";
    report.Add(path, 0,
               "holds " + std::to_string(count) + " entry lines, more than the " +
                   std::to_string(kMenuLines) + " (nine modules) " + what + " shows. " + todo);
  }

  for (int k = 0; k + 1 < count; k += 2) {
    const std::string& command = entries[static_cast<std::size_t>(k)];
    const std::string& display = entries[static_cast<std::size_t>(k + 1)];
    const int line = numbers[static_cast<std::size_t>(k)];
    if (page == 0 && IsOwnLine(command)) {
      if (const int named = PageNamedBy(command); named > 0) {
        seen.entryLine[static_cast<std::size_t>(named)] = line;
        seen.entryCommand[static_cast<std::size_t>(named)] = command;
        continue;
      }
    }
    if (IsOwnLine(command)) {
      report.Add(path, line,
                 "module " + ModuleName(display) +
                     ": its command line holds the word ZORB (in any case), ZORB's mark of its "
                     "own lines, so the page never shows the module, the pass counts it as a "
                     "page entry, and an uninstall takes it out. Change the line so that it "
                     "does not hold ZORB.");
      continue;
    }
    if (IsOwnLine(display)) {
      report.Add(path, numbers[static_cast<std::size_t>(k + 1)],
                 "module " + ModuleName(display) +
                     ": its name holds the word ZORB (in any case), ZORB's mark of its own "
                     "lines, so the pass counts it as a page entry, and an uninstall takes it "
                     "out together with the line after it, the next module's command line. "
                     "Change the name so that it does not hold ZORB.");
      continue;
    }
    seen.holdsModules[static_cast<std::size_t>(page)] = true;
    const auto [first, isNew] = seen.commands.try_emplace(UpperCase(command), path, line);
    if (!isNew) {
      report.Add(path, line,
                 "module " + ModuleName(display) + " is listed a second time (first in " +
                     first->second.first + ", line " + std::to_string(first->second.second) +
                     "): players see it twice. Delete one of them with the module manager "
                     "(ZORB.EXE CONFIG, T).");
      continue;
    }
    CheckModuleProgram(path, page, line, command, display, lordDir, report);
  }
}

std::string PageEntryTold(const ListsSeen& seen, int page) {
  return "the page entry of page " + std::to_string(page) + " (" + seen.path[0] + ", line " +
         std::to_string(seen.entryLine[static_cast<std::size_t>(page)]) + ")";
}

const char kMakeEntriesAnew[] =
    "take ZORB out with ZORB.EXE CONFIG, (U)ninstall, Regular, then (I)nstall and (R)un: the "
    "pass makes every page's entry and loop batch file anew.";

void CheckPages(const std::string& lordDir, const std::string& homeDir, const ListsSeen& seen,
                FindingReport& report) {
  for (int page = 1; page <= kLastPage; ++page) {
    const std::size_t p = static_cast<std::size_t>(page);
    const std::string loop = ResolvePath(LoopBatchFileName(lordDir, page));
    if (seen.entryLine[p] > 0 && !FileExists(loop)) {
      report.Add(loop, 0,
                 "is missing, but " + PageEntryTold(seen, page) +
                     " calls it: a player who picks that page gets \"Bad command or file "
                     "name\". Copy another page's zorbN.bat to this name (every page's loop "
                     "is alike), or " +
                     kMakeEntriesAnew);
    }
    if (seen.entryLine[p] > 0 && FileExists(loop)) {
      // The entry must call the loop batch file LORD's directory holds (a
      // LORD moved to another directory leaves entries that call the old one).
      const ModuleProgram called = FindModuleProgram(seen.entryCommand[p], lordDir);
      if (called.path.empty()) {
        report.Add(seen.path[0], seen.entryLine[p],
                   "the page entry of page " + std::to_string(page) + " calls " + called.word +
                       ", which is not there (LORD's directory holds " + loop +
                       "): a player who picks that page gets \"Bad command or file name\". "
                       "To mend it, " +
                       kMakeEntriesAnew);
      }
    }
    if (seen.entryLine[p] > 0 && !seen.exists[p]) {
      report.Add(seen.path[p], 0,
                 "is missing, but " + PageEntryTold(seen, page) +
                     " leads to it: a player who picks that page is sent back to LORD at "
                     "once. Delete the entry's two lines from 3RDPARTY.DAT.");
    }
    if (seen.holdsModules[p] && seen.entryLine[p] == 0) {
      report.Add(seen.path[p], 0,
                 "holds modules, but 3RDPARTY.DAT has no page entry for page " +
                     std::to_string(page) +
                     ": players cannot reach them. Run the maintenance pass (ZORB.EXE MAINT), "
                     "which gives every page that holds modules its entry.");
    }
  }

  // The pass walks the pages from 1 up to the first one missing.
  for (int gap = 1; gap < kLastPage; ++gap) {
    if (seen.exists[static_cast<std::size_t>(gap)]) continue;
    for (int page = gap + 1; page <= kLastPage; ++page) {
      if (!seen.exists[static_cast<std::size_t>(page)]) continue;
      report.Add(seen.path[static_cast<std::size_t>(page)], 0,
                 "is never looked at by the maintenance pass: page file " + std::to_string(gap) +
                     " is missing, and the pass stops at the first missing page. Rename the "
                     "page files so that they follow each other from 3rdparty.da1 on, and "
                     "their page entries with them.");
      break;
    }
    break;
  }

  const std::string written = JoinTextLines(LoopBatchLines(homeDir));
  for (int page = 1; page <= kLastPage; ++page) {
    const std::string loop = ResolvePath(LoopBatchFileName(lordDir, page));
    if (!FileExists(loop) || ReadWholeFile(loop) == written) continue;
    report.Add(loop, 0,
               "differs from the loop batch file ZORB writes for its home " + homeDir +
                   " (ZORB was moved, or the file was edited), and the pass never rewrites "
                   "one that exists: the page may run another ZORB or none. To mend it, " +
                   kMakeEntriesAnew);
  }

  const std::string journal = ResolvePath(MoveJournalName(lordDir));
  const InterruptedMoveEnd cut = InterruptedMoveOutcome(lordDir);
  std::string changed;
  for (const std::string& name : cut.changed) {
    changed += (changed.empty() ? "" : ", ") + ResolvePath(lordDir + name);
  }
  switch (cut.outcome) {
    case InterruptedMove::kNone:
      break;
    case InterruptedMove::kFinished:
      report.Add(journal, 0,
                 "is left over: a maintenance pass was cut short while it moved modules. The "
                 "next pass finishes those writes first: run ZORB.EXE MAINT (or start LORD) "
                 "before you change any list.");
      break;
    case InterruptedMove::kMerged:
      report.Add(journal, 0,
                 "is left over from a pass cut short, and " + changed +
                     " changed since: the next pass merges those changes with the cut move, "
                     "each module listed once. Run ZORB.EXE MAINT now, then look over the "
                     "lists with the module manager (ZORB.EXE CONFIG, T).");
      break;
    case InterruptedMove::kUnmerged:
      report.Add(journal, 0,
                 "is left over from a pass cut short, and the changes to " + changed +
                     " do not merge with its move: every pass writes nothing until each "
                     "module is listed only once. List each module once by hand (the module "
                     "manager, ZORB.EXE CONFIG, T), then delete zorbmove.jnl.");
      break;
    case InterruptedMove::kDamaged:
      report.Add(journal, 0,
                 "is damaged (not a whole move journal): the next pass removes it and goes "
                 "on. Look over the lists with the module manager (ZORB.EXE CONFIG, T) "
                 "afterwards.");
      break;
  }
}

}  // namespace

void CheckModuleLists(const std::string& lordDir, const std::string& homeDir,
                      FindingReport& report) {
  ListsSeen seen;
  for (int page = 0; page <= kLastPage; ++page) {
    const std::size_t p = static_cast<std::size_t>(page);
    seen.path[p] =
        ResolvePath(page == 0 ? ThirdPartyFileName(lordDir) : PageFileName(lordDir, page));
    seen.exists[p] = FileExists(seen.path[p]);
  }
  for (int page = 0; page <= kLastPage; ++page) {
    if (seen.exists[static_cast<std::size_t>(page)]) CheckList(page, lordDir, seen, report);
  }
  CheckPages(lordDir, homeDir, seen, report);
}
