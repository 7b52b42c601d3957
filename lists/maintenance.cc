#include "lists/maintenance.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "dos/upper_case.h"
#include "lists/loop_batch_file.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

// One line of a list file as the pass holds it: a view of the bytes read
// (DiskLists keeps them for the whole pass) or of a line the pass made, with
// what the rules ask of it worked out once, on its first kListLineLimit
// characters. `text` is the line as it stands in its file.
struct Line {
  std::string_view text;
  bool own = false;      // IsOwnLine
  bool comment = false;  // IsCommentLine
  bool operator==(const Line&) const = default;
};
using Lines = std::vector<Line>;

Line MakeLine(std::string_view text) {
  const std::string_view cut = text.substr(0, kListLineLimit);
  return {text, IsOwnLine(cut), IsCommentLine(cut)};
}

// A list file sorted as ParseModuleList sorts one, every line cut, on views.
using ListView = SortedList<Line>;

ListView Parse(const Lines& lines) {
  return SortListLines(
      lines,
      [](Line line) {
        line.text = line.text.substr(0, kListLineLimit);
        return line;
      },
      [](const Line& line) { return line.own; }, [](const Line& line) { return line.comment; });
}

// The order repair works on ModuleListFile's lines and on the pass's alike.
std::string_view TextOf(const std::string& line) { return line; }
std::string_view TextOf(const Line& line) { return line.text; }
bool OwnOf(const std::string& line) { return IsOwnLine(line); }
bool OwnOf(const Line& line) { return line.own; }

// The page a line names (PageNamedBy); a line that is no own line names
// none, since every mark holds "ZORB".
template <typename L>
int PageOf(const L& line) {
  return OwnOf(line) ? PageNamedBy(TextOf(line)) : 0;
}

// 0-based index of the first entry line from `from` on, the last one
// excepted, whose upper-case copy holds the mark of page `page`'s entry; -1
// when none does.
template <typename L>
int FindPageEntryLine(const std::vector<L>& lines, int page, std::size_t from) {
  const std::string mark = PageEntryMark(page);
  for (std::size_t t = from; t + 1 < lines.size(); ++t) {
    if (OwnOf(lines[t]) && HoldsUpperCase(TextOf(lines[t]), mark)) return static_cast<int>(t);
  }
  return -1;
}

// True when some entry line already names page `page`'s loop batch file.
bool HasPageEntry(const ListView& file, int page) {
  const std::string mark = PageEntryMark(page);
  for (const Line& line : file.entryLines) {
    if (line.own && HoldsUpperCase(line.text, mark)) return true;
  }
  return false;
}

