// The page menu reads a page file with its own loop. Whatever the file holds,
// every entry it offers is a module of the file (a command line that is
// neither a comment nor one of ZORB's own, and the line after it); and for a
// file as the maintenance pass writes it, it offers exactly the modules the
// pass counts, up to the nine keys.
#include "door/page_menu.h"
#include "fuzzing/support/fuzz_check.h"
#include "lists/module_list.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ModelTextLines(FuzzText(data, size));
  const PageEntries shown = ReadPageEntries(lines);
  FUZZ_CHECK(shown.commands.size() == shown.displays.size());
  FUZZ_CHECK(shown.commands.size() <= static_cast<size_t>(kMaxPageEntries));

  // Each entry is a command line and the line right after it, in file order.
  std::vector<std::string> cut;
  for (const std::string& line : lines) cut.push_back(CutListLine(line));
  size_t at = 0;
  for (size_t k = 0; k < shown.commands.size(); ++k) {
    const std::string& command = shown.commands[k];
    FUZZ_CHECK(!IsCommentLine(command) && !IsOwnLine(command));
    FUZZ_CHECK(command.size() <= kListLineLimit && shown.displays[k].size() <= kListLineLimit);
    // The first place from `at` on where the pair stands (a line may repeat).
    const auto pairAt = [&](size_t j) {
      return cut[j] == command &&
             (j + 1 < cut.size() ? shown.displays[k] == cut[j + 1] : shown.displays[k].empty());
    };
    while (at < cut.size() && !pairAt(at)) ++at;
    FUZZ_CHECK(at < cut.size());
    at += 2;
  }

  // The maintenance pass's own layout: comment lines first, then the pairs.
  const ModuleListFile file = ParseModuleList(lines);
  std::vector<std::string> written = file.commentLines;
  written.insert(written.end(), file.entryLines.begin(), file.entryLines.end());
  const PageEntries menu = ReadPageEntries(written);
  std::vector<ModuleEntry> modules;
  for (const ModuleEntry& entry : PairEntryLines(file.entryLines)) {
    if (!IsOwnLine(entry.commandLine) && modules.size() < kMaxPageEntries) modules.push_back(entry);
  }
  FUZZ_CHECK(menu.commands.size() == modules.size());
  for (size_t k = 0; k < modules.size(); ++k) {
    FUZZ_CHECK(menu.commands[k] == modules[k].commandLine);
    FUZZ_CHECK(menu.displays[k] == modules[k].displayLine);
  }

  // The command handed to the loop: every "*" is the node, nothing else
  // moves; in the run batch no control byte is left (a tab is a blank) and
  // each percent sign is doubled, so that it runs as LORD would run it.
  for (const std::string& command : menu.commands) {
    const std::string run = InsertNodeNumber(command, "12");
    std::string expect;
    for (char c : command) expect += c == '*' ? std::string("12") : std::string(1, c);
    FUZZ_CHECK(run == expect.substr(0, kListLineLimit));
    std::string batch;
    for (char c : run) {
      if (c == '\t') c = ' ';
      if (static_cast<unsigned char>(c) >= 32 && c != '\x7f') batch += c;
      if (c == '%') batch += c;
    }
    FUZZ_CHECK(RunBatchCommand(command, "12") == batch);
  }
  // The hook line puts the module author's display line into the run batch:
  // plain words only, no pipe, redirection, control byte or second
  // command, every percent sign doubled so that no variable is expanded, the
  // line at most 255 long.
  for (const std::string& display : shown.displays) {
    const std::string hook = BuildHookLine("HOOK.EXE", display);
    FUZZ_CHECK(hook.rfind("HOOK.EXE ", 0) == 0 && hook.size() <= kListLineLimit);
    std::string words = hook.substr(9), undoubled, plain;
    FUZZ_CHECK(words.find_first_of("|<>&") == std::string::npos);
    for (char c : words) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != '\x7f');
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] == '%') {
        FUZZ_CHECK(i + 1 < words.size() && words[i + 1] == '%');
        ++i;
      }
      undoubled += words[i];
    }
    for (char c : display) {
      if (c == '\t') c = ' ';
      if (c != '|' && c != '<' && c != '>' && c != '&' && static_cast<unsigned char>(c) >= 32 &&
          c != '\x7f') {
        plain += c;
      }
    }
    FUZZ_CHECK(plain.rfind(undoubled, 0) == 0);
  }
  return 0;
}
