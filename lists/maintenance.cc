#include "lists/maintenance.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "lists/loop_batch_file.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"
#include "platform/upper_case.h"

namespace {

// 0-based index of the first entry line from `from` on, the last one
// excepted, whose upper-case copy holds the mark of page `page`'s entry; -1
// when none does.
int FindPageEntryLine(const std::vector<std::string>& lines, int page, std::size_t from) {
  const std::string mark = PageEntryMark(page);
  for (std::size_t t = from; t + 1 < lines.size(); ++t) {
    if (UpperCase(lines[t]).find(mark) != std::string::npos) return static_cast<int>(t);
  }
  return -1;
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

// Puts the page entry of `page` among the entries at the top, after those of
// lower pages, so that the entries stay first and in page order.
void InsertPageEntry(const std::string& lordDir, ModuleListFile& file, int page) {
  std::size_t at = 0;
  while (at < file.EntryLines.size() && IsOwnLine(file.EntryLines[at]) &&
         PageNamedBy(file.EntryLines[at]) <= page) {
    at += 2;
  }
  at = std::min(at, file.EntryLines.size());
  file.EntryLines.insert(file.EntryLines.begin() + static_cast<std::ptrdiff_t>(at),
                         {PageEntryCommand(lordDir, page), PageTitles(page)});
  ++file.OwnCount;
}

// The noun for a count of modules.
std::string ModulesWord(int count) { return count == 1 ? "module" : "modules"; }

// The list files as they are on disk, each read once, when first needed.
struct DiskLists {
  std::string lordDir;
  std::array<std::optional<JournalFile>, kLastPage + 1> files;  // 0: 3RDPARTY.DAT
};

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

// One list file as the pass is to leave it.
struct PlannedList {
  bool exists = false;
  bool rewritten = false;
  std::vector<std::string> lines;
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
  if (!list) {
    const JournalFile& file = DiskFile(p.disk, page);
    list = PlannedList{file.existed, false, SplitTextLines(file.before)};
  }
  return *list;
}

// The file's comment lines (when asked for) and entry lines 1 to `keep`.
void Rewrite(Planning& p, int page, const ModuleListFile& file, int keep, bool withComments) {
  PlannedList& list = List(p, page);
  list.lines = withComments ? file.CommentLines : std::vector<std::string>();
  const int count = std::max(0, std::min<int>(keep, file.EntryLines.size()));
  list.lines.insert(list.lines.end(), file.EntryLines.begin(), file.EntryLines.begin() + count);
  list.exists = list.rewritten = true;
}

void Append(Planning& p, int page, const std::vector<std::string>& lines) {
  PlannedList& list = List(p, page);
  list.lines.insert(list.lines.end(), lines.begin(), lines.end());
  list.exists = list.rewritten = true;
}

void Say(Planning& p, const std::string& text) { p.plan.messages.push_back(text); }

void NeedLoopBatch(Planning& p, int page) {
  if (!FileExists(LoopBatchFileName(p.disk.lordDir, page))) p.plan.loopBatchPages.insert(page);
}

// The most entry lines 3RDPARTY.DAT may keep now, with `own` own lines in
// it, so that the page entries still to come fit LORD's menu as well.
int ThirdPartyLimit(const Planning& p, int own) {
  return kMenuLines - 2 * std::max(0, p.finalEntries - own);
}

// For 3RDPARTY.DAT over its room: inserts the page entry of a new page when
// the surplus calls for one. True when an entry was inserted.
bool InsertPageEntryIfNeeded(Planning& p, ModuleListFile& file, int room) {
  // With page 9 in use there is no further page to open.
  if (ListExists(p, kLastPage)) return false;
  const int count = static_cast<int>(file.EntryLines.size());
  int surplus = count - 2 * file.OwnCount - room;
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
  InsertPageEntry(p.disk.lordDir, file, page);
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
  ModuleListFile file = ParseModuleList(dat.lines);
  if (HasPageEntry(file, page)) return;
  Say(p, "`2Adding the entry of page `%" + std::to_string(page) + "`2 to `%" + ListName(p.disk, 0) +
             "`2...");
  InsertPageEntry(p.disk.lordDir, file, page);
  Rewrite(p, 0, file, static_cast<int>(file.EntryLines.size()), true);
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
    ModuleListFile file = ParseModuleList(List(p, page).lines);
    const bool isThirdParty = page == 0;
    if (isThirdParty && file.OwnCount > 0 && RepairPageEntryOrder(file)) {
      Rewrite(p, page, file, static_cast<int>(file.EntryLines.size()), true);
    }
    const bool holdsModules = std::any_of(file.EntryLines.begin(), file.EntryLines.end(),
                                          [](const std::string& line) { return !IsOwnLine(line); });
    if (page > 0 && holdsModules) EnsurePageEntry(p, page);

    // Over its room when it holds more modules than its room, or more entry
    // lines than its menu shows (page entries included).
    const int room = kMenuLines - 2 * openSlots;
    const int limit = isThirdParty ? ThirdPartyLimit(p, file.OwnCount) : kMenuLines;
    int count = static_cast<int>(file.EntryLines.size());
    if (count - 2 * file.OwnCount <= room && count <= limit) continue;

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
    count = static_cast<int>(file.EntryLines.size());
    NeedLoopBatch(p, next);
    const int keep = std::min(isThirdParty ? ThirdPartyLimit(p, file.OwnCount) : kMenuLines,
                              room + 2 * file.OwnCount);
    if (page > 0 && keep < count) EnsurePageEntry(p, next);
    Rewrite(p, page, file, keep, isThirdParty);
    if (keep < count) {
      Append(p, next,
             std::vector<std::string>(file.EntryLines.begin() + keep, file.EntryLines.end()));
    }
  }
  return p.plan;
}

// The own lines of 3RDPARTY.DAT as the plan leaves it.
int FinalEntries(PassPlan& plan) {
  if (!plan.lists[0] || !plan.lists[0]->exists) return 0;
  return ParseModuleList(plan.lists[0]->lines).OwnCount;
}

// 3RDPARTY.DAT as it stands, with the page entries the pass adds already in
// it: written before any page, so that no page holds modules that no entry
// leads to while the pass is under way.
std::string EntriesFirst(const std::string& lordDir, const std::string& before,
                         const std::vector<std::string>& after) {
  ModuleListFile now = ParseModuleList(SplitTextLines(before));
  if (now.OwnCount > 0) RepairPageEntryOrder(now);
  const ModuleListFile planned = ParseModuleList(after);
  for (int page = 1; page <= kLastPage; ++page) {
    if (HasPageEntry(planned, page) && !HasPageEntry(now, page)) {
      InsertPageEntry(lordDir, now, page);
    }
  }
  std::vector<std::string> lines = now.CommentLines;
  lines.insert(lines.end(), now.EntryLines.begin(), now.EntryLines.end());
  return JoinTextLines(lines);
}

// Writes what the plan changes: the new loop batch files first, then the
// list files. When that takes more than one write, the journal holds them all
// before the first is made. The pages are written from the last one up, and
// 3RDPARTY.DAT last: lines only ever move down, so at any moment between two
// writes a moving line is still in its old file or already in its new one.
void CarryOut(DiskLists& disk, const PassPlan& plan) {
  for (int page : plan.loopBatchPages) WriteLoopBatchFile(disk.lordDir, page);
  MoveJournal journal;
  for (int page = kLastPage; page >= 0; --page) {
    const std::optional<PlannedList>& list = plan.lists[static_cast<std::size_t>(page)];
    if (!list || !list->rewritten) continue;
    const JournalFile& file = DiskFile(disk, page);
    std::string bytes = JoinTextLines(list->lines);
    // A file rewritten with the bytes it holds is left alone.
    if (file.existed && bytes == file.before) continue;
    if (page == 0 && !journal.writes.empty()) {
      const std::string first = EntriesFirst(disk.lordDir, file.before, list->lines);
      if (first != file.before && first != bytes) {
        journal.writes.insert(journal.writes.begin(), {file.name, first});
      }
    }
    journal.files.push_back(file);
    journal.writes.push_back({file.name, std::move(bytes)});
  }
  const bool journalled = journal.writes.size() > 1;
  if (journalled) WriteMoveJournal(disk.lordDir, journal);
  for (const JournalWrite& write : journal.writes) {
    ReplaceWholeFile(disk.lordDir + write.name, write.bytes);
  }
  if (journalled) RemoveMoveJournal(disk.lordDir);
}

}  // namespace