// The pages named by the entry lines a repair searches (all but the last),
// in page order; a page named twice is there twice.
template <typename L>
std::vector<int> SearchedPages(const std::vector<L>& lines) {
  std::vector<int> pages;
  for (std::size_t t = 0; t + 1 < lines.size(); ++t) {
    if (const int page = PageOf(lines[t]); page > 0) pages.push_back(page);
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// True when pair positions 1 to the number of page entries (as far as the
// lines reach) each begin with a page entry. Only page entries count: an own
// line that opens no page (a module C:\IGM\ZORBAK.EXE, a comment naming
// ZORB) has no place at the top to be kept in.
template <typename L>
bool PageEntriesOnTop(const std::vector<L>& lines) {
  const std::size_t entries = SearchedPages(lines).size();
  for (std::size_t i = 0; i < entries && 2 * i < lines.size(); ++i) {
    if (PageOf(lines[2 * i]) == 0) return false;
  }
  return true;
}

// One round of the order repair: position i is given the i-th page entry in
// page order, searched from the position itself on. An entry already brought
// up is never taken out of the top again, so the entries end first, in page
// order, and none is left below the modules for a fix to carry down into a
// page.
template <typename L>
void ExchangeRound(std::vector<L>& lines) {
  const std::vector<int> pages = SearchedPages(lines);
  const std::size_t count = lines.size();
  for (std::size_t i = 0; i < pages.size() && 2 * i < count; ++i) {
    const int page = pages[i];
    if (PageOf(lines[2 * i]) == page) continue;
    const int t = FindPageEntryLine(lines, page, 2 * i);
    if (t < 0) continue;
    // Two exchanges in turn, so that even overlapping pairs only trade places.
    std::swap(lines[2 * i], lines[static_cast<std::size_t>(t)]);
    if (2 * i + 1 < count) std::swap(lines[2 * i + 1], lines[static_cast<std::size_t>(t) + 1]);
  }
}

// RepairPageEntryOrder on either kind of list. A file is out of place when
// pair positions 1 to ownCount (as far as the entry lines reach) do not each
// begin with an own line, or positions 1 to the number of page entries (the
// entry lines, all but the last, that hold a "ZORB" + N + ".BAT") do not each
// begin with a page entry. Then each position i in turn that does not begin
// with the i-th page entry in page order takes it: the first entry line but
// the last, from the position on, that holds that entry's "ZORB" + N + ".BAT"
// and the line after it change places with the pair. Such rounds go on until
// the page entries are on top or a round changes nothing, so that a repaired
// file needs no second repair.
template <typename File>
bool RepairOrder(File& file) {
  auto& lines = file.entryLines;
  // Out of place when a page entry is missing from the top, and also, as
  // ever, when one of the first ownCount positions holds no own line (the
  // file is then rewritten with its comment lines first).
  bool outOfPlace = !PageEntriesOnTop(lines);
  for (std::size_t i = 0;
       i < static_cast<std::size_t>(std::max(file.ownCount, 0)) && 2 * i < lines.size(); ++i) {
    if (!OwnOf(lines[2 * i])) outOfPlace = true;
  }
  if (!outOfPlace) return false;
  // A round can leave a position out of place (an exchange carried another
  // entry to the last line, where no search looks); rounds go on until the
  // entries are on top or a round changes nothing, so that the next pass
  // finds nothing left to do; the bound only keeps a freak file from holding
  // the pass.
  for (std::size_t round = 0; round <= lines.size(); ++round) {
    const auto before = lines;
    ExchangeRound(lines);
    if (lines == before || PageEntriesOnTop(lines)) break;
  }
  return true;
}

// The list files as they are on disk, each read and split once, when first
// needed, and the lines the pass makes; every Line of the pass views these.
struct DiskLists {
  std::string lordDir;
  std::array<std::optional<JournalFile>, kLastPage + 1> files;  // 0: 3RDPARTY.DAT
  std::array<std::optional<Lines>, kLastPage + 1> lines;
  std::deque<std::string> made;
};

// A line the pass makes, kept for as long as the pass runs.
Line Made(DiskLists& disk, std::string text) {
  disk.made.push_back(std::move(text));
  return MakeLine(disk.made.back());
}

// Puts the page entry of `page` among the entries at the top, after those of
// lower pages, so that the entries stay first and in page order.
void InsertPageEntry(DiskLists& disk, ListView& file, int page) {
  // Only page entries count here: a module whose line holds the marker word
  // (C:\IGM\ZORBAK.EXE) is no entry, and the entry goes above it, where the
  // order repair wants it.
  std::size_t at = 0;
  while (at < file.entryLines.size() && PageOf(file.entryLines[at]) > 0 &&
         PageOf(file.entryLines[at]) <= page) {
    at += 2;
  }
  at = std::min(at, file.entryLines.size());
  file.entryLines.insert(
      file.entryLines.begin() + static_cast<std::ptrdiff_t>(at),
      {Made(disk, PageEntryCommand(disk.lordDir, page)), MakeLine(PageTitle(page))});
  ++file.ownCount;
}

// The noun for a count of modules.
std::string ModulesWord(int count) { return count == 1 ? "module" : "modules"; }

// The path of list file `page` (0: 3RDPARTY.DAT).
std::string ListName(const DiskLists& disk, int page) {
  return page == 0 ? ThirdPartyFileName(disk.lordDir) : PageFileName(disk.lordDir, page);
}

const JournalFile& DiskFile(DiskLists& disk, int page) {
  std::optional<JournalFile>& file = disk.files[static_cast<std::size_t>(page)];
  if (!file) {
    const std::string path = ListName(disk, page);
    file = JournalFile{path.substr(disk.lordDir.size()), FileExists(path), ""};
    if (file->existed) file->before = ReadWholeFile(path);
  }
  return *file;
}

// The lines of list file `page` as it is on disk.
const Lines& DiskLines(DiskLists& disk, int page) {
  std::optional<Lines>& lines = disk.lines[static_cast<std::size_t>(page)];
  if (!lines) {
    const std::vector<std::string_view> texts = SplitTextLineViews(DiskFile(disk, page).before);
    lines.emplace();
    lines->reserve(texts.size());
    for (std::string_view text : texts) lines->push_back(MakeLine(text));
  }
  return *lines;
}

// The bytes of a text file holding the lines.
std::string Join(const Lines& lines) {
  std::vector<std::string_view> texts;
  texts.reserve(lines.size());
  for (const Line& line : lines) texts.push_back(line.text);
  return JoinTextLineViews(texts);
}

// One list file as the pass is to leave it.
struct PlannedList {
  bool exists = false;
  bool rewritten = false;
  Lines lines;
};

// Everything one pass is to do, worked out before anything is written.
struct PassPlan {
  std::array<std::optional<PlannedList>, kLastPage + 1> lists;
  std::set<int> loopBatchPages;  // pages whose loop batch file is to be made
  std::vector<std::string> messages;
};

// One plan in the making.
struct Planning {
  DiskLists& disk;
  int finalEntries;  // own lines 3RDPARTY.DAT will hold when the pass is done
  PassPlan plan;
};

// True when the list file is there as the plan stands.
bool ListExists(Planning& p, int page) {
  const std::optional<PlannedList>& list = p.plan.lists[static_cast<std::size_t>(page)];
  return list ? list->exists : DiskFile(p.disk, page).existed;
}

PlannedList& List(Planning& p, int page) {
  std::optional<PlannedList>& list = p.plan.lists[static_cast<std::size_t>(page)];
  if (!list) list = PlannedList{DiskFile(p.disk, page).existed, false, DiskLines(p.disk, page)};
  return *list;
}

// The file's comment lines (when asked for) and entry lines 1 to `keep`.
void Rewrite(Planning& p, int page, const ListView& file, int keep, bool withComments) {
  PlannedList& list = List(p, page);
  list.lines = withComments ? file.commentLines : Lines();
  const int count = std::max(0, std::min<int>(keep, file.entryLines.size()));
  list.lines.insert(list.lines.end(), file.entryLines.begin(), file.entryLines.begin() + count);
  list.exists = list.rewritten = true;
}

// Entry lines `from` on of `file`, added at the end of list file `page`.
void Append(Planning& p, int page, const ListView& file, int from) {
  PlannedList& list = List(p, page);
  list.lines.insert(list.lines.end(), file.entryLines.begin() + from, file.entryLines.end());
  list.exists = list.rewritten = true;
}

void Say(Planning& p, const std::string& text) { p.plan.messages.push_back(text); }

void NeedLoopBatch(Planning& p, int page) {
  const std::string name = LoopBatchFileName(p.disk.lordDir, page);
  if (!FileExists(name)) {
    p.plan.loopBatchPages.insert(page);
    return;
  }
  // An existing loop batch file is kept as it is; it is read all the same, so
  // that a name that is no file (a FIFO, a socket, a device) ends the pass
  // with a failure before anything is written, as such a list file does,
  // rather than leave a page entry that runs nothing.
  ReadWholeFile(name);
}

// The most entry lines 3RDPARTY.DAT may keep now, with `own` own lines in
// it, so that the page entries still to come fit LORD's menu as well.
int ThirdPartyLimit(const Planning& p, int own) {
  return kMenuLines - 2 * std::max(0, p.finalEntries - own);
}

// The keep count of a fix counts every own line of the file as making room
// for a module; an own line beyond it (a module whose line holds the marker
// word, an entry line left single at the end) leaves with the surplus and
// makes none. Fewer lines stay then: as many as the next pass leaves alone,
// so that a second pass right after this one moves nothing.
int KeepWithinRoom(const Planning& p, const ListView& file, int keep, int room, bool isThirdParty) {
  const Lines& lines = file.entryLines;
  for (; keep > 0; keep -= 2) {
    const int kept = std::min<int>(keep, lines.size());
    const int leaving = static_cast<int>(std::count_if(lines.begin() + kept, lines.end(),
                                                       [](const Line& line) { return line.own; }));
    const int own = file.ownCount - leaving;
    const int limit = isThirdParty ? ThirdPartyLimit(p, own) : kMenuLines;
    if (kept - 2 * own <= room && kept <= limit) break;
  }
  return std::max(keep, 0);
}

// For 3RDPARTY.DAT over its room: inserts the page entry of a new page when
// the surplus calls for one. True when an entry was inserted.
bool InsertPageEntryIfNeeded(Planning& p, ListView& file, int room) {
  // With page 9 in use there is no further page to open.
  if (ListExists(p, kLastPage)) return false;
  const int count = static_cast<int>(file.entryLines.size());
  int surplus = count - 2 * file.ownCount - room;
  int highest = 0;
  for (int s = kLastPage - 1; s >= 1; --s) {
    if (ListExists(p, s)) {
      highest = s;
      break;
    }
  }
  if (highest > 0) {
    // The page's lines counted two at a time, a last single line as two,
    // an empty file as two.
    const int lines = static_cast<int>(List(p, highest).lines.size());
    surplus += 2 * std::max(1, (lines + 1) / 2);
  } else {
    surplus = kMenuLines + 1;
  }
  const int page = highest + 1;
  // A page whose entry already stands in the file gets no second one.
  if (surplus <= kMenuLines || HasPageEntry(file, page)) return false;
  InsertPageEntry(p.disk, file, page);
  return true;
}

// A page that holds modules, or is about to receive some, gets its entry in
// 3RDPARTY.DAT when it has none: the decision made when 3RDPARTY.DAT is
// fixed looks only at the highest page file, so a surplus running on past
// page 1 can open a page it gave no entry, and a page may have lost its
// entry to an uninstall.
void EnsurePageEntry(Planning& p, int page) {
  PlannedList& dat = List(p, 0);
  if (!dat.exists) return;
  ListView file = Parse(dat.lines);
  if (HasPageEntry(file, page)) return;
  Say(p, "`2Adding the entry of page `%" + std::to_string(page) + "`2 to `%" + ListName(p.disk, 0) +
             "`2...");
  InsertPageEntry(p.disk, file, page);
  Rewrite(p, 0, file, static_cast<int>(file.entryLines.size()), true);
  NeedLoopBatch(p, page);
}

// The file loop over the lists as the plan has them.
PassPlan MakePlan(DiskLists& disk, int openSlots, int finalEntries) {
  Planning p{disk, finalEntries, {}};
  for (int page = 0; page <= kLastPage; ++page) {
    if (page > 0) openSlots = 0;
    const std::string name = ListName(disk, page);
    if (!ListExists(p, page)) break;
    Say(p, "`2Checking `%" + name + "`2...");
    ListView file = Parse(List(p, page).lines);
    const bool isThirdParty = page == 0;
    if (isThirdParty && file.ownCount > 0 && RepairOrder(file)) {
      Rewrite(p, page, file, static_cast<int>(file.entryLines.size()), true);
    }
    const bool holdsModules = std::any_of(file.entryLines.begin(), file.entryLines.end(),
                                          [](const Line& line) { return !line.own; });
    if (page > 0 && holdsModules) EnsurePageEntry(p, page);

    // Over its room when it holds more modules than its room, or more entry
    // lines than its menu shows (page entries included).
    const int room = kMenuLines - 2 * openSlots;
    const int limit = isThirdParty ? ThirdPartyLimit(p, file.ownCount) : kMenuLines;
    int count = static_cast<int>(file.entryLines.size());
    if (count - 2 * file.ownCount <= room && count <= limit) continue;

    const int next = page + 1;
    if (next > kLastPage) {
      // No page follows page 9: its lines stay where they are.
      const int beyond = (count - kMenuLines + 1) / 2;
      Say(p, "`2Page 9 holds `%" + std::to_string(beyond) + "`2 " + ModulesWord(beyond) +
                 " beyond its nine.");
      continue;
    }

    Say(p, "`2Fixing `%" + name + "`2...");
    if (isThirdParty) InsertPageEntryIfNeeded(p, file, room);
    count = static_cast<int>(file.entryLines.size());
    NeedLoopBatch(p, next);
    const int keep =
        KeepWithinRoom(p, file,
                       std::min(isThirdParty ? ThirdPartyLimit(p, file.ownCount) : kMenuLines,
                                room + 2 * file.ownCount),
                       room, isThirdParty);
    if (page > 0 && keep < count) EnsurePageEntry(p, next);
    Rewrite(p, page, file, keep, isThirdParty);
    if (keep < count) Append(p, next, file, keep);
  }
  return std::move(p.plan);
}

// The own lines of 3RDPARTY.DAT as the plan leaves it.
int FinalEntries(PassPlan& plan) {
  if (!plan.lists[0] || !plan.lists[0]->exists) return 0;
  const Lines& lines = plan.lists[0]->lines;
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const Line& line) { return line.own; }));
}

