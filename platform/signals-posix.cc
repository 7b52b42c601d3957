#include "platform/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace zorb {

namespace {

// The signals ZORB acts on, and what each is to it. Besides the break key,
// the hangup and SIGTERM, every other asynchronous signal whose default
// action would end the program (a board's CPU limit, a stray kill, an alarm)
// ends it as SIGTERM does, through the exit steps. The synchronous crash
// signals are not here: after one nothing can be trusted to run
// (platform/fatal_signals). The real-time signals, which have no fixed
// numbers, are handled as SIGTERM too.
struct HandledSignal {
  int signo;
  PendingSignal kind;
  bool evenIfIgnored;  // taken over also from a parent that ignored it
};

constexpr HandledSignal kHandled[] = {
    {SIGINT, PendingSignal::Break, true},
    {SIGHUP, PendingSignal::Hangup, true},
    {SIGTERM, PendingSignal::Terminate, true},
    // A signal the parent ignored (a shell's background job ignores SIGQUIT)
    // stays ignored.
    {SIGQUIT, PendingSignal::Terminate, false},
    {SIGUSR1, PendingSignal::Terminate, false},
    {SIGUSR2, PendingSignal::Terminate, false},
    {SIGALRM, PendingSignal::Terminate, false},
    {SIGXCPU, PendingSignal::Terminate, false},
    {SIGVTALRM, PendingSignal::Terminate, false},
    {SIGPROF, PendingSignal::Terminate, false},
    {SIGIO, PendingSignal::Terminate, false},
    // A write to a reader that is gone raises SIGPIPE as well as failing
    // (EPIPE): handled, not left at its default, it never kills the run
    // silently, and one sent by hand ends it as SIGTERM does.
    {SIGPIPE, PendingSignal::Terminate, false},
#ifdef SIGSTKFLT
    {SIGSTKFLT, PendingSignal::Terminate, false},
#endif
#ifdef SIGPWR
    {SIGPWR, PendingSignal::Terminate, false},
#endif
};

// Arrival stamps per kind (0 = not pending), so that SignalsTake hands
// them out in the order they came.
volatile sig_atomic_t gStamp[3] = {0, 0, 0};
volatile sig_atomic_t gClock = 0;
int gWake[2] = {-1, -1};
bool gInstalled = false;

// The stamp slot of a signal's kind: the break key, the hangup, the rest.
int SlotOf(int signo) {
  PendingSignal kind = PendingSignal::Terminate;  // a real-time signal
  for (const HandledSignal& h : kHandled)
    if (h.signo == signo) kind = h.kind;
  return kind == PendingSignal::Break ? 0 : kind == PendingSignal::Hangup ? 1 : 2;
}

void OnSignal(int signo) {
  int saved = errno;
  int slot = SlotOf(signo);
  if (gStamp[slot] == 0) {
    gClock = gClock + 1;
    gStamp[slot] = gClock;
  }
  if (gWake[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(gWake[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void DrainWake() {
  char buffer[64];
  while (gWake[0] >= 0 && read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

// Leaves a byte in the wake pipe for the signals still recorded.
void RearmWake() {
  if (gWake[1] < 0) return;
  char byte = 1;
  ssize_t ignored = write(gWake[1], &byte, 1);
  (void)ignored;
}

// One call per signal: the action is set and the former one taken in the
// same call; a signal the parent ignored (and not to be taken over even
// then) gets its ignoring back. SignalsInstall blocks the signals meanwhile,
// so none comes in between.
void Handle(int signo, bool evenIfIgnored) {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A file call cut short would end a pass with a failure; the waits that
  // must see a signal at once (poll) are never restarted, and they watch the
  // wake pipe besides.
  action.sa_flags = SA_RESTART;
  struct sigaction former;
  if (sigaction(signo, &action, &former) != 0) return;
  if (!evenIfIgnored && former.sa_handler == SIG_IGN && !(former.sa_flags & SA_SIGINFO))
    sigaction(signo, &former, nullptr);
}

void HandledSet(sigset_t* set) {
  sigemptyset(set);
  for (const HandledSignal& h : kHandled) sigaddset(set, h.signo);
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) sigaddset(set, signo);
}

}  // namespace

void SignalsInstall() {
  if (gInstalled) return;
  gInstalled = true;
  if (pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  // A signal that comes while its action is briefly ours stays pending;
  // given back its ignoring, it is discarded.
  sigset_t handled, before;
  HandledSet(&handled);
  sigprocmask(SIG_BLOCK, &handled, &before);
  for (const HandledSignal& h : kHandled) Handle(h.signo, h.evenIfIgnored);
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) Handle(signo, false);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void SignalsHold(bool held) {
  static sigset_t before;
  if (held) {
    sigset_t set;
    HandledSet(&set);
    sigprocmask(SIG_BLOCK, &set, &before);
  } else {
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
}

// The wake pipe is emptied before the stamps are read, never after: a signal
// that comes in between keeps its byte, so the caller's next poll wakes for
// it instead of sleeping with the signal unseen.
PendingSignal SignalsTake() {
  DrainWake();
  int best = -1;
  for (int slot = 0; slot < 3; ++slot)
    if (gStamp[slot] != 0 && (best < 0 || gStamp[slot] < gStamp[best])) best = slot;
  if (best < 0) return PendingSignal::None;
  gStamp[best] = 0;
  if (SignalsPending()) RearmWake();
  static const PendingSignal kBySlot[3] = {PendingSignal::Break, PendingSignal::Hangup,
                                           PendingSignal::Terminate};
  return kBySlot[best];
}

bool SignalsTakeBreak() {
  if (gStamp[0] == 0) return false;
  DrainWake();
  gStamp[0] = 0;
  if (SignalsPending()) RearmWake();
  return true;
}

bool SignalsPending() { return gStamp[0] != 0 || gStamp[1] != 0 || gStamp[2] != 0; }

std::intptr_t SignalsWaitHandle() {
  SignalsInstall();
  return gWake[0];
}

}  // namespace zorb
