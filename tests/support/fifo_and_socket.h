#pragma once
// Entries that exist but are no plain files, for the tests that ZORB refuses
// them (POSIX hosts).
#include <string>

namespace zorb {

// A FIFO at `path`, in place of whatever was there; false when it cannot be
// made.
bool MakeFifo(const std::string& path);

// The name of a Unix-domain socket at `path`, in place of whatever was there
// (the socket itself is closed again: the name stays); false when it cannot
// be made (the path too long for a socket's name, for one).
bool MakeSocketName(const std::string& path);

}  // namespace zorb
