#include "app/modes.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

// Placeholder until the door run is built.
void RunDoor(const std::vector<std::string>&) {
  LocalWrite("The door run is not built yet.\r\n");
  HaltProgram(0);
}
