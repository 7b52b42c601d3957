#pragma once
// The maintenance pass over LordDir's module lists. RunMaintenance (declared
// in app/modes.h) is its mode entry: the banner, zorb.cfg, this file loop,
// "Finished." and the MORE prompt.
#include <string>
#include <string_view>

#include "lists/module_list.h"
#include "text/color_text.h"

// OpenSlots from zorb.cfg's third line: a whole decimal number after leading
// blanks (anything else on the line, a trailing blank included, gives 0),
// taken modulo 256; 0 or more than 8 gives 2.
int OpenSlotsFromLine(std::string_view line);

// The order repair of 3RDPARTY.DAT: pair positions 1 to OwnCount (as far as
// the entry lines reach) should each begin with an own line. For each one
// that does not, in turn, the first entry line but the last that holds
// "ZORB" + i + ".BAT" and the line after it change places with the pair.
// True when a position was out of place (the file is then to be rewritten,
// whether or not an exchange was made); the lines are only ever reordered.
bool RepairPageEntryOrder(ModuleListFile& file);

// The file loop: 3RDPARTY.DAT, then page files 1, 2, ... up to the first one
// missing (or page 9). Puts page entries back at the top of 3RDPARTY.DAT,
// keeps what fits each file and moves the rest to the end of the next page,
// adding a page entry and a loop batch file where a new page is needed.
// Writes its "Checking"/"Fixing" lines to `sink`. Every move appends to the
// next page before it shortens the file it leaves, a new page entry is in
// 3RDPARTY.DAT before modules reach its page, and each file is replaced
// atomically: a pass cut short anywhere leaves every module in some file,
// and the next pass finishes the move without listing anything twice. Lines
// moving on from a page into page 2 to 9 give that page its entry when
// 3RDPARTY.DAT has none for it. No page gets a second page entry, and the
// fix of 3RDPARTY.DAT adds none while page 9 exists. A surplus on page 9
// stays there and is told in one line. Raises RunFailure when a file cannot
// be read or written.
void MaintainModuleLists(const std::string& lordDir, int openSlots, const ColorSink& sink);
