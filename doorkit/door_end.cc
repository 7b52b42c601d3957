// The two ends the door kit causes itself (a run that cannot start, a lost
// connection), the signals that end a run, and the kit's exit step.
#include "doorkit/door_kit.h"
#include "doorkit/door_state.h"
#include "doorkit/status_line.h"
#include "platform/failure_and_halt.h"
#include "platform/fatal_signals.h"
#include "platform/local_terminal.h"
#include "platform/signals.h"
#include "termination/error_log.h"

namespace zorb {

// Bells, the message, bells, two seconds for the sysop to read it. Without
// a door screen the line goes where the sysop finds it and the caller never
// sees it (ERROR.LOG, a terminal apart from the line).
[[noreturn]] void StopWithError(const std::string& message) {
  if (gKit.screen) {
    LocalWrite("\a\a");
    LocalWrite("ERROR: " + message + "\r\n");
    LocalWrite("\a\a");
  } else {
    NoticeWithoutScreen("ERROR: " + message);
  }
  PauseMs(2000);
  HaltProgram(0);
}

[[noreturn]] void CarrierDropped() {
  gKit.lineDead = true;
  ShowLine("");
  ShowLine("Carrier Dropped, returning to BBS.");
  HaltProgram(0);
}

[[noreturn]] void LineBlocked() {
  gKit.lineDead = true;
  ShowLine("");
  ShowLine("The caller takes no output, returning to BBS.");
  HaltProgram(0);
}

void HandleSignals() {
  switch (SignalsTake()) {
    case PendingSignal::None:
      return;
    case PendingSignal::Break:
      HaltProgram(255);
    case PendingSignal::Hangup:
    case PendingSignal::Terminate:
      if (!gKit.localLogon && !gKit.lineDead) CarrierDropped();
      HaltProgram(0);
  }
}

void CheckConnection() {
  HandleSignals();
  if (!gKit.localLogon && !gKit.lineDead && gKit.line && gKit.line->ConnectionLost())
    CarrierDropped();
}

void DoorShutdown() {
  if (!gKit.started || gKit.shutDown) return;
  gKit.shutDown = true;
  if (gKit.line && !gKit.lineDead && !gKit.pending.empty()) {
    // What the run queued last (a farewell, the time-limit notice) still
    // goes out; a signal or a lost line only cuts it short.
    std::string bytes;
    bytes.swap(gKit.pending);
    std::string_view rest = bytes;
    // A line that takes nothing for a second is not waited for at the end.
    const LineStatus status = gKit.line->Send(rest);
    if (status == LineStatus::Lost || status == LineStatus::Stalled) gKit.lineDead = true;
  }
  if (gKit.line) {
    if (!gKit.lineDead) gKit.line->Drain(2000);
    gKit.line->Release();
  }
  if (gKit.screen) {
    // The program is ending: a terminal that is gone must not turn the end
    // into a failure.
    StandardOutputWrite(LocalScreenRestoreBytes());
  }
  FatalSignalsSetScreenRestore("");
}

std::string LocalScreenRestoreBytes() {
  return StatusLineEraseBytes() + "\0337\x1b[r\0338\x1b[0m\x1b[?25h";
}

}  // namespace zorb
