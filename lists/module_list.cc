#include "lists/module_list.h"

#include <utility>

#include "dos/upper_case.h"
#include "platform/dos_files.h"

namespace zorb {

std::string CutListLine(std::string_view line) {
  return std::string(line.substr(0, kListLineLimit));
}

bool IsOwnLine(std::string_view line) { return HoldsUpperCase(line, "ZORB"); }

bool IsCommentLine(std::string_view line) { return line.empty() || line.front() == ';'; }

ModuleListFile ParseModuleList(const std::vector<std::string>& lines) {
  return SortListLines(
      lines, [](const std::string& line) { return CutListLine(line); },
      [](const std::string& line) { return IsOwnLine(line); },
      [](const std::string& line) { return IsCommentLine(line); });
}

ModuleListFile ReadModuleList(const std::string& path) {
  return ParseModuleList(ReadTextLines(path));
}

std::vector<ModuleEntry> PairEntryLines(const std::vector<std::string>& entryLines) {
  std::vector<ModuleEntry> entries;
  // With three lines i takes 0 and 2; at 2 no partner is left, and the display line stays empty.
  for (std::size_t i = 0; i < entryLines.size(); i += 2) {
    ModuleEntry entry{entryLines[i], i + 1 < entryLines.size() ? entryLines[i + 1] : ""};
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace zorb
