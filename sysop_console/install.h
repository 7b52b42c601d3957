#pragma once
// Install: three lines in front of every boot line of LORD's start-up batch
// file, so that each start of LORD runs ZORB's maintenance pass first.
#include <string>
#include <vector>

namespace zorb {

// Installs into the batch file at `batchPath`: its blocks change to
// `homeDir` and back to `lordDir` (each given with its trailing separator) in
// the host's form. False, and the file left as it is, when it already holds a
// maintenance line.
bool InstallMaintenance(const std::string& batchPath, const std::string& homeDir,
                        const std::string& lordDir);

// Main-menu key I: installs into LordBatchPath, or says "Already installed!".
// Ends the program (exit code 0) when zorb.cfg or the batch file is missing.
void InstallIntoBatch();

}  // namespace zorb
