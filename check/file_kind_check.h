#pragma once
// A name where ZORB expects a plain file of its own or of LORD's, checked
// before anything reads it: something else standing there (a directory, a
// FIFO, a link that leads to nothing) is a finding naming it, and is never
// opened, so that CHECK neither waits on a FIFO nor ends with a bare
// run-time error for a file's kind.
#include <string>

#include "check/finding.h"
#include "platform/file_kind.h"

namespace zorb {

// The kind of what `path` names. When it is there but is no plain file, the
// finding "is <kind>, not a plain file: " + `what` is made (what it breaks
// and what to do).
FileKind CheckFileKind(const std::string& path, const std::string& what, FindingReport& report);

}  // namespace zorb