bool RepairPageEntryOrder(ModuleListFile& file) {
  std::vector<std::string>& lines = file.EntryLines;
  const int count = static_cast<int>(lines.size());
  bool outOfPlace = false;
  for (int i = 1; i <= file.OwnCount && 2 * i - 1 <= count; ++i) {
    if (!IsOwnLine(lines[2 * i - 2])) outOfPlace = true;
  }
  if (!outOfPlace) return false;
  // Position i is given the i-th page entry in page order, searched from
  // the position itself on: an entry already brought up is never taken out
  // of the top again, so the entries end first, in page order, and none is
  // left below the modules for a fix to carry down into a page.
  std::vector<int> pages;
  for (int t = 0; t + 1 < count; ++t) {
    if (const int page = PageNamedBy(lines[t]); page > 0) pages.push_back(page);
  }
  std::sort(pages.begin(), pages.end());
  for (int i = 1; i <= file.OwnCount && 2 * i - 1 <= count && i <= static_cast<int>(pages.size());
       ++i) {
    const int page = pages[i - 1];
    if (PageNamedBy(lines[2 * i - 2]) == page) continue;
    const int t = FindPageEntryLine(lines, page, 2 * i - 2);
    if (t < 0) continue;
    // Two exchanges in turn, so that even overlapping pairs only trade places.
    std::swap(lines[2 * i - 2], lines[t]);
    if (2 * i <= count) std::swap(lines[2 * i - 1], lines[t + 1]);
  }
  return true;
}

