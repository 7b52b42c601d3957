#pragma once
// Programs under test started as child processes: the one fork and exec
// behind PtyProcess, RunCaptured, StartDetached and the tests that give a
// program standard streams of their own.
#include <string>
#include <vector>

namespace zorb {

// A descriptor of the test handed to the program at a number of its choice,
// as a board leaves the caller's socket open across the start of a door.
struct InheritedFd {
  int fd;       // the test's descriptor
  int childFd;  // its number in the program (3 or more)
};

struct ChildSetup {
  std::string workDir = "";           // its working directory ("" = the test's)
  std::vector<std::string> env = {};  // "NAME=value", set over this process's environment
  // A terminal device made its controlling terminal and its three standard
  // streams ("" = none).
  std::string terminal = "";
  // Without a terminal: the test's descriptors that become its standard
  // input, output and error; -1 for /dev/null. With a terminal, an `err` of
  // 0 or more is its standard error instead of the terminal (a board's log).
  int in = -1;
  int out = -1;
  int err = -1;
  std::vector<InheritedFd> inherit = {};  // open at their numbers; every other descriptor is closed
  std::vector<std::string> unset = {};    // names taken out of the environment it gets
};

// Starts argv[0] (a path, or a name searched in PATH) in a session of its own,
// with SIGPIPE and SIGINT at their defaults; returns its process id. Throws
// when it cannot fork. A child that cannot enter its working directory (or
// open its terminal) ends with 126, one whose program cannot run with 127.
int StartChild(const std::vector<std::string>& argv, const ChildSetup& setup);

// A status from waitpid as the tests tell it: the exit code, or 128 + the
// number of the signal that ended the process.
int ExitCodeOf(int waitStatus);

// Waits up to `timeoutMs` for the child to end and reaps it: its ExitCodeOf.
// At the deadline it is killed and reaped, and the answer is -1.
int WaitChild(int pid, int timeoutMs);

}  // namespace zorb