// The whole pass worked out, written nowhere. The page entries a pass adds
// on its way down the pages take places in LORD's menu too. The plan is made
// again, 3RDPARTY.DAT keeping room for them, until the entries it ends with
// are those it kept room for.
PassPlan PlanPass(DiskLists& disk, int openSlots) {
  int entries = DiskFile(disk, 0).existed ? Parse(DiskLines(disk, 0)).ownCount : 0;
  PassPlan plan = MakePlan(disk, openSlots, entries);
  for (int round = 0; round <= kLastPage + 1 && FinalEntries(plan) > entries; ++round) {
    entries = FinalEntries(plan);
    plan = MakePlan(disk, openSlots, entries);
  }
  return plan;
}

// 3RDPARTY.DAT as it stands, with the page entries the pass adds already in
// it: written before any page, so that no page holds modules that no entry
// leads to while the pass is under way.
std::string EntriesFirst(DiskLists& disk, const Lines& after) {
  ListView now = Parse(DiskLines(disk, 0));
  if (now.ownCount > 0) RepairOrder(now);
  const ListView planned = Parse(after);
  for (int page = 1; page <= kLastPage; ++page) {
    if (HasPageEntry(planned, page) && !HasPageEntry(now, page)) InsertPageEntry(disk, now, page);
  }
  Lines lines = now.commentLines;
  lines.insert(lines.end(), now.entryLines.begin(), now.entryLines.end());
  return Join(lines);
}

