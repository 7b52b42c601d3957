#pragma once
// Where the build and the sources are, for tests.
#include <string>

namespace zorb {

// The build directory, with a trailing "/".
std::string BinaryDir();
// The source directory, with a trailing "/".
std::string SourceDir();
// build/ZORB.EXE.
std::string ZorbExe();
// build/tools/<name>.
std::string ToolPath(const std::string& name);
// Copies build/ZORB.EXE into `dir` (ending in "/") as ZORB.EXE, executable;
// returns its path. ZORB's HomeDir is the directory of the program itself,
// so a test that needs its own zorb.cfg runs its own copy.
std::string CopyZorbTo(const std::string& dir);

}  // namespace zorb
