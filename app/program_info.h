#pragma once
// What ZORB says of itself on request: its version and a short usage of its
// modes. Both come before any mode, so they never read zorb.cfg.
#include <string>

namespace zorb {

// "ZORB <version>" as one line (CR LF), the version being the build's.
std::string VersionText();

// The version line, then how each mode is started (CR LF lines).
std::string UsageText();

// The text a first word asks for: the usage for /?, -h and --help, the
// version for --version and VERSION (in any case); "" for every other word.
std::string ProgramInfoFor(const std::string& word);

}  // namespace zorb
