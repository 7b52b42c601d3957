#pragma once
// Windows programs under wine, for the end-to-end tests of the Windows build
// the release ships: build-win32/ZORB.EXE (32-bit) and the Windows stand-ins
// under 32-bit wine, with wine's own cmd.exe as the command interpreter.
// Every run has pipes as its standard handles (no console), the tests' own
// 32-bit wine prefix under build-win32/, and no wine diagnostics on
// standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/pty_process.h"

namespace zorb {

// The deadline of a wait under wine: a wine program starts in about a second
// once the wine server is up, a cold prefix takes many.
constexpr int kWineWaitMs = 60000;

// build-win32/ of the source tree, with a trailing "/".
std::string WinBuildDir();
// build-win32/ZORB.EXE.
std::string WinZorbExe();
// build-win32/tools/<name>.exe.
std::string WinToolPath(const std::string& name);
// The reason the Windows end-to-end tests cannot run ("" when they can):
// build-win32/ZORB.EXE not built, or no 32-bit wine loader.
std::string WineMissing();
// Skips the test, saying why, when WineMissing tells a reason.
#define SKIP_WITHOUT_WINDOWS_BUILD()               \
  do {                                             \
    std::string missing = WineMissing();           \
    if (!missing.empty()) GTEST_SKIP() << missing; \
  } while (0)

// The tests' wine prefix (made on first use), without a trailing "/".
std::string WinePrefixDir();

// Ends the wine server of the tests' prefix and what still runs in it
// (wineserver -k); the exit code of wineserver, 0 when a server was ended.
int EndWineServer();

// A COM port of the tests' wine prefix that is a Linux device (a pty in the
// tests): \\.\COM<number> opens `device`. The first free number from 10 is
// taken, so tests running at once each have their own; the port goes when
// this does.
struct WineComPort {
  explicit WineComPort(const std::string& device);
  ~WineComPort();
  WineComPort(const WineComPort&) = delete;
  WineComPort& operator=(const WineComPort&) = delete;

  int number = 0;    // 0 when no port could be made
  std::string name;  // \\.\COM<number>
  std::string link;  // the prefix's dosdevices entry
};

// A drive of the tests' wine prefix that is a Linux directory: the drive's
// root is `dir`. The first free letter from D is taken, so tests running at once
// each have their own; the drive goes when this does.
struct WineDrive {
  explicit WineDrive(const std::string& dir);
  ~WineDrive();
  WineDrive(const WineDrive&) = delete;
  WineDrive& operator=(const WineDrive&) = delete;

  // The path on this drive of `linuxPath` (an absolute path inside `dir`),
  // with backslashes.
  std::string Path(const std::string& linuxPath) const;

  char letter = 0;   // 0 when no drive could be made
  std::string dir;   // the Linux directory, with a trailing "/"
  std::string link;  // the prefix's dosdevices entry
};

// The wine drive path of an absolute Linux path: Z: and backslashes.
std::string WinePath(const std::string& linuxPath);

// Where a PipedProcess runs: a Windows program under wine, or a program of
// this host (the Linux build beside the Windows one).
enum class RunOn { Wine, Linux };

// A program with pipes for standard input and output: the test holds the
// player's side of a STDIO line. Standard error is kept apart. The pipe stays
// open until CloseInput, as a caller stays connected: the end of the pipe is
// a hangup to ZORB's door.
struct PipedProcess {
  // Starts argv[0] (under wine: a Linux path of a .exe, or "cmd" for wine's
  // cmd.exe) in `workDir` ("" = here).
  explicit PipedProcess(const std::vector<std::string>& argv, const std::string& workDir = "",
                        RunOn host = RunOn::Wine);
  ~PipedProcess();  // ends the program and what it started when it still runs
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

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

// A Windows program under wine with pipes as its standard handles.
using WineProcess = PipedProcess;

// The outcome of RunPiped.
struct PipedRun {
  int exitCode = -1;   // -1 when it still ran at the deadline
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs a program with `input` on its standard input, which stays open until
// the program ends (at most `timeoutMs`), then closes.
PipedRun RunPiped(const std::vector<std::string>& argv, const std::string& workDir,
                  const std::string& input, RunOn host, int timeoutMs = kWineWaitMs);

// RunPiped under wine.
PipedRun RunUnderWine(const std::vector<std::string>& argv, const std::string& workDir = "",
                      const std::string& input = "", int timeoutMs = kWineWaitMs);

}  // namespace zorb
