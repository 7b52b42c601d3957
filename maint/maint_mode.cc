#include "maint/maint_mode.h"

#include "dos/upper_case.h"
#include "lists/maintenance_screen.h"

void RunMaintenance(const std::vector<std::string>& args) {
  // Started as MAINT (from LORD's batch file), the pass ends without a MORE
  // prompt, so that LORD starts at once.
  ShowMaintenancePass(args.empty() || UpperCase(args[0]) != "MAINT");
}
