#pragma once
// The maintenance pass on the local screen, as the MAINT mode and the
// console's key R both run it.
#include <string>

namespace zorb {

// Clears the screen, shows "ZORB Maintenance", reads zorb.cfg, runs the pass
// (MaintainModuleLists) over its LordDir and OpenSlots, and shows
// "Finished.". Ends the program (exit code 0) when zorb.cfg is missing. A
// LordDir that is not there is said as such and no pass runs (the pass would
// find no list and call that finished): `fromBatch` (MAINT from LORD's batch
// file) then raises failure 3. Without `fromBatch` the screen ends with a
// MORE prompt that waits for one key. `lordDirFound`, when given, is set to
// LordDir once it is known to be there, before the pass runs.
void ShowMaintenancePass(bool fromBatch, std::string* lordDirFound = nullptr);

}  // namespace zorb
