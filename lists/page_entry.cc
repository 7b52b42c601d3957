/*
 * Writes page entries for 3RDPARTY.DAT and finds them again by text alone. The command and the
 * mark both take the batch file's name from LoopBatchFileName, so a written entry is recognised by
 * the same name in upper case.
 */
#include "lists/page_entry.h"

#include <array>

#include "dos/command_path.h"
#include "dos/upper_case.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"

namespace zorb {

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
  // Slot 0 also answers for pages out of range, so the returned reference points into the static
  // array whatever the number.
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

std::string PageEntryMark(int page) { return UpperCase(LoopBatchFileName("", page)); }

std::vector<std::string> RemoveOwnEntries(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  bool afterOwn = false;
  for (const std::string& line : lines) {
    bool own = IsOwnLine(line);
    if (!own && !afterOwn) result.push_back(line);
    // Set even when this line was itself dropped as a follower, so of two own lines in a row the
    // second still takes the line after it along.
    afterOwn = own;
  }
  return result;
}

}  // namespace zorb
