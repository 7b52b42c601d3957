#pragma once
// The MAINT mode: the maintenance pass (lists/maintenance.h) on the local
// screen, with the banner, zorb.cfg and the MORE prompt around it.
#include <string>
#include <vector>

// The maintenance pass; returns when done. `args` as given to the program
// (the MORE prompt is skipped when the first is MAINT).
void RunMaintenance(const std::vector<std::string>& args);
