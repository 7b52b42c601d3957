#pragma once
// Uninstall at three levels: Minor takes the install blocks out of LORD's
// batch file; Regular also takes ZORB's page entries out of 3RDPARTY.DAT and
// deletes the loop batch files zorb1.bat to zorb9.bat (no other zorb*.bat);
// Total also deletes every page file.
#include <string>
#include <vector>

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

// Takes every install block out of the batch file at `batchPath`. False,
// and the file left as it is, when it holds no maintenance line.
bool RemoveMaintenanceFromBatch(const std::string& batchPath, const std::string& homeDir,
                                const std::string& lordDir);

// The lines of 3RDPARTY.DAT without each OwnLine and the line right after an
// OwnLine (a page entry's command and display line).
std::vector<std::string> RemoveOwnEntries(const std::vector<std::string>& lines);

// Main-menu key U: the uninstall menu (Minor, Uninstall, Total, Info, Quit).
// Ends the program (exit code 0) when zorb.cfg is missing.
void Uninstall();
