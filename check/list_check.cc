#include "check/list_check.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "check/batch_module.h"
#include "check/file_kind_check.h"
#include "check/module_program.h"
#include "check/plain_text.h"
#include "check/text_file_check.h"
#include "dos/upper_case.h"
#include "lists/loop_batch_file.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "platform/command_search.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"

namespace zorb {

namespace {

// What the checks of the single lists leave for the checks of them all.
struct ListsSeen {
  std::array<std::string, kLastPage + 1> path;  // 0: 3RDPARTY.DAT; as on disk
  std::array<FileKind, kLastPage + 1> kind{};
  std::array<bool, kLastPage + 1> exists{};  // a plain file
  // The pass reads it: it and every list before it exist.
  std::array<bool, kLastPage + 1> reached{};
  // Named by a journal the next pass finishes by itself: its modules are
  // mid-move, and what they look like now waits for that pass.
  std::array<bool, kLastPage + 1> covered{};
  bool journalLeft = false;      // zorbmove.jnl is there: the module manager deletes nothing
  bool journalUnmerged = false;  // and the lists' changes do not merge with its move
  std::array<bool, kLastPage + 1> holdsModules{};
  std::array<int, kLastPage + 1> entryLine{};  // 3RDPARTY.DAT's line of page N's entry; 0: none
  std::array<std::string, kLastPage + 1> entryCommand;  // that entry's command line
  std::map<std::string, std::pair<int, int>> commands;  // upper-cased: first list, line
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The module as the sysop knows it: its display line without colour codes.
std::string ModuleName(const std::string& display) { return Quoted(PlainColorText(display)); }

// Cuts after the last separator of either kind: C:\LORD\3RDPARTY.DAT gives 3RDPARTY.DAT, and a
// path without a separator comes back whole.
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A list the pass must be able to rewrite: not read-only, and not hidden.
void CheckAttributes(const std::string& path, FindingReport& report) {
  const std::string name = UpperCase(NameOf(path));
  // The search takes a pattern, so an entry's name is compared before its attributes are believed.
  // Both names are upper-cased, as the disk may store the list in another case. Without a match
  // there is no finding.
  for (const SearchEntry& entry : SearchDirectory(path)) {
    if (UpperCase(entry.name) != name) continue;
    if (entry.isReadOnly) {
      report.Add(path, 0,
                 "is read-only: the maintenance pass must rewrite it when modules move, and "
                 "finding it read-only it ends with failure 5 (File access denied) before it "
                 "writes anything. Make it writable again (attrib -r on Windows, chmod u+w "
                 "on Linux).");
    }
    // Not an "else": a list that is both read-only and hidden gets both findings, since each needs
    // its own change.
    if (entry.isHidden) {
      report.Add(path, 0,
                 "is hidden: ZORB rewrites it and keeps it hidden, but module installers and "
                 "editors may not find it. Make it visible again (attrib -h).");
    }
    return;
  }
}

// A batch file module on a page must end with errorlevel 0 for the page to
// come back; a note, since its last program's code is not known here.
void CheckBatchModule(const std::string& path, int line, const ModuleProgram& program,
                      const std::string& display, FindingReport& report) {
  const std::string what =
      "the batch file of module " + ModuleName(display) +
      " cannot be read, so the page's loop cannot run it either. Put the module's batch file "
      "back as a plain file.";
  if (CheckFileKind(program.path, what, report) != FileKind::kPlain) return;
  if (EndsWithErrorlevelZero(SplitTextLines(ReadWholeFile(program.path)))) return;
  report.Note(path, line,
              "module " + ModuleName(display) + " runs the batch file " + program.path +
                  ", whose last command may leave an errorlevel other than 0: then, after the "
                  "module, the page's loop goes back to LORD instead of showing the page "
                  "again. End it with exit /b 0 (under cmd) if players should come back to "
                  "the page.");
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
    CheckBatchModule(path, line, program, display, report);
  }
}

bool HoldsColorCode(const std::string& line) { return line.find('`') != std::string::npos; }

// A line that reads as a module's command line and not as a display line:
// no colour code, and the node's "*" as a word of its own, or a first word
// that names a program file (by its extension, or as a path).
bool ReadsAsCommand(const std::string& line, const std::string& lordDir) {
  if (HoldsColorCode(line)) return false;
  const std::string spaced = " " + line + " ";
  if (spaced.find(" * ") != std::string::npos) return true;
  const std::string word = FindModuleProgram(line, lordDir).word;
  if (word.empty()) return false;
  if (NamesPath(word)) return true;
  const std::size_t dot = word.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = UpperCase(word.substr(dot));
  for (const std::string& known : ProgramExtensions()) {
    if (extension == UpperCase(known)) return true;
  }
  return IsBatchExtension(extension);
}

// Records a page entry of 3RDPARTY.DAT (page 0) at its line; false when the
// command line is none.
bool NotePageEntry(int page, const std::string& command, int line, ListsSeen& seen) {
  if (page != 0 || !IsOwnLine(command)) return false;
  const int named = PageNamedBy(command);
  if (named <= 0) return false;
  seen.entryLine[static_cast<std::size_t>(named)] = line;
  seen.entryCommand[static_cast<std::size_t>(named)] = command;
  return true;
}

// One list on its own; page 0 is 3RDPARTY.DAT.
void CheckList(int page, const std::string& lordDir, ListsSeen& seen, FindingReport& report) {
  const std::size_t p = static_cast<std::size_t>(page);
  const std::string& path = seen.path[p];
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
  // On a page behind a missing page, or mid-move under a journal, the pass
  // does not (yet) move the rest: those findings say so instead.
  if (count > kMenuLines && seen.reached[p] && !seen.covered[p]) {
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

  // The modules, two lines each. Where a module has lost a line, LORD and
  // the page pair every later line wrongly; the check tells of the one
  // module and takes the pairs up again at the next command line, so that
  // one lost line is one finding.
  int lostLines = 0;
  int k = 0;
  for (; k + 1 < count; k += 2) {
    const std::string& command = entries[static_cast<std::size_t>(k)];
    const std::string& display = entries[static_cast<std::size_t>(k + 1)];
    const int line = numbers[static_cast<std::size_t>(k)];
    if (ReadsAsCommand(display, lordDir) &&
        (ReadsAsCommand(command, lordDir) || HoldsColorCode(command))) {
      ++lostLines;
      report.Add(path, line,
                 ReadsAsCommand(command, lordDir)
                     ? "the module whose command line this is has no display line: the next "
                       "entry line is another module's command line, and from here on LORD "
                       "and the page take each command line for a display line and back. "
                       "Write the module's name on a line after this one, or delete this "
                       "line."
                     : "this display line (\"" + PlainColorText(command) +
                           "\") has no command line before it: from here on LORD and the page "
                           "take each command line for a display line and back. Write the "
                           "module's command line before it, or delete this line.");
      // A page entry that lost its display line still counts as its page's
      // entry for the pass, which adds no other.
      NotePageEntry(page, command, line, seen);
      --k;  // the next pair starts on the next line
      continue;
    }
    if (NotePageEntry(page, command, line, seen)) continue;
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
    seen.holdsModules[p] = true;
    const auto [first, isNew] = seen.commands.try_emplace(UpperCase(command), page, line);
    if (!isNew) {
      // A module mid-move stands in two lists until the pass finishes the
      // move: deleting either copy now would lose it.
      const std::size_t firstList = static_cast<std::size_t>(first->second.first);
      if (seen.covered[p] || seen.covered[firstList]) continue;
      report.Add(path, line,
                 "module " + ModuleName(display) + " is listed a second time (first in " +
                     seen.path[firstList] + ", line " + std::to_string(first->second.second) +
                     "): players see it twice. " +
                     (seen.journalLeft
                          ? "Delete one of them by hand in an editor (the module manager deletes "
                            "nothing while zorbmove.jnl is there)."
                          : "Delete one of them with the module manager (ZORB.EXE CONFIG, T)."));
      continue;
    }
    CheckModuleProgram(path, page, line, command, display, lordDir, report);
  }
  if (k < count && lostLines > 0) {
    report.Add(path, numbers[static_cast<std::size_t>(k)],
               "is the last entry line and has no partner: the module it belongs to has lost "
               "its other line. Give that module exactly two lines, its command and its name.");
  } else if (k < count) {
    report.Add(path, numbers.back(),
               "is the last of an odd number of entry lines (" + std::to_string(count) +
                   "): somewhere a module has lost a line or has one too many, and from there "
                   "on each command line is taken for a display line and back. Find that "
                   "module and give it exactly two lines, its command and its name.");
  }
}

std::string PageEntryTold(const ListsSeen& seen, int page) {
  return "the page entry of page " + std::to_string(page) + " (" + seen.path[0] + ", line " +
         std::to_string(seen.entryLine[static_cast<std::size_t>(page)]) + ")";
}

// Begins in lower case because it ends a sentence started by the finding, after "or" or "To mend
// it,".
const char kMakeEntriesAnew[] =
    "take ZORB out with ZORB.EXE CONFIG, (U)ninstall, Regular, then (I)nstall and (R)un: the "
    "pass makes every page's entry and loop batch file anew.";

// The loop batch file of a page runs ZORB's door and, when the door ends
// with errorlevel 1, the node's run batch. When the door's program cannot
// start, the errorlevel stays as the last program left it, so the loop runs
// an old run batch after every key. False when it found that.
bool CheckLoopProgram(const std::string& loop, const std::vector<std::string>& lines,
                      const std::string& lordDir, FindingReport& report) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (UpperCase(lines[i]).find(" DOOR %1 %2") == std::string::npos) continue;
    const ModuleProgram program = FindModuleProgram(lines[i], lordDir);
    if (program.word.empty()) return true;
    const bool missing = program.path.empty() || KindOfFile(program.path) != FileKind::kPlain;
    if (!missing && IsRunnableProgram(program.path)) return true;
    report.Add(
        loop, static_cast<int>(i + 1),
        "calls " + program.word +
            (missing ? ", which is not there" : ", which may not be run (no execute permission)") +
            ": the page never shows, and after every key the loop runs whatever run "
            "batch (RUN<node>.BAT) an earlier door run left, a module nobody picked. " +
            (missing ? "To mend it, " + std::string(kMakeEntriesAnew)
                     : "Make it runnable again (chmod +x)."));
    return false;
  }
  return true;
}

// What a name that is no plain file breaks, for the sysop's line.
std::string ListInTheWay(int page) {
  if (page == 0) {
    return "LORD reads its Other Places list from it, and the maintenance pass ends with "
           "failure 5 (File access denied) at it. Put LORD's own 3RDPARTY.DAT, a plain text "
           "file, in its place.";
  }
  return "the maintenance pass ends with failure 5 (File access denied) when it comes to this "
         "page, and a player who picks the page is sent back to LORD. Move it out of the "
         "way; if it held modules, put them at the end of 3RDPARTY.DAT as plain text lines "
         "and run the pass.";
}

void CheckPages(const std::string& lordDir, const std::string& homeDir, const ListsSeen& seen,
                FindingReport& report) {
  if (seen.kind[0] == FileKind::kNone) {
    report.Add(seen.path[0], 0,
               "missing: LORD's Other Places menu lists no module and leads to no page, and "
               "the maintenance pass does nothing without it (it never makes LORD's own "
               "list). Put LORD's 3RDPARTY.DAT back (from LORD's archive or a backup), then "
               "run the pass (ZORB.EXE MAINT).");
  }
  std::array<FileKind, kLastPage + 1> loopKind{};
  for (int page = 1; page <= kLastPage; ++page) {
    const std::size_t p = static_cast<std::size_t>(page);
    const std::string loop = ResolvePath(LoopBatchFileName(lordDir, page));
    loopKind[p] = CheckFileKind(
        loop,
        "the maintenance pass ends with failure 5 (File access denied) when it needs page " +
            std::to_string(page) + "'s loop, and a player who picks page " + std::to_string(page) +
            " is not shown it. Remove it: the pass writes the loop batch file anew.",
        report);
    if (seen.entryLine[p] > 0 && loopKind[p] == FileKind::kNone) {
      report.Add(loop, 0,
                 "is missing, but " + PageEntryTold(seen, page) +
                     " calls it: a player who picks that page gets \"Bad command or file "
                     "name\". Copy another page's zorbN.bat to this name (every page's loop "
                     "is alike), or " +
                     kMakeEntriesAnew);
    }
    if (seen.entryLine[p] > 0 && loopKind[p] == FileKind::kPlain) {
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
    if (seen.entryLine[p] > 0 && seen.kind[p] == FileKind::kNone && !seen.covered[p]) {
      report.Add(seen.path[p], 0,
                 "is missing, but " + PageEntryTold(seen, page) +
                     " leads to it: a player who picks that page is sent back to LORD at "
                     "once. Delete the entry's two lines from 3RDPARTY.DAT.");
    }
    if (seen.holdsModules[p] && seen.entryLine[p] == 0 && seen.reached[p] && !seen.covered[p]) {
      report.Add(seen.path[p], 0,
                 "holds modules, but 3RDPARTY.DAT has no page entry for page " +
                     std::to_string(page) +
                     ": players cannot reach them. Run the maintenance pass (ZORB.EXE MAINT), "
                     "which gives every page that holds modules its entry.");
    }
  }

  // The pass walks the pages from 1 up to the first one missing: each page
  // behind it gets one finding, whatever else it lacks, since the pass
  // neither moves its surplus nor gives it its entry.
  int gap = 0;
  for (int page = 1; page <= kLastPage && gap == 0; ++page) {
    if (seen.kind[static_cast<std::size_t>(page)] == FileKind::kNone) gap = page;
  }
  for (int page = gap + 1; gap > 0 && seen.exists[0] && page <= kLastPage; ++page) {
    const std::size_t p = static_cast<std::size_t>(page);
    if (!seen.exists[p] || seen.covered[p]) continue;
    const std::string entry = seen.entryLine[p] > 0 ? " and its page entry (3RDPARTY.DAT, line " +
                                                          std::to_string(seen.entryLine[p]) + ")"
                                                    : "";
    report.Add(seen.path[p], 0,
               "is never looked at by the maintenance pass: page file " + std::to_string(gap) +
                   " is missing, and the pass stops at the first missing page, so it neither "
                   "moves this page's surplus nor gives it an entry. Move its modules to the "
                   "end of 3RDPARTY.DAT and delete this file" +
                   entry + ": the next pass spreads them over the pages in order.");
  }

  const std::string written = JoinTextLines(LoopBatchLines(homeDir));
  for (int page = 1; page <= kLastPage; ++page) {
    if (loopKind[static_cast<std::size_t>(page)] != FileKind::kPlain) continue;
    const std::string loop = ResolvePath(LoopBatchFileName(lordDir, page));
    const std::string bytes = ReadWholeFile(loop);
    if (bytes == written || !CheckLoopProgram(loop, SplitTextLines(bytes), lordDir, report)) {
      continue;
    }
    report.Add(loop, 0,
               "differs from the loop batch file ZORB writes for its home " + homeDir +
                   " (ZORB was moved, or the file was edited), and the pass never rewrites "
                   "one that exists: the page may run another ZORB or none. To mend it, " +
                   kMakeEntriesAnew);
  }
}

// The journal of a pass cut short. The lists it names wait for the next
// pass, which finishes the move by itself (or merges the lists' changes
// with it); when it cannot, the sysop mends them by hand, and their
// findings say where.
void CheckMoveJournal(const std::string& lordDir, bool listsReadable, ListsSeen& seen,
                      FindingReport& report) {
  const std::string journal = ResolvePath(MoveJournalName(lordDir));
  const FileKind kind = CheckFileKind(
      journal,
      "every maintenance pass ends with failure 5 (File access denied) at it before it "
      "changes a list. Remove it: a pass makes its journal anew when it needs one.",
      report);
  if (kind != FileKind::kPlain) return;
  seen.journalLeft = true;
  if (!listsReadable) {
    report.Add(journal, 0,
               "is left over: a maintenance pass was cut short while it moved modules. Once "
               "the lists above are plain files again, run ZORB.EXE MAINT before you change "
               "any list.");
    return;
  }
  const InterruptedMoveEnd cut = InterruptedMoveOutcome(lordDir);
  if (cut.outcome == InterruptedMove::kFinished || cut.outcome == InterruptedMove::kMerged) {
    MoveJournal named;
    if (DecodeMoveJournal(ReadWholeFile(journal), named)) {
      for (const JournalFile& file : named.files) {
        for (int page = 0; page <= kLastPage; ++page) {
          if (UpperCase(seen.path[static_cast<std::size_t>(page)]) ==
              UpperCase(ResolvePath(lordDir + file.name))) {
            seen.covered[static_cast<std::size_t>(page)] = true;
          }
        }
      }
    }
  }
  std::string changed;
  for (const std::string& name : cut.changed) {
    changed += (changed.empty() ? "" : ", ") + ResolvePath(lordDir + name);
  }
  const char kWait[] =
      " Until then CHECK leaves those lists' modules alone (a module on its way stands in two "
      "lists): do not delete one of them by hand.";
  switch (cut.outcome) {
    case InterruptedMove::kNone:
      break;
    case InterruptedMove::kFinished:
      report.Add(journal, 0,
                 std::string("is left over: a maintenance pass was cut short while it moved "
                             "modules. The next pass finishes those writes first: run "
                             "ZORB.EXE MAINT (or start LORD) before you change any list.") +
                     kWait);
      break;
    case InterruptedMove::kMerged:
      report.Add(journal, 0,
                 "is left over from a pass cut short, and " + changed +
                     " changed since: the next pass merges those changes with the cut move, "
                     "each module listed once. Run ZORB.EXE MAINT now, then look over the "
                     "lists with the module manager (ZORB.EXE CONFIG, T)." +
                     kWait);
      break;
    case InterruptedMove::kUnmerged:
      seen.journalUnmerged = true;
      report.Add(journal, 0,
                 "is left over from a pass cut short, and the changes to " + changed +
                     " do not merge with its move: every pass writes nothing until each "
                     "module is listed only once. List each module once by hand in an editor "
                     "(the module manager deletes nothing while the journal is there), then "
                     "delete zorbmove.jnl.");
      break;
    case InterruptedMove::kDamaged:
      report.Add(journal, 0,
                 "is damaged (not a whole move journal): the next pass removes it and goes "
                 "on. Look over the lists with the module manager (ZORB.EXE CONFIG, T) "
                 "afterwards.");
      break;
  }
}

// The lists' lock as a taker judges it: besides a name that is no plain
// file, a read-only lock file and a link the lock does not follow are
// refused with failure 5 before a list is read. True when the lock stands in
// the next pass's way.
bool CheckPassLock(const std::string& lordDir, FindingReport& report) {
  const std::string lock = ResolvePath(PassLockName(lordDir));
  const std::string what =
      "every maintenance pass, and every change the console makes to the lists, ends with "
      "failure 5 (File access denied) at it before it reads a list. Remove it: the lock file "
      "is made anew by the next pass.";
  const FileKind kind = CheckFileKind(lock, what, report);
  if (kind != FileKind::kPlain) return kind != FileKind::kNone;
  if (IsRefusedLockLink(lock)) {
    report.Add(lock, 0, "is a link, not a plain file: " + what);
    return true;
  }
  const std::string name = UpperCase(NameOf(lock));
  for (const SearchEntry& entry : SearchDirectory(lock)) {
    if (UpperCase(entry.name) != name || !entry.isReadOnly) continue;
    report.Add(lock, 0, "is read-only: " + what);
    return true;
  }
  return false;
}

}  // namespace

NextPassView CheckModuleLists(const std::string& lordDir, const std::string& homeDir,
                              FindingReport& report) {
  ListsSeen seen;
  bool readable = true;
  for (int page = 0; page <= kLastPage; ++page) {
    const std::size_t p = static_cast<std::size_t>(page);
    seen.path[p] =
        ResolvePath(page == 0 ? ThirdPartyFileName(lordDir) : PageFileName(lordDir, page));
    // LORD's own list, missing, by the name LORD gives it.
    if (page == 0 && KindOfFile(seen.path[p]) == FileKind::kNone) {
      seen.path[p] = ResolvePath(lordDir + "3RDPARTY.DAT");
    }
    seen.kind[p] = CheckFileKind(seen.path[p], ListInTheWay(page), report);
    seen.exists[p] = seen.kind[p] == FileKind::kPlain;
    seen.reached[p] = seen.exists[p] && (page == 0 || seen.reached[p - 1]);
    readable = readable && (seen.exists[p] || seen.kind[p] == FileKind::kNone);
  }
  const bool lockInTheWay = CheckPassLock(lordDir, report);
  CheckMoveJournal(lordDir, readable, seen, report);
  for (int page = 0; page <= kLastPage; ++page) {
    if (seen.exists[static_cast<std::size_t>(page)]) CheckList(page, lordDir, seen, report);
  }
  CheckPages(lordDir, homeDir, seen, report);

  bool loopsReadable = true;
  for (int page = 1; page <= kLastPage; ++page) {
    const FileKind kind = KindOfFile(LoopBatchFileName(lordDir, page));
    loopsReadable = loopsReadable && (kind == FileKind::kNone || kind == FileKind::kPlain);
  }
  const FileKind journal = KindOfFile(MoveJournalName(lordDir));
  if (!readable || !loopsReadable || lockInTheWay ||
      (journal != FileKind::kNone && journal != FileKind::kPlain)) {
    return NextPassView::kInTheWay;
  }
  if (seen.journalUnmerged) return NextPassView::kUnmerged;
  if (journal != FileKind::kNone) return NextPassView::kJournal;
  if (!seen.exists[0]) return NextPassView::kNothing;
  return NextPassView::kShown;
}

}  // namespace zorb
