#pragma once
// Uninstall at three levels: Minor takes the install blocks out of LORD's
// batch file; Regular also takes ZORB's page entries out of 3RDPARTY.DAT and
// deletes the loop batch files zorb1.bat to zorb9.bat (no other zorb*.bat);
// Total also deletes every page file.
#include <string>
#include <vector>

namespace zorb {

// Takes every install block out of the batch file at `batchPath`. False,
// and the file left as it is, when it holds no maintenance line.
bool RemoveMaintenanceFromBatch(const std::string& batchPath, const std::string& homeDir,
                                const std::string& lordDir);

// Main-menu key U: the uninstall menu (Minor, Uninstall, Total, Info, Quit).
// Ends the program (exit code 0) when zorb.cfg is missing.
void Uninstall();

}  // namespace zorb
