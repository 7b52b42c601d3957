#pragma once
// The rules of LORD's start-up batch file as ZORB edits it: the maintenance
// line that runs the pass, the blocks install puts in front of each boot
// line, and their removal. Install and uninstall apply them to the file;
// CHECK reads the file by them.
#include <string>
#include <vector>

namespace zorb {

// True when the line's upper-cased text holds "ZORB.EXE MAINT".
bool IsMaintenanceLine(const std::string& line);

// True when any line is a maintenance line (ZORB is installed).
bool HoldsMaintenanceLine(const std::vector<std::string>& lines);

// True when the line holds "LORDBOOT" with letter case counting: install
// puts its block in front of it. A "lordboot" in other letters is left alone.
bool IsBootLine(const std::string& line);

// The directory text of install's "cd" lines: `dir` without its last
// character (the trailing "/" or "\").
std::string DirectoryText(const std::string& dir);

// The batch file's lines with `homeChange`, "ZORB.EXE MAINT" and `lordChange`
// (the two directory changes) in front of each line holding "LORDBOOT" (case
// counts); every line kept whole and in order.
std::vector<std::string> InsertMaintenanceBlocks(const std::vector<std::string>& lines,
                                                 const std::string& homeChange,
                                                 const std::string& lordChange);

// The batch file's lines without the blocks install wrote: every
// maintenance line, with the line before it where that is install's change
// to ZORB's home (to `homeDir`, or to the home of an earlier install: any
// directory but `lordDir`, LORD's, which is taken also without its drive)
// and the line after it where that changes to `lordDir`, in either host's
// form, quoted or not, a "%" doubled or not. Any other line stays, a sysop's
// own "cd" to LORD's directory before a maintenance line included.
std::vector<std::string> RemoveMaintenanceBlocks(const std::vector<std::string>& lines,
                                                 const std::string& homeDir,
                                                 const std::string& lordDir);

}  // namespace zorb
