#pragma once
// The maintenance pass on the local screen, as the MAINT mode and the
// console's key R both run it.

// Clears the screen, shows "ZORB Maintenance", reads zorb.cfg, runs the pass
// (MaintainModuleLists) over its LordDir and OpenSlots, and shows
// "Finished.", then, with `morePrompt`, waits at a MORE prompt for one key.
// Ends the program (exit code 0) when zorb.cfg is missing.
void ShowMaintenancePass(bool morePrompt);
