#pragma once
// The process's own console (standard output) as ConsoleCells, and the
// local terminal's choice of the console it draws on.
#include "terminal/console_cells.h"

namespace zorb {

ConsoleCells& ProcessConsole();

// The local terminal's screen is `console` from here on, in place of the
// process's console (nullptr: the process's console again). Called before
// the terminal is first used.
void LocalTerminalUseConsole(ConsoleCells* console);

}  // namespace zorb
