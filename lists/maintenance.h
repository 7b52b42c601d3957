#pragma once
// The maintenance pass over LordDir's module lists. Its screen,
// ShowMaintenancePass (lists/maintenance_screen.h), puts the banner, zorb.cfg,
// "Finished." and the MORE prompt around this file loop.
#include <string>
#include <vector>

#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "text/color_text.h"

namespace zorb {

// The order repair of 3RDPARTY.DAT: its page entries are put back on top,
// in page order, by exchanging pairs; the lines are only ever reordered, and
// a repaired file needs no second repair. True when they were out of place
// (the file is then to be rewritten, whether or not an exchange was made).
bool RepairPageEntryOrder(ModuleListFile& file);

// The maintenance pass over LordDir: 3RDPARTY.DAT ends with at most nine
// entries, its page entries first in page order and no more modules than its
// open places leave room for; the rest are moved down the pages, each page
// that holds modules has its page entry and loop batch file, and a surplus on
// page 9 stays there and is told in one line. Modules are never compared: a
// module listed twice stays listed twice. The "Checking"/"Fixing" lines go to
// `sink`. A move that a pass left unfinished is finished first; when the
// lists' changes since do not merge with it, nothing is written and the
// sysop is told what to do. Raises RunFailure when a file cannot be read or
// written.
//
// Passes over the same LordDir take turns through the lock file
// zorbpass.lck there: a pass that finds another one running waits for it up
// to `lockWaitMs`, and then leaves the lists to it with a line that says so.
void MaintainModuleLists(const std::string& lordDir, int openSlots, const ColorSink& sink,
                         int lockWaitMs = kPassLockWaitMs);

// What the next pass over LordDir's lists would write, worked out by the
// pass's own plan and written nowhere (for ZORB.EXE CHECK, so that a sysop
// sees the effect of an install before LORD's next start). A journal left
// by a pass cut short is not looked at (the pass finishes it first), nor is
// the lock. Raises RunFailure when a list cannot be read.
struct PassPreview {
  struct Write {
    int page;           // 0: 3RDPARTY.DAT, else the page file
    std::string bytes;  // what the pass leaves in it
  };
  std::vector<Write> writes;        // the lists it changes, 3RDPARTY.DAT first
  std::vector<int> loopBatchPages;  // the pages whose loop batch file it makes
};
PassPreview PreviewModuleLists(const std::string& lordDir, int openSlots);

// The sysop's lines when the changes to the lists since a pass was cut
// short do not merge with its move (InterruptedMove::kUnmerged): that nothing was
// written, and what to mend by hand. Whatever meets such a journal (the
// pass, uninstall) tells it so.
void TellUnmergedInterruptedMove(const std::string& lordDir, const InterruptedMoveEnd& cut,
                                 const ColorSink& sink);

}  // namespace zorb
