#pragma once
// What the door kit asks of the host beyond the line and the wait.
#include <string>

// The start-up line naming the host's multitasker ("Multitasker found:
// Linux"), or "No multitasker found".
std::string MultitaskerLine();

// True when standard output is a terminal: the local door screen is shown.
bool LocalScreenIsTerminal();
