#pragma once
// Install: three lines in front of every boot line of LORD's start-up batch
// file, so that each start of LORD runs ZORB's maintenance pass first.
#include <string>
#include <vector>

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

// Installs into the batch file at `batchPath`: its blocks change to
// `homeDir` and back to `lordDir` (each given with its trailing separator) in
// the host's form. False, and the file left as it is, when it already holds a
// maintenance line.
bool InstallMaintenance(const std::string& batchPath, const std::string& homeDir,
                        const std::string& lordDir);

// Main-menu key I: installs into LordBatchPath, or says "Already installed!".
// Ends the program (exit code 0) when zorb.cfg or the batch file is missing.
void InstallIntoBatch();
