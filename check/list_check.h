#pragma once
// The module lists of a LORD directory as ZORB uses them: 3RDPARTY.DAT and
// the page files one by one (their text, lines, pairs, marks, room and
// attributes, and each module's program), then together (page entries with
// their loop batch files and pages, pages without an entry, the row of pages
// the pass walks, the loop batch files, a move journal left behind).
#include <string>

#include "check/finding.h"

// Reports every finding in the lists of `lordDir`, the loop batch files
// compared with those a program in `homeDir` writes. Reads only; raises
// RunFailure when a file that is there cannot be read.
void CheckModuleLists(const std::string& lordDir, const std::string& homeDir,
                      FindingReport& report);
