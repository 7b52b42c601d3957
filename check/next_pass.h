#pragma once
// What the next maintenance pass would do, told at the end of ZORB.EXE CHECK
// so that a sysop sees the effect of an install (or of an edit) before LORD's
// next start: which modules move to which page, which page entries and loop
// batch files it adds. Worked out by the pass's own plan; nothing is written.
#include <string>

#include "check/finding.h"
#include "check/list_check.h"

namespace zorb {

// Tells `report` what the next pass over `lordDir` with `openSlots` open
// places would do, as far as `view` (from CheckModuleLists) allows it to be
// worked out. Raises RunFailure when a list cannot be read.
void TellNextPass(const std::string& lordDir, int openSlots, NextPassView view,
                  FindingReport& report);

}  // namespace zorb
