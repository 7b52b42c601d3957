#pragma once
// Marking a test's file read-only as the host does: POSIX takes its write
// permission bits away, Windows sets its read-only attribute.
#include <string>

// False when the host refused.
bool MakeReadOnly(const std::string& path);
