#include "lists/interrupted_move_merge.h"

#include <algorithm>
#include <array>
#include <map>

#include "dos/upper_case.h"
#include "lists/line_merge.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

namespace zorb {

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

namespace {

// A state a changed file may have been changed from: the nearest by lines
// of the states that list the same modules, with how far its modules are
// from what the file lists now.
struct Base {
  std::size_t state;
  ModuleCount modules;
  long moduleDistance;
  std::size_t lineDistance;
};

// How many copies of modules `cut` lists fewer than `before`: none for a
// state a pass can leave, since it writes every module's new file before
// its old one.
long Missing(const ModuleCount& before, const ModuleCount& cut) {
  long missing = 0;
  for (const auto& [module, copies] : before) {
    const auto at = cut.find(module);
    missing += std::max(0L, copies - (at == cut.end() ? 0 : at->second));
  }
  return missing;
}

long Distance(const ModuleCount& a, const ModuleCount& b) {
  ModuleCount difference = a;
  AddCount(difference, b, -1);
  long distance = 0;
  for (const auto& [module, copies] : difference) distance += copies < 0 ? -copies : copies;
  return distance;
}

// What the lists are to hold when the cut left them listing `cut` (the
// changed files at their bases), the sysop's change made them list `now`,
// and they listed `before` before the cut: each module as often as before,
// give or take the change. A copy the change took out of a module the cut
// left in two files takes out the copy the cut added, never the module: the
// sysop deleted the second copy, as told to.
ModuleCount Wanted(const ModuleCount& before, const ModuleCount& cut, const ModuleCount& now) {
  ModuleCount wanted;
  std::map<std::string, bool> modules;
  for (const ModuleCount* count : {&before, &cut, &now}) {
    for (const auto& [module, copies] : *count) modules[module] = true;
  }
  const auto of = [](const ModuleCount& count, const std::string& module) {
    const auto at = count.find(module);
    return at == count.end() ? 0L : at->second;
  };
  for (const auto& [module, unused] : modules) {
    const long change = of(now, module) - of(cut, module);
    const long added = std::max(0L, of(cut, module) - of(before, module));
    const long copies =
        of(before, module) + (change >= 0 ? change : -std::max(0L, -change - added));
    if (copies != 0) wanted[module] = copies;
  }
  return wanted;
}

// More combinations of bases than this are not tried: no pass's journal
// comes near (a file takes at most two sets of modules, and there are ten
// files), only a journal made by hand.
constexpr std::size_t kMostBaseChoices = 1 << 16;

}  // namespace

std::optional<InterruptedMoveMerge> MergeInterruptedMove(const MoveJournal& journal,
                                                         const std::vector<ListBytes>& now) {
  // What the lists held before the cut, what the files that hold a state of
  // the journal list, and what the changed files list now.
  ModuleCount before, standing, edited;
  std::vector<std::vector<ListBytes>> states;
  std::vector<std::size_t> changed;      // the files that hold no state of the journal
  std::vector<std::vector<Base>> bases;  // per changed file
  for (std::size_t f = 0; f < journal.files.size(); ++f) {
    states.push_back(StatesOf(journal, journal.files[f]));
    AddCount(before, ModulesOf(states[f].front()), 1);
    const ModuleCount modules = ModulesOf(now[f]);
    if (IsJournalState(journal, journal.files[f], now[f])) {
      AddCount(standing, modules, 1);
      continue;
    }
    AddCount(edited, modules, 1);
    changed.push_back(f);
    // The states that list other modules are other bases; of those that
    // list the same, the nearest by lines is the one a three-way merge
    // starts from.
    const TextLines lines = LinesOf(now[f]);
    std::vector<Base> options;
    for (std::size_t s = 0; s < states[f].size(); ++s) {
      ModuleCount listed = ModulesOf(states[f][s]);
      const std::size_t distance = LineDistance(lines, LinesOf(states[f][s]));
      const auto same = std::find_if(options.begin(), options.end(),
                                     [&](const Base& base) { return base.modules == listed; });
      if (same == options.end()) {
        const long moduleDistance = Distance(modules, listed);
        options.push_back({s, std::move(listed), moduleDistance, distance});
      } else if (distance < same->lineDistance) {
        same->state = s;
        same->lineDistance = distance;
      }
    }
    bases.push_back(std::move(options));
  }

  // The state each changed file was changed from is judged by the modules
  // alone: the bases that make a state a cut can leave (every module
  // somewhere), then those whose change leaves the lists nearest to what
  // they listed before the cut, then those whose change touches the fewest
  // modules. Where bases that judge equally want other lists, nothing shows
  // which change the sysop made: no merge. Lines only choose among bases
  // that want the same lists, the one a three-way merge starts from.
  ModuleCount listedNow = standing;
  AddCount(listedNow, edited, 1);
  std::size_t combinations = 1;
  for (const std::vector<Base>& options : bases) {
    combinations *= options.size();
    if (combinations > kMostBaseChoices) return std::nullopt;
  }
  std::vector<std::size_t> from(changed.size()), pick(changed.size());
  ModuleCount wanted;
  std::array<long, 3> best{-1, -1, -1};
  std::size_t bestLines = 0;
  bool ambiguous = false;
  for (std::size_t combination = 0; combination < combinations; ++combination) {
    std::size_t rest = combination;
    ModuleCount cut = standing;
    long moduleDistance = 0;
    std::size_t lineDistance = 0;
    for (std::size_t c = 0; c < changed.size(); ++c) {
      pick[c] = rest % bases[c].size();
      rest /= bases[c].size();
      AddCount(cut, bases[c][pick[c]].modules, 1);
      moduleDistance += bases[c][pick[c]].moduleDistance;
      lineDistance += bases[c][pick[c]].lineDistance;
    }
    ModuleCount result = Wanted(before, cut, listedNow);
    const std::array<long, 3> score{Missing(before, cut), Distance(result, before), moduleDistance};
    if (best[0] >= 0 && score > best) continue;
    if (best[0] >= 0 && score == best) {
      if (result != wanted) ambiguous = true;
      if (result != wanted || lineDistance >= bestLines) continue;
    } else {
      ambiguous = false;
    }
    best = score;
    bestLines = lineDistance;
    wanted = std::move(result);
    from = pick;
  }
  if (ambiguous) return std::nullopt;

  std::vector<std::vector<Choice>> choices;
  for (std::size_t f = 0, c = 0; f < journal.files.size(); ++f) {
    const ListBytes& first = states[f].front();
    const ListBytes& last = states[f].back();
    std::vector<Choice> options;
    if (c == changed.size() || changed[c] != f) {
      options.push_back({last, ModulesOf(last), 0});
      if (first != last) options.push_back({first, ModulesOf(first), 1});
      choices.push_back(std::move(options));
      continue;
    }
    const Base& base = bases[c][from[c]];
    const ListBytes& changedFrom = states[f][base.state];
    ++c;
    options.push_back({now[f], ModulesOf(now[f]), 0});
    // A file taken away by hand stays away.
    if (!now[f]) {
      choices.push_back(std::move(options));
      continue;
    }
    const TextLines lines = LinesOf(now[f]);
    for (const ListBytes* onto : {&last, &first}) {
      if (*onto == changedFrom) continue;
      const std::optional<TextLines> merged =
          MergeLines(LinesOf(changedFrom), lines, LinesOf(*onto));
      if (!merged) continue;
      const ListBytes bytes =
          merged->empty() && !*onto ? ListBytes() : ListBytes(JoinTextLines(*merged));
      options.push_back({bytes, ModulesOf(bytes), 10});
    }
    // Back to the state it was changed from, the change given up: where the
    // change only took out a second copy that the cut made, putting the
    // move right takes it out as well.
    options.push_back({changedFrom, base.modules, 15});
    choices.push_back(std::move(options));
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

}  // namespace zorb
