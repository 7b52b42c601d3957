#include "tests/support/wine.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/clock.h"
#include "tests/support/paths.h"
#include "tests/support/write_all.h"

namespace zorb {

namespace {

// The release's ZORB.EXE is the 32-bit build: it runs under 32-bit wine, in
// a 32-bit prefix as on a 32-bit Windows.
const char kWineLoader[] = "/usr/lib/wine/wine";
const char kWineServer[] = "/usr/lib/wine/wineserver";

std::string PrefixDir() { return WinBuildDir() + "wine-tests"; }

// What a wine run adds to this process's environment: the tests' prefix (a
// 32-bit one), no diagnostics, and no offer to install wine's browser and
// .NET stand-ins when the prefix is made.
std::vector<std::string> WineEnvironment() {
  return {"WINEPREFIX=" + PrefixDir(), "WINEARCH=win32", "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml="};
}

// Starts the program in its own group (ended as one) with no controlling
// terminal.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& workDir, int in, int out,
            int err, RunOn host = RunOn::Wine) {
  std::vector<std::string> args;
  if (host == RunOn::Wine) args.push_back(kWineLoader);
  args.insert(args.end(), argv.begin(), argv.end());
  return StartChild(
      args, {.workDir = workDir, .env = WineEnvironment(), .in = in, .out = out, .err = err});
}

// Makes the tests' prefix once: the first wine run creates it, which takes
// several seconds; test programs running at once wait for each other here.
void EnsurePrefix() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::filesystem::create_directories(WinBuildDir());
    std::string lockPath = WinBuildDir() + "wine-tests.lock";
    int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (!std::filesystem::exists(PrefixDir() + "/system.reg")) {
      pid_t pid = Spawn({"cmd", "/c", "exit"}, "", null, null, null);
      int status = 0;
      if (pid > 0) waitpid(pid, &status, 0);
    }
    // The prefix's server stays up for half a minute after its last program
    // (wine's own default is three seconds): a test that starts a wine
    // program just as the server shuts down would meet "wine client error"
    // instead of its program. When a server is up already this does nothing.
    pid_t server = Spawn({kWineServer, "-p", "30"}, "", null, null, null, RunOn::Linux);
    int status = 0;
    if (server > 0) waitpid(server, &status, 0);
    close(null);
    if (lock >= 0) close(lock);  // releases the lock
  });
}

}  // namespace

std::string WinBuildDir() { return SourceDir() + "build-win32/"; }

std::string WinZorbExe() { return WinBuildDir() + "ZORB.EXE"; }

std::string WinToolPath(const std::string& name) {
  return WinBuildDir() + "tools/" + name + ".exe";
}

std::string WineMissing() {
  if (!std::filesystem::exists(WinZorbExe())) return "build-win32/ZORB.EXE was not built";
  if (access(kWineLoader, X_OK) != 0) return "32-bit wine (wine32:i386) is not installed";
  return "";
}

std::string WinePrefixDir() {
  EnsurePrefix();
  return PrefixDir();
}

WineComPort::WineComPort(const std::string& device) {
  std::string devices = WinePrefixDir() + "/dosdevices/";
  // symlink() fails on a name that is taken: the number is this port's alone.
  for (int n = 10; n < 256 && number == 0; ++n) {
    std::string candidate = devices + "com" + std::to_string(n);
    if (symlink(device.c_str(), candidate.c_str()) == 0) {
      number = n;
      link = candidate;
      name = "\\\\.\\COM" + std::to_string(n);
    }
  }
}

WineComPort::~WineComPort() {
  if (!link.empty()) unlink(link.c_str());
}

WineDrive::WineDrive(const std::string& directory) : dir(directory) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  std::string devices = WinePrefixDir() + "/dosdevices/";
  // As with the COM ports, symlink() fails on a letter that is taken (C: and
  // Z: of the prefix itself, or another test's drive).
  for (char l = 'd'; l <= 'y' && letter == 0; ++l) {
    std::string candidate = devices + l + ":";
    if (symlink(dir.c_str(), candidate.c_str()) == 0) {
      letter = static_cast<char>(l - 'a' + 'A');
      link = candidate;
    }
  }
}

