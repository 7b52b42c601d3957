/*
 * Starts benchmark processes and measures them through Linux's /proc, wait4 and inotify.
 * StartDetached returns a pid and the open end of the child's input pipe; the pid can be sampled
 * while the process runs, and reaping collects the kernel's totals and clears both fields. A
 * directory watch must be opened before the write it is to see, because inotify reports only later
 * events.
 */
#include "tests/support/bench_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "dos/upper_case.h"
#include "tests/support/child_process.h"
#include "tests/support/clock.h"

namespace zorb {

namespace {

ProcessUse Wait(DetachedProcess& process) {
  ProcessUse use;
  int status = 0;
  rusage usage{};
  // If wait4 fails, the defaults stay: exit status -1 and zero use.
  if (wait4(process.pid, &status, 0, &usage) == process.pid) {
    use.exitStatus = ExitCodeOf(status);
    use.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    use.peakMemoryKb = usage.ru_maxrss;
  }
  if (process.keyboardFd >= 0) close(process.keyboardFd);
  process.keyboardFd = -1;
  process.pid = -1;
  return use;
}

}  // namespace

DetachedProcess StartDetached(const std::vector<std::string>& argv, const std::string& workDir,
                              const std::vector<InheritedFd>& inherit) {
  int keyboard[2];
  // Close-on-exec keeps the write end out of child processes, so closing it here really ends the
  // input.
  if (pipe2(keyboard, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int pid = StartChild(argv, {.workDir = workDir, .in = keyboard[0], .inherit = inherit});
  close(keyboard[0]);
  return {pid, keyboard[1]};
}

ProcessUse ReapProcess(DetachedProcess& process) { return Wait(process); }

ProcessUse KillAndReap(DetachedProcess& process) {
  // The process must not have been reaped yet: Wait sets pid to -1, which kill takes as every
  // process it may signal.
  kill(process.pid, SIGKILL);
  return Wait(process);
}

bool ReadSchedStat(int pid, SchedFigures& figures) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long wait = 0;
  return static_cast<bool>(in >> figures.runNs >> wait >> figures.slices);
}

double ProcessCpuMs(int pid) {
  SchedFigures figures;
  if (ReadSchedStat(pid, figures)) return static_cast<double>(figures.runNs) / 1e6;
  // Without scheduler statistics: user + system clock ticks from stat.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    // Fields 14 and 15 are utime and stime; 250 ticks at 100 per second give 2500 ms.
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

DirectoryWatch WatchDirectory(const std::string& dir) {
  DirectoryWatch watch;
  // Non-blocking, so that WaitForWrite can empty the queue and leave the waiting to poll, which
  // keeps the deadline.
  watch.fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch.fd < 0 || inotify_add_watch(watch.fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
    throw std::runtime_error("cannot watch " + dir);
  return watch;
}

bool WaitForWrite(DirectoryWatch& watch, const std::string& name, int timeoutMs) {
  double deadline = NowMs() + timeoutMs;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    // With nothing queued n is -1 and the loop over events is skipped. This read comes before the
    // time check, so even a zero timeout sees events already queued.
    ssize_t n = read(watch.fd, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      auto* event = reinterpret_cast<inotify_event*>(buffer + at);
      if (event->len > 0 && UpperCase(event->name) == UpperCase(name)) return true;
      // Records vary in size: len counts the name with its padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (n > 0) continue;
    int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) return false;
    pollfd p{watch.fd, POLLIN, 0};
    poll(&p, 1, left);
  }
}

void CloseWatch(DirectoryWatch& watch) {
  if (watch.fd >= 0) close(watch.fd);
  watch.fd = -1;
}

std::string MachineDescription() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, model = "unknown processor";
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname host{};
  uname(&host);
  return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " processors, " +
         host.sysname + " " + host.release;
}

}  // namespace zorb
