#pragma once
// Uninstall at three levels: Minor takes the install block out of LORD's
// batch file; Regular also takes ZORB's page entries out of 3RDPARTY.DAT and
// deletes the loop batch files; Total also deletes every page file.
#include <string>
#include <vector>

// The index of the last maintenance line, or -1 when there is none.
int LastMaintenanceLine(const std::vector<std::string>& lines);

// Whether a batch line is a directory change ("cd " after any leading
// blanks, in any case), the kind of line install puts around its call: the
// plain "cd <dir>" and Windows' "cd /d <dir>" alike, so that a batch file
// installed into by either form loses its block.
bool IsDirectoryChange(const std::string& line);

// The lines without the install block around line `index`: that line, and
// the line before and the line after it where they are directory changes.
std::vector<std::string> RemoveMaintenanceBlock(const std::vector<std::string>& lines, int index);

// Takes the install block around the last maintenance line out of the batch
// file at `batchPath`. False, and the file left as it is, when it holds no
// maintenance line.
bool RemoveLastMaintenanceBlock(const std::string& batchPath);

// The lines of 3RDPARTY.DAT without each OwnLine and the line right after an
// OwnLine (a page entry's command and display line).
std::vector<std::string> RemoveOwnEntries(const std::vector<std::string>& lines);

// Main-menu key U: the uninstall menu (Minor, Uninstall, Total, Info, Quit).
// Ends the program (exit code 0) when zorb.cfg is missing.
void Uninstall();
