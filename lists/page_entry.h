#pragma once
// Page entries: the entry in 3RDPARTY.DAT that opens page N, its command
// line and title, the mark that names its page, and their removal. (The pass
// puts them back in order: RepairPageEntryOrder, maintenance.h.)
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

// The command line of the page entry of page N (1 to 9):
// "call " + LordDir + "zorb" + N + ".bat * " + N, the loop batch file's path
// in double quotes where it holds a blank or one of cmd's operators
// (dos/command_path.h).
std::string PageEntryCommand(const std::string& lordDir, int page);

// The title of page N (1 to 9), the page entry's display line; "" for any
// other number.
const std::string& PageTitle(int page);

// The page whose entry the line names (the first N from 1 to 9 whose
// PageEntryMark it holds, in any case); 0 for none.
int PageNamedBy(std::string_view line);

// The upper-case name of page N's loop batch file, "ZORB" + N + ".BAT": the
// text that marks the page entry of page N in a line.
std::string PageEntryMark(int page);

// The lines of 3RDPARTY.DAT without each OwnLine and the line right after an
// OwnLine (a page entry's command and display line).
std::vector<std::string> RemoveOwnEntries(const std::vector<std::string>& lines);

}  // namespace zorb
