#pragma once
// LORD's node control files NODE<n>.DAT, the door kit's control file for
// each node: what the door run would refuse or ignore in them.
#include <string>

#include "check/finding.h"

namespace zorb {

// Reports the findings of every NODE<n>.DAT in `lordDir`: its text, unknown
// keywords, an invalid STATUS, a COMDEVICE that is no terminal (nor STDIO
// nor DOOR32), a DOOR32.SYS that is not there (a relative path is taken from
// LORD's directory, where the door runs). Raises RunFailure when a file
// that is there cannot be read.
void CheckNodeFiles(const std::string& lordDir, FindingReport& report);

}  // namespace zorb
