#pragma once
// Processes for the benchmarks: started without a terminal, measured while
// they run, reaped with their resource use; and a watch on a directory that
// tells when a file is written there.
#include <string>
#include <vector>

#include "tests/support/pty_process.h"

namespace zorb {

// A program started by StartDetached.
struct DetachedProcess {
  int pid = -1;
  int keyboardFd = -1;  // the write end of its standard input, held open
};

// Starts argv[0] in `workDir` in a session of its own with no controlling
// terminal: standard input a pipe that never delivers (until the process is
// reaped), standard output and error /dev/null, and the `inherit`
// descriptors open at their numbers.
DetachedProcess StartDetached(const std::vector<std::string>& argv, const std::string& workDir,
                              const std::vector<InheritedFd>& inherit = {});

// What a process used, as its parent learns it at the end.
struct ProcessUse {
  int exitStatus = -1;    // exit code, or 128 + signal
  double cpuMs = 0;       // user + system time
  long peakMemoryKb = 0;  // maximum resident set size
};

// Waits for the process to end.
ProcessUse ReapProcess(DetachedProcess& process);

// Ends the process with SIGKILL and reaps it.
ProcessUse KillAndReap(DetachedProcess& process);

// The processor time the running process has used so far, in milliseconds,
// to the nanosecond where the kernel reports it (/proc/<pid>/schedstat).
double ProcessCpuMs(int pid);

// A process's scheduler figures from /proc/<pid>/schedstat.
struct SchedFigures {
  long long runNs = 0;   // nanoseconds on the processor
  long long slices = 0;  // times it was scheduled
};

// Reads the figures; false when the kernel has none.
bool ReadSchedStat(int pid, SchedFigures& figures);

// Sleeps for `ms` milliseconds.
void SleepMs(int ms);

// A watch on one directory for files written there (created and closed, or
// renamed into it).
struct DirectoryWatch {
  int fd = -1;
};

DirectoryWatch WatchDirectory(const std::string& dir);

// Waits until a file named `name` (compared without regard to case) is
// written in the watched directory; true when it was within the time.
bool WaitForWrite(DirectoryWatch& watch, const std::string& name, int timeoutMs);

void CloseWatch(DirectoryWatch& watch);

// One line that names this machine's processor and kernel.
std::string MachineDescription();

}  // namespace zorb
