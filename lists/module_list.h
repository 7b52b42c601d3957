#pragma once
// Module list files: LORD's 3RDPARTY.DAT and ZORB's page files 3rdparty.da1
// to 3rdparty.da9, all in LordDir. A module is two entry lines, its command
// line and its display line; comment lines may stand anywhere between them.
// Reading keeps every line of the file: no table here has a fixed size, so
// no line is ever lost because a list is longer than a menu.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every list holds page entries; their rules are page_entry.h.
#include "lists/page_entry.h"

namespace zorb {

// Longest line ZORB keeps; a longer one is cut to its first 255 characters.
inline constexpr std::size_t kListLineLimit = 255;
// A menu (LORD's or a page) is full at 18 entry lines, nine modules.
inline constexpr int kMenuLines = 18;
// Pages run from 1 to 9.
inline constexpr int kLastPage = 9;

// The line cut to kListLineLimit characters.
std::string CutListLine(std::string_view line);

// True when the upper-case copy of the line holds "ZORB" anywhere (a page
// entry's command line is one).
bool IsOwnLine(std::string_view line);

// True for a comment line: one whose first character is ";", and every empty
// line (an empty comment line). An empty line never names a module; taking one
// as an entry line would shift the pairing of every later line.
bool IsCommentLine(std::string_view line);

// A list file's lines sorted by the one rule of list files: comment lines
// apart, entry lines in file order, own lines counted. A `Line` is the line's
// text (ModuleListFile) or the maintenance pass's view of one.
template <typename Line>
struct SortedList {
  std::vector<Line> commentLines;  // in file order, each cut at 255
  std::vector<Line> entryLines;    // in file order; 2k-1 command, 2k display of pair k
  int ownCount = 0;                // own lines among all lines, comment lines included
};

// Sorts the lines into a SortedList: each is cut to kListLineLimit
// (`cut`), and counted as own (`own`, IsOwnLine) before it is told a comment
// line or an entry line (`comment`, IsCommentLine), so that a comment naming
// ZORB counts too.
template <typename Line, typename Cut, typename Own, typename Comment>
SortedList<Line> SortListLines(const std::vector<Line>& lines, Cut cut, Own own, Comment comment) {
  SortedList<Line> file;
  file.entryLines.reserve(lines.size());
  for (const Line& raw : lines) {
    Line line = cut(raw);
    if (own(line)) ++file.ownCount;
    (comment(line) ? file.commentLines : file.entryLines).push_back(std::move(line));
  }
  return file;
}

// A module list file as ZORB reads it, each line a text of its own.
using ModuleListFile = SortedList<std::string>;

// Three readers take a list file's lines, each by what its reader needs:
// ParseModuleList (the maintenance pass) keeps every line, so that a rewrite
// loses none; ReadPageEntries (door/page_menu.h) takes a page as the player's
// menu shows it, at most nine modules and none of ZORB's own pairs;
// TakeModuleLines (sysop_console/module_manager.h) takes the lines the module
// manager lists, every module of the file, with their line numbers, so that
// a deletion takes out the very lines that were shown.
//
// Sorts the lines of a file (already split into lines) into a ModuleListFile.
// Every line is kept; each is cut at 255 characters.
ModuleListFile ParseModuleList(const std::vector<std::string>& lines);

// Reads the whole file at `path` (the caller has tested that it exists).
// Raises RunFailure when it cannot be read.
ModuleListFile ReadModuleList(const std::string& path);

// One module: its command line and its display line.
struct ModuleEntry {
  std::string commandLine;
  std::string displayLine;  // empty when the file ends after the command line
};

// The entry lines taken two by two (comment lines have already been set
// apart, so they never split a pair). A last single line makes an entry with
// an empty display line.
std::vector<ModuleEntry> PairEntryLines(const std::vector<std::string>& entryLines);

}  // namespace zorb
