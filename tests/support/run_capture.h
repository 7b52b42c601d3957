#pragma once
// Runs a program with pipes for its standard streams, for tests that need no
// terminal: a piped keyboard, captured output, the exit code.
#include <string>
#include <vector>

namespace zorb {

struct CapturedRun {
  int exitCode = -1;   // 128 + signal when a signal ended it; -1 at the deadline
  std::string output;  // standard output and standard error, interleaved
};

// Starts argv[0] in `workDir` ("" = here) with `input` as its whole standard
// input (then end of input), waits at most `timeoutMs` for its end (killing
// it at the deadline) and returns what it wrote and its exit code.
CapturedRun RunCaptured(const std::vector<std::string>& argv, const std::string& workDir = "",
                        const std::string& input = "", int timeoutMs = 10000);

}  // namespace zorb
