#pragma once
// The module lists of a LORD directory as ZORB uses them: 3RDPARTY.DAT and
// the page files one by one (their text, lines, pairs, marks, room and
// attributes, and each module's program), then together (page entries with
// their loop batch files and pages, pages without an entry, the row of pages
// the pass walks, the loop batch files and the program they call, a move
// journal left behind, the lists' lock).
#include <string>

#include "check/finding.h"

namespace zorb {

// Whether the next maintenance pass can be worked out from the lists as
// they stand.
enum class NextPassView {
  kShown,     // yes
  kNothing,   // 3RDPARTY.DAT is missing: the pass does nothing
  kJournal,   // a journal is left: the pass first finishes its move
  kUnmerged,  // a journal is left whose move the lists' changes do not merge
              // with: the pass writes nothing
  kInTheWay,  // a list, a loop batch file or the lock is no plain file
};

// Reports every finding and note in the lists of `lordDir`, the loop batch
// files compared with those a program in `homeDir` writes. Names that are
// no plain file are findings and are never opened. Reads only; raises
// RunFailure when a file that is there cannot be read.
NextPassView CheckModuleLists(const std::string& lordDir, const std::string& homeDir,
                              FindingReport& report);

}  // namespace zorb
