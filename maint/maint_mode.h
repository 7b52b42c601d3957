#pragma once
// The MAINT mode: the maintenance pass on the local screen
// (lists/maintenance_screen.h).
#include <string>
#include <vector>

// The maintenance pass; returns when done. `args` as given to the program
// (the MORE prompt is skipped when the first is MAINT).
void RunMaintenance(const std::vector<std::string>& args);
