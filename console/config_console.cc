#include "app/modes.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"

// Placeholder until the configuration console is built.
void ConfigConsole() {
  LocalWrite("The configuration console is not built yet.\r\n");
  HaltProgram(0);
}