// Writes what the plan changes: the new loop batch files first, then the
// list files. Before either, every file to be written must be writable, so
// that a read-only page is found before any other file changed. When the
// lists take more than one write, the journal holds them all before the
// first is made. The pages are written from the last one up, and
// 3RDPARTY.DAT last: lines only ever move down, so at any moment between two
// writes a moving line is still in its old file or already in its new one.
void CarryOut(DiskLists& disk, PassPlan& plan) {
  // Only 3RDPARTY.DAT's lines are looked at again (EntriesFirst); each
  // page's bytes go into the journal as they are turned into its write.
  for (int page = 1; page <= kLastPage; ++page) disk.lines[static_cast<std::size_t>(page)].reset();
  MoveJournal journal;
  for (int page = kLastPage; page >= 0; --page) {
    std::optional<PlannedList>& list = plan.lists[static_cast<std::size_t>(page)];
    if (!list || !list->rewritten) continue;
    JournalFile& file = disk.files[static_cast<std::size_t>(page)].value();
    std::string bytes = Join(list->lines);
    // A file rewritten with the bytes it holds is left alone.
    if (file.existed && bytes == file.before) continue;
    if (page == 0 && !journal.writes.empty()) {
      const std::string first = EntriesFirst(disk, list->lines);
      if (first != file.before && first != bytes) {
        journal.writes.insert(journal.writes.begin(), {file.name, first});
      }
    }
    // No line the pass still holds views this page's old bytes: lines only
    // move down, and the pages below it are done.
    list.reset();
    journal.writes.push_back({file.name, std::move(bytes)});
    journal.files.push_back(std::move(file));
  }
  const bool journalled = journal.writes.size() > 1;
  for (const JournalFile& file : journal.files) CheckReplaceable(disk.lordDir + file.name);
  for (int page : plan.loopBatchPages) CheckReplaceable(LoopBatchFileName(disk.lordDir, page));
  if (journalled) CheckReplaceable(MoveJournalName(disk.lordDir));
  for (int page : plan.loopBatchPages) WriteLoopBatchFile(disk.lordDir, page);
  if (journalled) WriteMoveJournal(disk.lordDir, journal);
  for (const JournalWrite& write : journal.writes) {
    ReplaceWholeFile(disk.lordDir + write.name, write.bytes);
  }
  if (journalled) RemoveMoveJournal(disk.lordDir);
}

