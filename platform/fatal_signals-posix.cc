#include "platform/fatal_signals.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace zorb {

namespace {

struct KeptTerminal {
  volatile sig_atomic_t used = 0;
  int fd = -1;
  termios settings{};
};

constexpr int kSlots = 4;
KeptTerminal gKept[kSlots];

char gScreen[256];
volatile sig_atomic_t gScreenLength = 0;

// The synchronous crash signals, raised by the failing instruction itself
// (and SIGABRT, the end of abort()): after one nothing more can be trusted
// to run. Every other signal that would end the program is recorded by
// platform/signals and ends it through the exit steps; SIGXFSZ is ignored
// so that the write over the file-size limit fails instead.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

// The action each signal had before (a sanitizer's report, or the default).
struct sigaction gFormer[NSIG];

// A crash on an overflowed stack needs a stack of its own for the handler.
alignas(16) char gAltStack[256 * 1024];

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

void OnFatalSignal(int signo) {
  // Putting a terminal back from the background would stop the program.
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  for (KeptTerminal& kept : gKept)
    if (kept.used) tcsetattr(kept.fd, TCSANOW, &kept.settings);
  if (gScreenLength > 0) WriteAll(1, gScreen, static_cast<size_t>(gScreenLength));
  sigprocmask(SIG_SETMASK, &before, nullptr);

  // The signal takes its former course: a sanitizer's report, else the
  // default end. A fault that was sent with kill would not come back by
  // itself, so the signal is raised again, now unblocked.
  struct sigaction former = gFormer[signo];
  if (former.sa_handler == SIG_IGN) former.sa_handler = SIG_DFL;
  sigaction(signo, &former, nullptr);
  sigset_t self;
  sigemptyset(&self);
  sigaddset(&self, signo);
  sigprocmask(SIG_UNBLOCK, &self, nullptr);
  raise(signo);
  // A former handler that returned: end by the default action all the same.
  signal(signo, SIG_DFL);
  raise(signo);
  _exit(128 + signo);
}

// One call per signal: the action is set and the former one taken in the
// same call; a signal the parent ignored gets its ignoring back (the caller
// blocks the signals meanwhile, so none comes in between).
void Catch(int signo) {
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  sigfillset(&action.sa_mask);  // nothing else runs while the terminals are put back
  action.sa_flags = SA_ONSTACK;
  if (sigaction(signo, &action, &gFormer[signo]) != 0) return;
  if (gFormer[signo].sa_handler == SIG_IGN && !(gFormer[signo].sa_flags & SA_SIGINFO))
    sigaction(signo, &gFormer[signo], nullptr);
}

bool gInstalled = false;

}  // namespace

void FatalSignalsInstall() {
  if (gInstalled) return;
  gInstalled = true;
  signal(SIGXFSZ, SIG_IGN);
  // A stack of our own unless one is there already (a sanitizer's).
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t mine = {};
    mine.ss_sp = gAltStack;
    mine.ss_size = sizeof gAltStack;
    sigaltstack(&mine, nullptr);
  }
  // An ignored signal that comes while its action is briefly ours stays
  // pending until its ignoring is back, which discards it.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  for (int signo : kCrashSignals) Catch(signo);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

int FatalSignalsKeepTerminal(int fd) {
  termios settings;
  if (isatty(fd) != 1 || tcgetattr(fd, &settings) != 0) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (gKept[slot].used) continue;
    gKept[slot].fd = fd;
    gKept[slot].settings = settings;
    gKept[slot].used = 1;  // last: the handler sees a slot only when it is whole
    return slot;
  }
  return -1;
}

void FatalSignalsForget(int slot) {
  if (slot >= 0 && slot < kSlots) gKept[slot].used = 0;
}

void FatalSignalsSetScreenRestore(std::string_view bytes) {
  gScreenLength = 0;  // first: the handler never sees a half-written copy
  const size_t length = bytes.size() < sizeof gScreen ? bytes.size() : sizeof gScreen - 1;
  std::memcpy(gScreen, bytes.data(), length);
  gScreenLength = static_cast<sig_atomic_t>(length);
}

}  // namespace zorb
