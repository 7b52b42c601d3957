#pragma once
// Windows programs under wine, for the end-to-end tests of the Windows build:
// build-win/ZORB.EXE and the Windows stand-ins, with wine's own cmd.exe as
// the command interpreter. Every run has pipes as its standard handles (no
// console), the tests' own wine prefix under build-win/, and no wine
// diagnostics on standard error.
#include <string>
#include <vector>

#include "tests/support/pty_process.h"

// The deadline of a wait under wine: a wine program starts in about a second
// once the wine server is up, a cold prefix takes many.
constexpr int kWineWaitMs = 60000;

// build-win/ of the source tree, with a trailing "/".
std::string WinBuildDir();
// build-win/ZORB.EXE.
std::string WinZorbExe();
// build-win/tools/<name>.exe.
std::string WinToolPath(const std::string& name);
// The reason the Windows end-to-end tests cannot run ("" when they can):
// build-win/ZORB.EXE not built, or no wine loader.
std::string WineMissing();

// The wine drive path of an absolute Linux path: Z: and backslashes.
std::string WinePath(const std::string& linuxPath);

// A Windows program under wine with pipes for standard input and output: the
// test holds the player's side of a STDIO line. Standard error is kept apart.
struct WineProcess {
  // Starts argv[0] (a Linux path of a .exe, or "cmd" for wine's cmd.exe)
  // in `workDir` ("" = here).
  explicit WineProcess(const std::vector<std::string>& argv, const std::string& workDir = "");
  ~WineProcess();  // ends the program and what it started when it still runs
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  // Types bytes at the program's standard input.
  void Send(const std::string& bytes);
  // Closes the program's standard input (the end of the pipe).
  void CloseInput();
  // Waits until `needle` appears on standard output after the previous match.
  bool WaitFor(const std::string& needle, int timeoutMs = kWineWaitMs);
  // Standard output so far (reads what is ready first).
  const std::string& Output();
  // Standard error so far.
  const std::string& Errors();
  // Waits for the program's end: its exit code, -1 when it still runs at the
  // deadline. Standard output is taken meanwhile.
  int WaitExit(int timeoutMs = kWineWaitMs);
  // Ends the program's process group with SIGKILL and reaps it.
  void Kill();

  int pid = -1;
  bool reaped = false;
  int exitStatus = -1;
  int inFd = -1;
  PtyOutput out;  // standard output (a pipe, read like a pty master)
  PtyOutput err;  // standard error
};

// Runs a Windows program under wine with `input` as its whole standard input
// and waits at most `timeoutMs` for its end. exitCode is -1 at the deadline.
struct WineRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};
WineRun RunUnderWine(const std::vector<std::string>& argv, const std::string& workDir = "",
                     const std::string& input = "", int timeoutMs = kWineWaitMs);
