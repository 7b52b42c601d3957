#pragma once
// The MAINT mode: the maintenance pass on the local screen
// (lists/maintenance_screen.h).
#include <string>
#include <vector>

namespace zorb {

// The maintenance pass; returns when done. `args` as given to the program:
// when the first is MAINT (LORD's batch file), the MORE prompt is skipped, a
// missing LORD directory is failure 3, and a failure's file is named on
// standard output and logged in ERROR.LOG in LORD's directory.
void RunMaintenance(const std::vector<std::string>& args);

}  // namespace zorb
