#include "lists/interrupted_move_merge.h"

#include <map>

#include "dos/upper_case.h"
#include "lists/line_merge.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

namespace {

// Every module of a file (command line and display line), counted; the page
// entries are ZORB's own and left out.
using ModuleCount = std::map<std::string, long>;

ModuleCount ModulesOf(const ListBytes& bytes) {
  ModuleCount count;
  if (!bytes) return count;
  for (const ModuleEntry& entry :
       PairEntryLines(ParseModuleList(SplitTextLines(*bytes)).entryLines)) {
    if (!IsOwnLine(entry.commandLine)) ++count[entry.commandLine + "\n" + entry.displayLine];
  }
  return count;
}

void AddCount(ModuleCount& into, const ModuleCount& from, long times) {
  for (const auto& [module, copies] : from) {
    if ((into[module] += times * copies) == 0) into.erase(module);
  }
}

TextLines LinesOf(const ListBytes& bytes) { return bytes ? SplitTextLines(*bytes) : TextLines(); }

// The states the journal gives one file, in order: its old one first, its
// last write last.
std::vector<ListBytes> StatesOf(const MoveJournal& journal, const JournalFile& file) {
  std::vector<ListBytes> states = {file.existed ? ListBytes(file.before) : ListBytes()};
  for (const JournalWrite& write : journal.writes) {
    if (write.name == file.name) states.push_back(write.bytes);
  }
  return states;
}

// One state a file may be given, with what it lists and what choosing it
// weighs: 0 on to the last write or as it stands, 1 back to the old bytes,
// 10 a change carried over.
struct Choice {
  ListBytes bytes;
  ModuleCount modules;
  int weight;
};

// What a page entry in 3RDPARTY.DAT weighs whose page the choice leaves
// without modules: more than a change carried over, so that a 3RDPARTY.DAT
// whose sysop's change can go back onto its old bytes does, and the pass
// that follows adds the entries it needs.
constexpr int kEntryWithoutPage = 20;

// Searches every combination of the files' choices for those that list
// exactly `wanted`, keeping the lightest.
struct Search {
  const MoveJournal& journal;
  const std::vector<std::vector<Choice>>& choices;
  const ModuleCount& wanted;
  std::vector<std::size_t> picked, best;
  int bestWeight = -1;

  // The page entries of 3RDPARTY.DAT, as the combination has it, that lead
  // to a page the combination leaves without modules.
  int EntriesWithoutPage() const {
    std::map<int, bool> holdsModules;  // the pages the journal names
    const ListBytes* dat = nullptr;
    for (std::size_t f = 0; f < choices.size(); ++f) {
      const Choice& choice = choices[f][picked[f]];
      const std::string& name = journal.files[f].name;
      if (IsThirdPartyName(UpperCase(name))) {
        dat = &choice.bytes;
      } else {
        holdsModules[name.back() - '0'] = !choice.modules.empty();
      }
    }
    if (dat == nullptr || !*dat) return 0;
    int count = 0;
    for (const std::string& line : ParseModuleList(SplitTextLines(**dat)).entryLines) {
      const auto page = holdsModules.find(PageNamedBy(line));
      if (IsOwnLine(line) && page != holdsModules.end() && !page->second) ++count;
    }
    return count;
  }

  void From(std::size_t file, ModuleCount& listed, int weight) {
    if (bestWeight >= 0 && weight >= bestWeight) return;
    if (file == choices.size()) {
      if (listed != wanted) return;
      weight += kEntryWithoutPage * EntriesWithoutPage();
      if (bestWeight < 0 || weight < bestWeight) {
        best = picked;
        bestWeight = weight;
      }
      return;
    }
    for (std::size_t c = 0; c < choices[file].size(); ++c) {
      const Choice& choice = choices[file][c];
      picked[file] = c;
      AddCount(listed, choice.modules, 1);
      From(file + 1, listed, weight + choice.weight);
      AddCount(listed, choice.modules, -1);
    }
  }
};

}  // namespace

bool IsJournalState(const MoveJournal& journal, const JournalFile& file, const ListBytes& now) {
  for (const ListBytes& state : StatesOf(journal, file)) {
    if (state == now) return true;
  }
  return false;
}

std::optional<InterruptedMoveMerge> MergeInterruptedMove(const MoveJournal& journal,
                                                         const std::vector<ListBytes>& now) {
  ModuleCount wanted;
  std::vector<std::vector<Choice>> choices;
  for (std::size_t f = 0; f < journal.files.size(); ++f) {
    const JournalFile& file = journal.files[f];
    const std::vector<ListBytes> states = StatesOf(journal, file);
    const ListBytes& before = states.front();
    const ListBytes& last = states.back();
    AddCount(wanted, ModulesOf(before), 1);
    std::vector<Choice> options;
    if (IsJournalState(journal, file, now[f])) {
      options.push_back({last, ModulesOf(last), 0});
      if (before != last) options.push_back({before, ModulesOf(before), 1});
      choices.push_back(std::move(options));
      continue;
    }
    // The state the change was made to: the one nearest to what the file
    // holds now. What the change added and took out stays so.
    const TextLines lines = LinesOf(now[f]);
    std::size_t from = 0, nearest = 0;
    for (std::size_t s = 0; s < states.size(); ++s) {
      const std::size_t distance = LineDistance(lines, LinesOf(states[s]));
      if (s == 0 || distance < nearest) {
        from = s;
        nearest = distance;
      }
    }
    const ModuleCount modules = ModulesOf(now[f]);
    AddCount(wanted, modules, 1);
    AddCount(wanted, ModulesOf(states[from]), -1);
    options.push_back({now[f], modules, 0});
    // A file taken away by hand stays away.
    for (const ListBytes* onto : {&last, &before}) {
      if (!now[f] || *onto == states[from]) continue;
      const std::optional<TextLines> merged =
          MergeLines(LinesOf(states[from]), lines, LinesOf(*onto));
      if (!merged) continue;
      const ListBytes bytes =
          merged->empty() && !*onto ? ListBytes() : ListBytes(JoinTextLines(*merged));
      options.push_back({bytes, ModulesOf(bytes), 10});
    }
    choices.push_back(std::move(options));
  }
  for (const auto& [module, copies] : wanted) {
    if (copies < 0) return std::nullopt;
  }

  Search search{journal, choices, wanted, std::vector<std::size_t>(choices.size()), {}};
  ModuleCount listed;
  search.From(0, listed, 0);
  if (search.bestWeight < 0) return std::nullopt;

  InterruptedMoveMerge merge;
  std::vector<std::size_t> losing;
  for (std::size_t f = 0; f < choices.size(); ++f) {
    const Choice& choice = choices[f][search.best[f]];
    merge.bytes.push_back(choice.bytes);
    if (choice.bytes == now[f]) continue;
    // A file that gains a module is written before any that loses one, so
    // that every module is in some list file at every moment.
    ModuleCount gained = choice.modules;
    AddCount(gained, ModulesOf(now[f]), -1);
    bool gains = false;
    for (const auto& [module, copies] : gained) gains = gains || copies > 0;
    (gains ? merge.order : losing).push_back(f);
  }
  merge.order.insert(merge.order.end(), losing.begin(), losing.end());
  return merge;
}
