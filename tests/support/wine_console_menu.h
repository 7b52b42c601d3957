#pragma once
// The sysop console's main menu under wine, as the wine tests drive it.
#include "tests/support/wine.h"

namespace zorb {

// The last words of the console's main menu.
inline constexpr char kConsoleMenu[] = ")uit the ZORB Config System";

// Answers the console's "MORE" prompt and waits for its menu again.
void PastMoreToMenu(WineProcess& console);

// Waits for the console's menu, installs with (I) and waits for the menu
// again.
void InstallFromMenu(WineProcess& console);

}  // namespace zorb
