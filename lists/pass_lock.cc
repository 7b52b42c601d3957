/*
 * Lets list writers take turns by polling a lock file in LordDir until it is free or the wait runs
 * out.
 */
#include "lists/pass_lock.h"

#include "platform/clock.h"
#include "platform/local_terminal.h"

namespace zorb {

std::string PassLockName(const std::string& lordDir) { return lordDir + "zorbpass.lck"; }

bool TakePassLock(const std::string& lordDir, PassLock& held, int waitMs, const ColorSink& sink) {
  const long long deadline = MonotonicMs() + waitMs;
  bool told = false;
  for (;;) {
    if (TryTakeFileLock(PassLockName(lordDir), held.lock) != LockAttempt::kHeld) return true;
    // Checked after the attempt, so a wait of 0 still tries once, and gives up without the waiting
    // line.
    if (MonotonicMs() >= deadline) return false;
    if (!told) {
      WriteColorLine(sink, "`2Another maintenance pass is running: waiting for it to end...");
      told = true;
    }
    // A wait of 200 ms thus makes about four further attempts.
    PauseMs(50);
  }
}

void TellPassLockHeld(const std::string& lordDir, const std::string& outcome,
                      const ColorSink& sink) {
  WriteColorLine(
      sink, "`2Another maintenance pass still holds `%" + PassLockName(lordDir) + "`2: " + outcome);
}

}  // namespace zorb
