#include "platform/signals-win32.h"

#include "platform/signals.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

namespace zorb {

namespace {

// Arrival stamps per signal (0 = not pending), so that SignalsTake hands
// them out in the order they came. The console runs its control handler on
// a thread of its own, hence the atomics.
std::atomic<long> gStamp[3] = {0, 0, 0};
std::atomic<long> gClock{0};
HANDLE gWake = nullptr;  // manual reset: set while a signal waits
std::atomic<bool> gInstalled{false};

int SlotOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return 0;
    case CTRL_CLOSE_EVENT:
      return 1;
    default:  // log-off and shut-down
      return 2;
  }
}

BOOL WINAPI OnControlEvent(DWORD event) {
  SignalsRecordControlEvent(event);
  // Windows ends the process once this handler returns from a close,
  // log-off or shut-down; the main thread gets a few seconds (it ends the
  // process itself when its exit steps are done).
  if (SlotOf(event) != 0) Sleep(4500);
  return TRUE;
}

bool AnyPending() { return gStamp[0] != 0 || gStamp[1] != 0 || gStamp[2] != 0; }

}  // namespace

void SignalsInstall() {
  if (gInstalled.exchange(true)) return;
  gWake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

// The event is reset before the stamps are read, never after: an event that
// comes in between sets it again, so the caller's next wait wakes for it.
PendingSignal SignalsTake() {
  if (gWake != nullptr) ResetEvent(gWake);
  int best = -1;
  for (int slot = 0; slot < 3; ++slot)
    if (gStamp[slot] != 0 && (best < 0 || gStamp[slot] < gStamp[best])) best = slot;
  if (best < 0) return PendingSignal::None;
  gStamp[best] = 0;
  if (AnyPending() && gWake != nullptr) SetEvent(gWake);
  static const PendingSignal kBySlot[3] = {PendingSignal::Break, PendingSignal::Hangup,
                                           PendingSignal::Terminate};
  return kBySlot[best];
}

bool SignalsTakeBreak() {
  if (gStamp[0] == 0) return false;
  if (gWake != nullptr) ResetEvent(gWake);
  gStamp[0] = 0;
  if (AnyPending() && gWake != nullptr) SetEvent(gWake);
  return true;
}

bool SignalsPending() { return AnyPending(); }

// Console control events arrive on a thread of their own and are only
// recorded there; the local keyboard reads Ctrl-C as a key. Nothing needs
// holding back while it is read.
void SignalsHold(bool) {}

std::intptr_t SignalsWaitHandle() {
  SignalsInstall();
  return gWake != nullptr ? reinterpret_cast<std::intptr_t>(gWake) : -1;
}

void SignalsRecordControlEvent(unsigned long event) {
  int slot = SlotOf(event);
  long expected = 0;
  gStamp[slot].compare_exchange_strong(expected, ++gClock);
  if (gWake != nullptr) SetEvent(gWake);
}

}  // namespace zorb