// The list files changed since the cut, by their paths, for the sysop.
std::string ChangedListNames(const std::string& lordDir, const InterruptedMoveEnd& cut) {
  std::string changed;
  for (const std::string& name : cut.changed) {
    changed += (changed.empty() ? "`%" : "`2, `%") + lordDir + name;
  }
  return changed;
}

}  // namespace

bool RepairPageEntryOrder(ModuleListFile& file) { return RepairOrder(file); }

void TellUnmergedInterruptedMove(const std::string& lordDir, const InterruptedMoveEnd& cut,
                                 const ColorSink& sink) {
  WriteColorLine(sink, "`2The changes to " + ChangedListNames(lordDir, cut) +
                           "`2 do not merge with the move a cut-short pass left in `%" +
                           MoveJournalName(lordDir) + "`2: nothing written.");
  WriteColorLine(sink, "`2List each module only once by hand, then delete `%" +
                           MoveJournalName(lordDir) + "`2.");
}

// The pass is one file loop: 3RDPARTY.DAT, then page files 1, 2, ... up to
// the first one missing (or page 9). Puts page entries back at the top of 3RDPARTY.DAT,
// keeps what fits each file and moves the rest to the end of the next page,
// adding a page entry and a loop batch file where a new page is needed.
// Every page that holds modules gets its entry, and the entries take their
// places in LORD's menu: 3RDPARTY.DAT ends with at most nine entries, its
// page entries first in page order, and no more modules than its open places
// leave room for. The whole pass is worked out in memory first (its
// "Checking"/"Fixing" lines go to `sink`), then written; more than one write
// goes through the move journal (move_journal.h), and a journal left by a
// pass cut short is finished before anything else (merged with the lists'
// changes since, when they were changed; when they do not merge, the pass
// writes nothing and tells the sysop what to do). Modules are never
// compared: a module listed twice stays listed twice. A surplus on page 9
// stays there and is told in one line. Raises RunFailure when a file cannot
// be read or written.
void MaintainModuleLists(const std::string& lordDir, int openSlots, const ColorSink& sink,
                         int lockWaitMs) {
  PassLock held;
  if (!TakePassLock(lordDir, held, lockWaitMs, sink)) {
    TellPassLockHeld(lordDir, "this pass leaves the lists to it.", sink);
    return;
  }
  const InterruptedMoveEnd cut = FinishInterruptedMove(lordDir);
  switch (cut.outcome) {
    case InterruptedMove::kNone:
      break;
    case InterruptedMove::kFinished:
      WriteColorLine(sink, "`2Finished the move a cut-short pass left in `%" +
                               MoveJournalName(lordDir) + "`2.");
      break;
    case InterruptedMove::kMerged:
      WriteColorLine(sink, "`2Merged the changes to " + ChangedListNames(lordDir, cut) +
                               "`2 with the move a cut-short pass left in `%" +
                               MoveJournalName(lordDir) + "`2.");
      break;
    case InterruptedMove::kUnmerged:
      // Nothing is written: a pass over these lists would list the moving
      // modules twice.
      TellUnmergedInterruptedMove(lordDir, cut, sink);
      return;
    case InterruptedMove::kDamaged:
      WriteColorLine(sink, "`2Removed the damaged `%" + MoveJournalName(lordDir) + "`2.");
      break;
  }

  DiskLists disk{lordDir, {}, {}, {}};
  PassPlan plan = PlanPass(disk, openSlots);
  for (const std::string& message : plan.messages) WriteColorLine(sink, message);
  CarryOut(disk, plan);
}

PassPreview PreviewModuleLists(const std::string& lordDir, int openSlots) {
  DiskLists disk{lordDir, {}, {}, {}};
  PassPlan plan = PlanPass(disk, openSlots);
  PassPreview preview;
  for (int page = 0; page <= kLastPage; ++page) {
    const std::optional<PlannedList>& list = plan.lists[static_cast<std::size_t>(page)];
    if (!list || !list->rewritten) continue;
    const JournalFile& file = *disk.files[static_cast<std::size_t>(page)];
    std::string bytes = Join(list->lines);
    if (file.existed && bytes == file.before) continue;
    preview.writes.push_back({page, std::move(bytes)});
  }
  preview.loopBatchPages.assign(plan.loopBatchPages.begin(), plan.loopBatchPages.end());
  return preview;
}

}  // namespace zorb
