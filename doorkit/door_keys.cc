// The key wait: keys from the player's line and the local keyboard merged,
// the status line kept up and the connection watched while it waits.
#include "doorkit/door_kit.h"
#include "doorkit/door_state.h"
#include "doorkit/key_wait.h"
#include "doorkit/time_left.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"

namespace zorb {

namespace {

// Waits for input on the line, the local keyboard or a signal, at most `ms`
// (-1: no limit). False when the time ran out with nothing ready: then no
// signal came (each one wakes the wait) and the line has no news.
bool WaitForInput(int ms) {
  bool lineWatched = !gKit.localLogon && !gKit.lineDead && gKit.line;
  std::intptr_t lineHandle = lineWatched ? gKit.line->WaitHandle() : -1;
  KeyWaitReady ready = KeyWait(lineHandle, gKit.keyboard, ms);
  if (ready.timedOut) return false;
  if (ready.localGone) LocalSideOff();  // the sysop's terminal is gone; the player goes on
  if (ready.local) gKit.localMaybeQueued = true;
  if (ready.line) {
    std::string bytes;
    LineStatus status = gKit.line->ReadAvailable(bytes);
    if (!bytes.empty()) {
      FeedLineKeys(gKit.lineKeys, bytes, gKit.keys);
      gKit.lineByteMs = MonotonicMs();
    }
    if (status == LineStatus::Lost) CarrierDropped();
  }
  return true;
}

int NextWaitMs() {
  long long now = MonotonicMs();
  long long wait = -1;
  if (gKit.control.statusOn || (gKit.line && gKit.line->NeedsWatching())) {
    wait = gKit.statusMs + kStatusEveryMs - now;
    if (wait < 0) wait = 0;
  }
  if (LineKeysWaiting(gKit.lineKeys)) {
    long long escape = gKit.lineByteMs + kLineEscapeMs - now;
    if (escape < 0) escape = 0;
    if (wait < 0 || escape < wait) wait = escape;
  }
  return static_cast<int>(wait);
}

}  // namespace

int DoorReadKey() {
  // The settings may have changed since the last wait: draw at once.
  gKit.statusMs = MonotonicMs() - kStatusEveryMs;
  // After a wait that timed out only a carrier needs a look of its own.
  bool woke = true;
  for (;;) {
    const bool checked = woke || (gKit.line && gKit.line->NeedsWatching());
    if (checked) CheckConnection();
    if (TimeLimitApplies() && DoorTimeLeft() < 1) {
      if (!DoorTimeoutText.empty()) DoorWriteLine("(*** Time limit exceeded ***)");
      DoorWriteLine("");
      HaltProgram(0);
    }
    if (MonotonicMs() - gKit.statusMs >= kStatusEveryMs) DrawStatusLine();
    if (!gKit.keys.empty()) {
      int key = gKit.keys.front();
      gKit.keys.pop_front();
      return key;
    }
    if (gKit.keyboard && gKit.localMaybeQueued) {
      SignalsHeld held;
      HandleSignals();  // one recorded before the hold is ours to act on
      if (LocalKeyPressed()) {
        int key = LocalReadKey();
        gKit.keys.push_back(key);
        if (key == 0) gKit.keys.push_back(LocalReadKey());
        continue;
      }
      gKit.localMaybeQueued = false;
    }
    // A local logon without a local keyboard has nobody to wait for.
    if (gKit.localLogon && !gKit.keyboard) HaltProgram(0);
    if (LineKeysWaiting(gKit.lineKeys) && MonotonicMs() - gKit.lineByteMs >= kLineEscapeMs) {
      FlushLineKeys(gKit.lineKeys, gKit.keys);
      continue;
    }
    FlushToPlayer(checked);  // the screen goes out whole before the wait
    woke = WaitForInput(NextWaitMs());
  }
}

int DoorTimeLeft() {
  if (!gKit.started) return 0;
  return MinutesLeft(gKit.caller.minutes, ElapsedSeconds(gKit.start, ClockNow()));
}

bool TimeLimitApplies() { return gKit.control.statusOn && gKit.timeLimited; }

bool DoorTimeGiven() { return gKit.started && gKit.caller.minutesGiven; }

}  // namespace zorb