void MaintainModuleLists(const std::string& lordDir, int openSlots, const ColorSink& sink) {
  switch (FinishCutMove(lordDir)) {
    case CutMove::kNone:
      break;
    case CutMove::kFinished:
      WriteColorLine(sink, "`2Finished the move a cut-short pass left in `%" +
                               MoveJournalName(lordDir) + "`2.");
      break;
    case CutMove::kChanged:
      WriteColorLine(sink, "`2The lists changed after a pass was cut short: `%" +
                               MoveJournalName(lordDir) +
                               "`2 removed, the lists left as they are.");
      break;
    case CutMove::kDamaged:
      WriteColorLine(sink, "`2Removed the damaged `%" + MoveJournalName(lordDir) + "`2.");
      break;
  }

  // The page entries a pass adds on its way down the pages take places in
  // LORD's menu too. The plan is made again, 3RDPARTY.DAT keeping room for
  // them, until the entries it ends with are those it kept room for.
  DiskLists disk{lordDir, {}};
  int entries = DiskFile(disk, 0).existed
                    ? ParseModuleList(SplitTextLines(DiskFile(disk, 0).before)).OwnCount
                    : 0;
  PassPlan plan = MakePlan(disk, openSlots, entries);
  for (int round = 0; round <= kLastPage + 1 && FinalEntries(plan) > entries; ++round) {
    entries = FinalEntries(plan);
    plan = MakePlan(disk, openSlots, entries);
  }
  for (const std::string& message : plan.messages) WriteColorLine(sink, message);
  CarryOut(disk, plan);
}
