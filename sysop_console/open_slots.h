#pragma once
// The number of open places in LORD's own menu, as the console asks for it.

namespace zorb {

// The open-places question, asked until the sysop types a number from 1 to 8.
int AskOpenSlots();

// Main-menu key C: asks the open-places question and rewrites zorb.cfg with
// its first two lines unchanged and the new number as line 3.
void ChangeOpenSlots();

}  // namespace zorb
