/*
 * Puts the maintenance pass's plan into sentences for the report. When the view lets the pass be
 * worked out, the bytes planned for each list are set beside the bytes it holds now, both are
 * paired into modules, and a count per module and list shows gains and losses. Gains matched with
 * losses become moves; what stays unmatched is told as taken out or put in. Added page entries,
 * loop batch files and plain rewrites follow. Matching uses the counts up, so the new lists have
 * to be walked before the old ones.
 */
#include "check/next_pass.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "check/plain_text.h"
#include "lists/lord_files.h"
#include "lists/maintenance.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

// A module as the lists hold it: its command line and its display line.
using ModuleKey = std::pair<std::string, std::string>;

// Page 0 stands for 3RDPARTY.DAT, here and in the maps below that are keyed by page.
std::string ListPath(const std::string& lordDir, int page) {
  return ResolvePath(page == 0 ? ThirdPartyFileName(lordDir) : PageFileName(lordDir, page));
}

// "3RDPARTY.DAT's path", or "page N (its path)".
std::string ListTold(const std::string& lordDir, int page) {
  const std::string path = ListPath(lordDir, page);
  return page == 0 ? path : "page " + std::to_string(page) + " (" + path + ")";
}

// The pairs of a list's bytes, as the pass and the page pair them.
std::vector<ModuleEntry> PairsOf(const std::string& bytes) {
  return PairEntryLines(ParseModuleList(SplitTextLines(bytes)).entryLines);
}

// A pair that stands for a page rather than a module. These are kept out of the module counts and
// told on their own, or an added page entry would read as a module put in. In a page file no pair
// is one, whatever its command line.
bool IsPageEntry(int page, const ModuleEntry& pair) {
  return page == 0 && IsOwnLine(pair.commandLine) && PageNamedBy(pair.commandLine) > 0;
}

// Both maps get the same page keys, so a list met in one can be looked up in the other. A list the
// pass leaves alone is in neither.
struct Lists {
  std::map<int, std::string> before, after;  // the lists the pass writes
};

// How often each module stands in each written list, before and after.
std::map<ModuleKey, std::map<int, int>> ModuleCounts(const Lists& lists) {
  std::map<ModuleKey, std::map<int, int>> change;  // after less before, per list
  for (const auto& [page, bytes] : lists.before) {
    for (const ModuleEntry& pair : PairsOf(bytes)) {
      // A module that stays in a list ends at 0 there. One that goes from 3RDPARTY.DAT to page 1
      // ends at -1 under 0 and +1 under 1. Copies count one by one, so a module listed twice and
      // then once ends at -1.
      if (!IsPageEntry(page, pair)) --change[{pair.commandLine, pair.displayLine}][page];
    }
  }
  for (const auto& [page, bytes] : lists.after) {
    for (const ModuleEntry& pair : PairsOf(bytes)) {
      if (!IsPageEntry(page, pair)) ++change[{pair.commandLine, pair.displayLine}][page];
    }
  }
  return change;
}

std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string ModulesText(const std::vector<std::string>& names) {
  return std::to_string(names.size()) + (names.size() == 1 ? " module" : " modules");
}

}  // namespace

