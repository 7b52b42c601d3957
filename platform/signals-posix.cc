#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/signals.h"

namespace {

// Arrival stamps per signal (0 = not pending), so that SignalsTake hands
// them out in the order they came.
volatile sig_atomic_t gStamp[3] = {0, 0, 0};
volatile sig_atomic_t gClock = 0;
int gWake[2] = {-1, -1};
bool gInstalled = false;

int SlotOf(int signo) {
  switch (signo) {
    case SIGINT:
      return 0;
    case SIGHUP:
      return 1;
    default:
      return 2;
  }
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

}  // namespace

void SignalsInstall() {
  if (gInstalled) return;
  gInstalled = true;
  if (pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking call sees EINTR at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed reader becomes a failing write (EPIPE), not a silent death that
  // would skip the exit steps.
  signal(SIGPIPE, SIG_IGN);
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

int SignalsWakeFd() {
  SignalsInstall();
  return gWake[0];
}
