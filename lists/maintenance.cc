#include "app/modes.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

// Placeholder until the maintenance pass is built.
void RunMaintenance(const std::vector<std::string>&) {
  LocalWrite("The maintenance pass is not built yet.\r\n");
  
}
