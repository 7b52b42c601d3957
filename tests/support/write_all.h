#pragma once
// Writing a test's bytes to a program's input (a pty master, a pipe).
#include <string>

namespace zorb {

// Writes all bytes to the descriptor, waiting while it is full (it may be
// non-blocking); stops at an error, as at a program that is gone.
void WriteAllTo(int fd, const std::string& bytes);

}  // namespace zorb
