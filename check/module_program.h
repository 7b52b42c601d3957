#pragma once
// The program a module's command line starts, found as the command
// interpreter finds it when LORD (or a page's run batch) runs the line from
// LORD's directory.
#include <string>

namespace zorb {

struct ModuleProgram {
  std::string word;      // the command's program word as written ("call" passed
                         // over, quotes taken off); "" when the line starts an
                         // internal command of the interpreter or holds no word
  std::string path;      // the program found, as stored on disk; "" for none
  bool isBatch = false;  // the program is a batch file
};

// The first word of `command` (after "call" and a leading "@"), looked up
// without regard to case: a word naming a path from LORD's directory, a bare
// name in LORD's directory and then along the PATH; a name without an
// extension with each of the host's program extensions.
ModuleProgram FindModuleProgram(const std::string& command, const std::string& lordDir);

}  // namespace zorb
