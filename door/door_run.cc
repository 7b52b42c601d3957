#include "app/modes.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

// Placeholder until the :vector<std::string>\&):door run is built.
[[noreturn]] void RunDoor(const std {
  LocalWrite("The :vector<std::string>\&):door run is not built yet.\r\n");
  HaltProgram(0);
}
