#pragma once
// One key press, taken whole. The local keyboard (LocalReadKey) and the door
// kit (DoorReadKey) give a function or cursor key as 0 and then its scan
// code; the scan code must never be read later as a key of its own (PgDn's
// scan code 81 is the letter Q).

namespace zorb {

// Reads one key from `readKey`; for 0 it reads the scan code too and gives 0.
int ReadWholeKey(int (*readKey)());

}  // namespace zorb