WineDrive::~WineDrive() {
  if (!link.empty()) unlink(link.c_str());
}

std::string WineDrive::Path(const std::string& linuxPath) const {
  std::string path = std::string(1, letter) + ":\\" + linuxPath.substr(dir.size());
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string WinePath(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

PipedProcess::PipedProcess(const std::vector<std::string>& argv, const std::string& workDir,
                           RunOn host) {
  if (host == RunOn::Wine) EnsurePrefix();
  int in[2], outPipe[2], errPipe[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make pipes");
  }
  pid = Spawn(argv, workDir, in[0], outPipe[1], errPipe[1], host);
  close(in[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  signal(SIGPIPE, SIG_IGN);  // a program that ended makes Send fail, not the test
  inFd = in[1];
  out.fd = outPipe[0];
  err.fd = errPipe[0];
  fcntl(out.fd, F_SETFL, O_NONBLOCK);
  fcntl(err.fd, F_SETFL, O_NONBLOCK);
}

PipedProcess::~PipedProcess() {
  if (!reaped) Kill();
  // What the program started (cmd, a module) goes with it.
  if (pid > 0) kill(-pid, SIGKILL);
  if (inFd >= 0) close(inFd);
  if (out.fd >= 0) close(out.fd);
  if (err.fd >= 0) close(err.fd);
}

void PipedProcess::Send(const std::string& bytes) {
  if (inFd >= 0) WriteAllTo(inFd, bytes);
}

void PipedProcess::CloseInput() {
  if (inFd >= 0) close(inFd);
  inFd = -1;
}

bool PipedProcess::WaitFor(const std::string& needle, int timeoutMs) {
  PumpPty(err, 0);
  return WaitForText(out, needle, timeoutMs);
}

const std::string& PipedProcess::Output() {
  PumpPty(out, 0);
  return out.bytes;
}

const std::string& PipedProcess::Errors() {
  PumpPty(err, 0);
  return err.bytes;
}

int PipedProcess::WaitExit(int timeoutMs) {
  double deadline = NowMs() + timeoutMs;
  int pidfd = reaped ? -1 : static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  while (!reaped) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      exitStatus = ExitCodeOf(status);
      break;
    }
    double left = deadline - NowMs();
    if (left <= 0) break;
    // Output is taken while waiting, so a talkative program never blocks on
    // a full pipe; the pipes may outlive the program (a child holds them),
    // so the end that counts is the process's.
    pollfd fds[3] = {{out.closed ? -1 : out.fd, POLLIN, 0},
                     {err.closed ? -1 : err.fd, POLLIN, 0},
                     {pidfd, POLLIN, 0}};
    int wait = static_cast<int>(left);
    if (pidfd < 0 && wait > 10) wait = 10;
    poll(fds, 3, wait);
    PumpPty(out, 0);
    PumpPty(err, 0);
  }
  if (pidfd >= 0) close(pidfd);
  PumpPty(out, 0);
  PumpPty(err, 0);
  return reaped ? exitStatus : -1;
}

void PipedProcess::Kill() {
  if (reaped || pid <= 0) return;
  kill(-pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  reaped = true;
  exitStatus = 128 + SIGKILL;
}

PipedRun RunPiped(const std::vector<std::string>& argv, const std::string& workDir,
                  const std::string& input, RunOn host, int timeoutMs) {
  PipedProcess process(argv, workDir, host);
  process.Send(input);
  PipedRun run;
  run.exitCode = process.WaitExit(timeoutMs);
  process.CloseInput();
  run.output = process.Output();
  run.errors = process.Errors();
  return run;
}

int EndWineServer() {
  return RunPiped({kWineServer, "-k"}, "", "", RunOn::Linux, kWineWaitMs).exitCode;
}

PipedRun RunUnderWine(const std::vector<std::string>& argv, const std::string& workDir,
                      const std::string& input, int timeoutMs) {
  return RunPiped(argv, workDir, input, RunOn::Wine, timeoutMs);
}

}  // namespace zorb
