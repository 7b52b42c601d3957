#pragma once
// The process's own console (standard output) as ConsoleCells.
#include "platform/console_cells.h"

ConsoleCells& ProcessConsole();
