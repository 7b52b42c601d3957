#pragma once
// The CONFIG mode: the sysop's configuration console (first-run setup when
// zorb.cfg is missing, then the main menu); ends the program itself.

namespace zorb {

[[noreturn]] void RunConfig();

}  // namespace zorb
