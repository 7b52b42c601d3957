#pragma once
// The local console's line input, as the sysop's console asks for a path.
#include <string>

namespace zorb {

// The local console's line input with an initial text shown and editable
// (Backspace only, at most kMaxColorText characters); ends on Enter, or at
// once on a function or cursor key.
std::string LocalReadLine(const std::string& initial);

}  // namespace zorb
