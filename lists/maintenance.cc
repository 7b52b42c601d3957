#include "app/modes.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

// Placeholder until the :vector<std::string>\&):maintenance pass is built.
void RunMaintenance(const std {
  LocalWrite("The :vector<std::string>\&):maintenance pass is not built yet.\r\n");
  HaltProgram(0);
}
