#pragma once
// ZORB.EXE CHECK: the sysop's check of the whole installation.

namespace zorb {

// Checks the installation of ZORB's home (installation_check.h) and prints
// one line per finding or note on standard output, then what the next
// maintenance pass would do, then the count line. Writes no file. Ends the
// program: exit code 0 when nothing was found (notes alone leave it 0), 1
// otherwise; a file that is there but cannot be read ends it with that
// failure's code.
[[noreturn]] void RunCheck();

}  // namespace zorb
