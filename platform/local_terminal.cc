// The host-neutral half of local_terminal.h: the queue of decoded keys and
// the break key in it, the break check at output, the output hook and the
// colour state, over the host's keyboard and screen (local_terminal_host.h).
#include "platform/local_terminal.h"

#include "platform/clock.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal_host.h"
#include "platform/signals.h"
#include "terminal/ansi_color.h"

namespace zorb {

namespace {

struct Shared {
  std::deque<int> keys;
  int color = 7;
  bool breakCheck = true;
  void (*outputHook)(std::string_view) = nullptr;
};

Shared gShared;

// LocalTerminalOpen returns at once when the terminal is open already.
void EnsureOpen() { LocalTerminalOpen(); }

}  // namespace

std::deque<int>& LocalKeys() { return gShared.keys; }

[[noreturn]] void BreakKey() { HaltProgram(255); }

void CheckSignals() {
  if (SignalsTake() != PendingSignal::None) BreakKey();
}

void LocalWrite(std::string_view bytes) {
  EnsureOpen();
  if (gShared.breakCheck && SignalsTakeBreak()) BreakKey();
  if (gShared.outputHook != nullptr) {
    gShared.outputHook(bytes);
    return;
  }
  HostWriteShown(bytes);
}

void LocalWriteRaw(std::string_view bytes) { HostWriteOut(bytes, true); }

void StandardOutputWrite(std::string_view bytes) { HostWriteOut(bytes, false); }

void LocalSetColor(int pcColor) {
  std::string change = AnsiColorChange(gShared.color, pcColor, 0);
  if (change.empty()) return;
  gShared.color = pcColor;
  if (gShared.outputHook != nullptr) {
    gShared.outputHook(change);
  } else if (!HostColorByAttribute(pcColor)) {
    HostWriteOut(change, true);
  }
}

void LocalClearScreen() {
  if (gShared.outputHook != nullptr) {
    gShared.outputHook("\x1b[2J\x1b[H");
  } else if (!HostClearByAttribute()) {
    HostWriteOut("\x1b[2J\x1b[H", true);
  }
}

int LocalReadKey() {
  EnsureOpen();
  HostFillKeys(-1);
  int key = gShared.keys.front();
  gShared.keys.pop_front();
  if (key == 3) BreakKey();
  return key;
}

bool LocalKeyPressed() { return LocalWaitKey(0); }

// A sequence under way counts: its key follows within kLoneEscapeMs.
bool LocalWaitKey(int ms) {
  EnsureOpen();
  HostFillKeys(ms < 0 ? 0 : ms);
  return !gShared.keys.empty() || HostKeyUnderWay();
}

std::string LocalReadLineCooked() {
  EnsureOpen();
  std::string line;
  // Keys already decoded come first (typed ahead in raw mode).
  while (!gShared.keys.empty()) {
    int key = gShared.keys.front();
    gShared.keys.pop_front();
    if (key == 3) BreakKey();
    if (key == 13 || key == 10) return line;
    if (key == 8) {
      if (!line.empty()) line.pop_back();
    } else if (key != 0) {
      line += static_cast<char>(key);
    }
  }
  return HostReadLineRest(line);
}

void PauseMs(int ms) {
  long long deadline = MonotonicMs() + (ms > 0 ? ms : 0);
  for (;;) {
    long long rest = deadline - MonotonicMs();
    if (rest <= 0) return;
    HostSleep(rest);
  }
}

void LocalSetBreakCheck(bool on) { gShared.breakCheck = on; }

void LocalSetOutputHook(void (*hook)(std::string_view bytes)) { gShared.outputHook = hook; }

}  // namespace zorb