void TellNextPass(const std::string& lordDir, int openSlots, NextPassView view,
                  FindingReport& report) {
  // Every view but kShown returns from here, so the plan below is worked out only when the lists
  // allow it.
  switch (view) {
    case NextPassView::kNothing:
      return;  // the finding on 3RDPARTY.DAT says it
    case NextPassView::kInTheWay:
      report.Tell(
          "What the next maintenance pass does is not worked out: it ends at the first of "
          "the names above that is no plain file.");
      return;
    case NextPassView::kJournal:
      report.Tell("The next maintenance pass first finishes the move left in " +
                  ResolvePath(MoveJournalName(lordDir)) +
                  ": run CHECK again after it to see what the pass does then.");
      return;
    case NextPassView::kUnmerged:
      report.Tell(
          "The next maintenance pass writes nothing while the lists do not merge with "
          "the move left in " +
          ResolvePath(MoveJournalName(lordDir)) +
          ": run CHECK again once each module is listed only once and the journal is "
          "deleted.");
      return;
    case NextPassView::kShown:
      break;
  }
  const PassPreview preview = PreviewModuleLists(lordDir, openSlots);
  Lists lists;
  for (const PassPreview::Write& write : preview.writes) {
    const std::string path = ListPath(lordDir, write.page);
    // A list that is not there yet counts as empty, so each module the pass puts into it shows as
    // a gain.
    lists.before[write.page] = FileExists(path) ? ReadWholeFile(path) : "";
    lists.after[write.page] = write.bytes;
  }

  // Each module a list gains, in the order it stands there, comes from the
  // first list above it that loses that module: lines only ever move down
  // the pages.
  std::map<ModuleKey, std::map<int, int>> change = ModuleCounts(lists);
  std::map<std::pair<int, int>, std::vector<std::string>> moves;  // (from, to): names
  std::map<int, std::vector<std::string>> appear, vanish;
  for (const auto& list : lists.after) {
    const int to = list.first;  // a plain name: a lambda below takes it
    for (const ModuleEntry& pair : PairsOf(list.second)) {
      if (IsPageEntry(to, pair)) continue;
      // A reference, so that a gain or loss used up here stays used up for later copies and for
      // the walk over the old lists.
      std::map<int, int>& counts = change[{pair.commandLine, pair.displayLine}];
      // At zero or below, the list gains no further copy. With one copy before and two after the
      // count is 1: the first copy met is told and the second is passed over.
      if (counts[to] <= 0) continue;
      --counts[to];
      const std::string name = "\"" + PlainColorText(pair.displayLine) + "\"";
      const auto from = std::find_if(counts.begin(), counts.end(), [&](const auto& count) {
        return count.first < to && count.second < 0;
      });
      // No list above has a loss left to match, so this pair exists only by the way the lines fall
      // together in the new bytes.
      if (from == counts.end()) {
        appear[to].push_back(name);
        continue;
      }
      // Each gain uses up one loss. With -1 under 0 and +1 under 2, both counts reach 0 and the
      // name goes under (0, 2); a loss left at -1 would be told again below as taken out.
      ++from->second;
      moves[{from->first, to}].push_back(name);
    }
  }
  for (const auto& [page, bytes] : lists.before) {
    for (const ModuleEntry& pair : PairsOf(bytes)) {
      if (IsPageEntry(page, pair)) continue;
      int& count = change[{pair.commandLine, pair.displayLine}][page];
      // What is still below zero is a loss that no gain has matched. Counting it back up to 0
      // tells just as many copies as were lost, even when the old list holds more.
      if (count >= 0) continue;
      ++count;
      vanish[page].push_back("\"" + PlainColorText(pair.displayLine) + "\"");
    }
  }

  std::vector<std::string> lines;
  for (const auto& [fromTo, names] : moves) {
    lines.push_back("moves " + ModulesText(names) + " from " + ListTold(lordDir, fromTo.first) +
                    " to " + ListTold(lordDir, fromTo.second) + ": " + Names(names));
  }
  // Lines the pass carries as they stand but that pair up otherwise where
  // they land (a list with an odd number of entry lines).
  for (const auto& [page, names] : vanish) {
    lines.push_back("takes " + ModulesText(names) + " out of " + ListTold(lordDir, page) +
                    " as they pair up now: " + Names(names));
  }
  for (const auto& [page, names] : appear) {
    lines.push_back("puts " + ModulesText(names) + " into " + ListTold(lordDir, page) +
                    " as they pair up there: " + Names(names));
  }
  bool entryAdded = false;
  if (lists.after.count(0)) {
    // Indexed by page number, hence one slot more than the last page. Slot 0 stays unused, as a
    // page entry names a page above 0.
    std::vector<bool> had(kLastPage + 1, false);
    for (const ModuleEntry& pair : PairsOf(lists.before[0])) {
      if (IsPageEntry(0, pair)) had[static_cast<std::size_t>(PageNamedBy(pair.commandLine))] = true;
    }
    for (const ModuleEntry& pair : PairsOf(lists.after[0])) {
      if (!IsPageEntry(0, pair)) continue;
      const int page = PageNamedBy(pair.commandLine);
      // An entry counts as there before if it named the same page, even with another display line.
      // Marking the page also keeps a second new entry for it from being told twice.
      if (had[static_cast<std::size_t>(page)]) continue;
      had[static_cast<std::size_t>(page)] = true;
      entryAdded = true;
      lines.push_back("adds the page entry of page " + std::to_string(page) + " (\"" +
                      PlainColorText(pair.displayLine) + "\") to " + ListTold(lordDir, 0));
    }
  }
  for (int page : preview.loopBatchPages) {
    lines.push_back("writes the loop batch file of page " + std::to_string(page) + ", " +
                    ResolvePath(LoopBatchFileName(lordDir, page)));
  }
  // A written list that no line above accounts for gets its own line here, so that no list write
  // goes untold. The line on a page's loop batch file does not count, as that is a different file.
  for (const auto& [page, bytes] : lists.after) {
    bool told = false;
    for (const auto& [fromTo, names] : moves) {
      told = told || fromTo.first == page || fromTo.second == page;
    }
    told = told || appear.count(page) > 0 || vanish.count(page) > 0 || (page == 0 && entryAdded);
    if (told) continue;
    lines.push_back("rewrites " + ListTold(lordDir, page) +
                    (page == 0 ? ", its page entries back at the top and its comment lines first"
                               : ", without its comment lines"));
  }

  if (lines.empty()) {
    report.Tell("The next maintenance pass changes nothing.");
    return;
  }
  report.Tell("The next maintenance pass (ZORB.EXE MAINT, or LORD's next start):");
  for (const std::string& line : lines) report.Tell("  " + line);
}

}  // namespace zorb
