#pragma once
// Programs on pseudo-terminals, for end-to-end tests: the sysop's console
// (a program with a pty as its controlling terminal) and the player's line
// (a bare pty pair). Waiting is always for expected output with a deadline.
// A PtyProcess's output is what a terminal receives: with the terminal's
// usual output processing each LF arrives as CR LF, so ZORB's CR LF comes as
// CR CR LF. Wait for needles without line ends, or read the screen through
// ScreenModel (tests/support/screen.h). A PtyPair's slave is raw: bytes
// pass unchanged.
#include <termios.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace zorb {

// The deadline of a wait for output or an end that must come. Generous: a
// wait ends as soon as its condition holds, and the sanitizer build on a
// machine running the whole suite at once can be many times slower.
constexpr int kWaitMs = 20000;

// Output read from a pty master, with a search position for WaitFor.
struct PtyOutput {
  int fd = -1;
  std::string bytes;      // everything read so far
  size_t searchFrom = 0;  // WaitFor looks from here; moves past each match
  bool closed = false;    // the other side is gone (EIO or end of file)
};

// Takes what is ready; when nothing is, waits up to `timeoutMs` for some.
void PumpPty(PtyOutput& out, int timeoutMs);

// Waits until `needle` appears after the last match; true when it did.
bool WaitForText(PtyOutput& out, const std::string& needle, int timeoutMs);

struct PtyProcess {
  // Starts argv[0] (a path, or a name searched in PATH) with a new pty as its
  // controlling terminal and stdin/stdout/stderr, in `workDir` ("" = here),
  // with `env` ("NAME=value") added to this process's environment and the
  // `inherit` descriptors open in it.
  PtyProcess(const std::vector<std::string>& argv, const std::string& workDir = "",
             const std::vector<std::string>& env = {}, int rows = 25, int cols = 80,
             const std::vector<InheritedFd>& inherit = {});
  ~PtyProcess();  // kills and reaps the program when it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Types bytes at the program's terminal.
  void Send(const std::string& bytes);
  // Waits until `needle` appears in the output after the previous match.
  bool WaitFor(const std::string& needle, int timeoutMs = kWaitMs);
  // All output so far (reads what is ready first).
  const std::string& Output();
  // Waits for the program to end: its exit code, 128 + signal number when a
  // signal ended it (termSignal set), -1 when it still runs at the deadline.
  int WaitExit(int timeoutMs = kWaitMs);
  // Ends the program with SIGKILL and reaps it.
  void Kill();
  // Sends a signal to the program.
  void Signal(int signo);
  // The terminal's settings as they stand now (also after the program ended:
  // the test keeps the terminal open).
  termios Settings() const;

  int pid = -1;
  int termSignal = 0;
  bool reaped = false;
  int exitStatus = -1;
  std::string slavePath;
  PtyOutput out;
  int slaveKeeper = -1;  // keeps the terminal alive for Settings()
};

// A bare pty pair: the test holds the master (the player's side), the program
// under test opens slavePath (its line). The slave is set raw and kept open
// by the pair until CloseKeeper, so bytes pass unchanged.
struct PtyPair {
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  void Send(const std::string& bytes);
  bool WaitFor(const std::string& needle, int timeoutMs = kWaitMs);
  const std::string& Output();
  // Closes the pair's own slave descriptor (so that the program closing the
  // line is seen as the other side going away).
  void CloseKeeper();
  // Closes the master: the program's line hangs up.
  void Hangup();

  int masterFd = -1;
  std::string slavePath;
  PtyOutput out;
  int slaveKeeper = -1;
};

// Opens a bare pty pair: {masterFd, slavePath, ...}, closed when it goes.
inline PtyPair OpenPtyPair() { return PtyPair(); }

}  // namespace zorb
