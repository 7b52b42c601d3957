#pragma once
// The door loop batch files zorb1.bat to zorb9.bat in LordDir: the loop that
// runs ZORB's door on a page, runs the module picked there through
// RUN<node>.BAT, and shows the page again until the player leaves.
#include <string>
#include <vector>

namespace zorb {

// The eleven lines of a loop batch file for a program living in `homeDir`
// (ending in "/"); alike for every page, which reaches the door through %2.
// The program's path is in double quotes where it holds a blank or one of
// cmd's operators (dos/command_path.h), and each "%" in it doubled
// (dos/batch_percent.h).
std::vector<std::string> LoopBatchLines(const std::string& homeDir);

// Creates or replaces (atomically) the loop batch file of page N with the
// eleven lines for HomeDir. Raises RunFailure when it cannot be written.
void WriteLoopBatchFile(const std::string& lordDir, int page);

}  // namespace zorb
