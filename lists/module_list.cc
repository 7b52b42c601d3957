#include "lists/module_list.h"

#include <algorithm>
#include <array>

#include "dos/command_path.h"
#include "dos/upper_case.h"
#include "lists/lord_files.h"
#include "platform/dos_files.h"

std::string CutListLine(std::string_view line) {
  return std::string(line.substr(0, kListLineLimit));
}

bool IsOwnLine(std::string_view line) { return HoldsUpperCase(line, "ZORB"); }

bool IsCommentLine(std::string_view line) { return line.empty() || line.front() == ';'; }

ModuleListFile ParseModuleList(const std::vector<std::string>& lines) {
  ModuleListFile file;
  for (const std::string& raw : lines) {
    std::string line = CutListLine(raw);
    // Counted before the comment test: a comment naming ZORB counts too.
    if (IsOwnLine(line)) ++file.OwnCount;
    if (IsCommentLine(line)) {
      file.CommentLines.push_back(std::move(line));
    } else {
      file.EntryLines.push_back(std::move(line));
    }
  }
  return file;
}

ModuleListFile ReadModuleList(const std::string& path) {
  return ParseModuleList(ReadTextLines(path));
}

void RewriteModuleList(const std::string& path, const ModuleListFile& file, int keepCount,
                       bool withComments) {
  std::vector<std::string> lines;
  if (withComments) lines = file.CommentLines;
  const int count = std::max(0, std::min<int>(keepCount, file.EntryLines.size()));
  lines.insert(lines.end(), file.EntryLines.begin(), file.EntryLines.begin() + count);
  ReplaceTextFile(path, lines);
}

void AppendEntryLines(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<std::string> text;
  if (FileExists(path)) text = ReadTextLines(path);
  text.insert(text.end(), lines.begin(), lines.end());
  ReplaceTextFile(path, text);
}

std::vector<ModuleEntry> PairEntryLines(const std::vector<std::string>& entryLines) {
  std::vector<ModuleEntry> entries;
  for (std::size_t i = 0; i < entryLines.size(); i += 2) {
    ModuleEntry entry{entryLines[i], i + 1 < entryLines.size() ? entryLines[i + 1] : ""};
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string PageEntryCommand(const std::string& lordDir, int page) {
  return "call " + CommandLinePath(LoopBatchFileName(lordDir, page)) + " * " + std::to_string(page);
}

const std::string& PageTitle(int page) {
  static const std::array<std::string, 10> titles = {
      "",
      "`2Deep Forest",
      "`2Deep Forest`%: `0North",
      "`2Deep Forest`%: `0East",
      "`2Deep Forest`%: `0South",
      "`2Deep Forest`%: `0West",
      "`2Deep Forest`%: `0NorthEast",
      "`2Deep Forest`%: `0SouthEast",
      "`2Deep Forest`%: `0NorthWest",
      "`2Deep Forest`%: `0SouthWest",
  };
  if (page < 1 || page > kLastPage) return titles[0];
  return titles[page];
}

int PageNamedBy(std::string_view line) {
  // The lowest page whose mark the line holds anywhere.
  for (int page = 1; page <= kLastPage; ++page) {
    if (HoldsUpperCase(line, PageEntryMark(page))) return page;
  }
  return 0;
}
