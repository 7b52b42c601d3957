#pragma once
// Marking a test's file read-only (or hidden) as the host does: POSIX takes
// its write permission bits away, Windows sets its read-only attribute.
#include <string>

namespace zorb {

// False when the host refused.
bool MakeReadOnly(const std::string& path);

// Windows only: sets the file's hidden attribute (a POSIX name is hidden by
// its leading dot, not by a mark). False when the host refused.
bool MakeHidden(const std::string& path);

}  // namespace zorb
