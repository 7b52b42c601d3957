#pragma once
// ZORB's body below main(): the home directory and the choice of mode.
#include <string>
#include <vector>

namespace zorb {

// The program's body: HomeDir, then the mode dispatch on the first argument.
// `args` are the command-line words after the program name.
void RunZorb(const std::vector<std::string>& args);

}  // namespace zorb
