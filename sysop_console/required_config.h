#pragma once
// zorb.cfg for the console's actions that cannot go on without it.
#include "zorb_cfg/program_config.h"

namespace zorb {

// For install and uninstall: reads zorb.cfg, or, when it is missing, says
// "ZORB.CFG no existo.  Please run ZORB CONFIG" and ends the program (0).
ProgramConfig RequireProgramConfig();

}  // namespace zorb
