#pragma once
// A module that is a batch file, as the page's loop meets it: the loop shows
// the page again only when the module ends with errorlevel 0, and a batch
// file ends with the errorlevel of the last command that set one.
#include <string>
#include <vector>

namespace zorb {

// True when the last command of the batch file's lines that sets the
// errorlevel sets 0: "exit /b 0" (the one way every cmd, wine's too, sets it).
// Lines that leave the errorlevel as it is are passed over on the way up:
// empty lines, REM and "::" comments, labels, ECHO, CLS, PAUSE, SETLOCAL,
// ENDLOCAL, "goto :eof" and a bare "exit /b". False for any other last
// command (a program, whose exit code nobody knows here; "exit 0", which
// ends the whole interpreter, the loop with it) and for no command at all.
bool EndsWithErrorlevelZero(const std::vector<std::string>& lines);

}  // namespace zorb
