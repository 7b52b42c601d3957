#pragma once
// The whole installation as ZORB uses it, read and never written: zorb.cfg
// in ZORB's home, LORD's directory with LORD.EXE and its start-up batch file,
// the module lists and their pages, the node control files, zorb.sos and
// ERROR.LOG.
#include <string>

#include "check/finding.h"

namespace zorb {

// Reports every finding for ZORB living in `homeDir` (ending in the host's
// separator). Without a usable zorb.cfg, or when LORD's directory is not
// there, nothing further can be checked and that is the finding. Raises
// RunFailure when a file that is there cannot be read.
void CheckInstallation(const std::string& homeDir, FindingReport& report);

}  // namespace zorb
