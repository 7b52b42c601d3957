#pragma once
// The lock of LordDir's module lists: zorbpass.lck in LordDir. The
// maintenance pass and every console action that rewrites the list files
// take it, so that a pass LORD starts meanwhile cannot write over them.
#include <string>

#include "platform/file_lock.h"
#include "text/color_text.h"

namespace zorb {

// How long a taker waits for another holder over the same lists to let go.
inline constexpr int kPassLockWaitMs = 30000;

// LordDir + "zorbpass.lck", the lock file of the lists.
std::string PassLockName(const std::string& lordDir);

// The lock, let go of however its holder ends: a failure or a halt unwinds
// to the program's one catch, past this, before the exit steps run. A holder
// that is killed leaves the file, stale, for the next one to take.
struct PassLock {
  FileLock lock;
  PassLock() = default;
  PassLock(const PassLock&) = delete;
  PassLock& operator=(const PassLock&) = delete;
  ~PassLock() { ReleaseFileLock(lock); }
};

// Waits up to `waitMs` for another holder of the lock to let go, telling
// `sink` once that it waits. True when the taker may go on: it holds the
// lock, or no lock can be made in LordDir at all (a directory that is
// missing or read-only). A lock name that holds something else than a plain
// file (a directory, FIFO, link, ...) raises RunFailure 5 before anything is
// read: passes could no longer take turns.
bool TakePassLock(const std::string& lordDir, PassLock& held, int waitMs, const ColorSink& sink);

// The line for a taker that waited in vain: the lock's holder, then
// `outcome`, what the taker did instead ("nothing changed.").
void TellPassLockHeld(const std::string& lordDir, const std::string& outcome,
                      const ColorSink& sink);

}  // namespace zorb
