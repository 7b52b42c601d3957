#pragma once
// Running another program from a DOS stand-in and waiting for it.
#include <string>
#include <vector>

namespace zorb {

// Runs argv[0] with `argv` and waits for it. Like DOS, the break keys belong
// to the program while it runs: this process ignores SIGINT and SIGQUIT
// meanwhile, the child keeps the settings it had. When the program cannot be
// started, the child calls `startFailed` with argv[0] and ends with 127. The
// wait status, or -1 when no child could be made.
int RunChildProgram(const std::vector<std::string>& argv,
                    void (*startFailed)(const std::string& program));

}  // namespace zorb
