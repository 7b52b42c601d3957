#pragma once
// Two process ids for tests of what a killed process leaves behind: one of
// a process that has ended (as a rewrite killed midway), one of a process
// that still runs.
#include <sys/types.h>

namespace zorb {

struct ProcessPair {
  ProcessPair();   // forks both; the ended one is reaped at once
  ~ProcessPair();  // stops the running one
  ProcessPair(const ProcessPair&) = delete;
  ProcessPair& operator=(const ProcessPair&) = delete;

  // Kills and reaps the running process (at most once).
  void Stop();

  pid_t gone;
  pid_t alive;
  bool stopped = false;
};

}  // namespace zorb
