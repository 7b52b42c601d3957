#pragma once
// The maintenance pass over LordDir's module lists. Its mode entry,
// RunMaintenance (maint/maint_mode.h), puts the banner, zorb.cfg, "Finished."
// and the MORE prompt around this file loop.
#include <string>
#include <vector>

#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "lists/pass_lock.h"
#include "text/color_text.h"

// The order repair of 3RDPARTY.DAT. It is out of place when pair positions 1
// to OwnCount (as far as the entry lines reach) do not each begin with an own
// line, or positions 1 to the number of page entries (the entry lines, all
// but the last, that hold a "ZORB" + N + ".BAT") do not each begin with a
// page entry. Then each position i in turn that does not begin with the i-th
// page entry in page order takes it: the first entry line but the last, from
// the position on, that holds that entry's "ZORB" + N + ".BAT" and the line
// after it change places with the pair. Such rounds go on until the page
// entries are on top or a round changes nothing, so that a repaired file
// needs no second repair. True when out of place (the file is then to be
// rewritten, whether or not an exchange was made); the lines are only ever
// reordered.
bool RepairPageEntryOrder(ModuleListFile& file);

// The file loop: 3RDPARTY.DAT, then page files 1, 2, ... up to the first one
// missing (or page 9). Puts page entries back at the top of 3RDPARTY.DAT,
// keeps what fits each file and moves the rest to the end of the next page,
// adding a page entry and a loop batch file where a new page is needed.
// Every page that holds modules gets its entry, and the entries take their
// places in LORD's menu: 3RDPARTY.DAT ends with at most nine entries, its
// page entries first in page order, and no more modules than its open places
// leave room for. The whole pass is worked out in memory first (its
// "Checking"/"Fixing" lines go to `sink`), then written; more than one write
// goes through the move journal (move_journal.h), and a journal left by a
// pass cut short is finished before anything else (merged with the lists'
// changes since, when they were changed; when they do not merge, the pass
// writes nothing and tells the sysop what to do). Modules are never
// compared: a module listed twice stays listed twice. A surplus on page 9
// stays there and is told in one line. Raises RunFailure when a file cannot
// be read or written.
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
// short do not merge with its move (CutMove::kUnmerged): that nothing was
// written, and what to mend by hand. Whatever meets such a journal (the
// pass, uninstall) tells it so.
void TellUnmergedCutMove(const std::string& lordDir, const CutMoveEnd& cut, const ColorSink& sink);
