#pragma once
// Running an Other Places entry's command the way LORD does: through the
// host's command interpreter.
#include <string>

namespace zorb {

// Runs `command` through the command interpreter and waits for it: on
// Windows `cmd /c command`, as the 32-bit LORDs run their modules; elsewhere
// the batch stand-in beside this program (`batch /C command`). While it runs
// the break keys belong to the command. Its exit code (0 to 255), or -1 when
// the interpreter could not be started.
int RunDosCommand(const std::string& command);

}  // namespace zorb
