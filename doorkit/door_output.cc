// Output to both sides: the player's line and the local door screen with
// its status line.
#include "doorkit/door_kit.h"
#include "doorkit/door_state.h"
#include "doorkit/status_line.h"
#include "doorkit/time_left.h"
#include "platform/local_terminal.h"
#include "platform/signals.h"
#include "terminal/local_ansi.h"
#include "terminal/sgr_color.h"

namespace zorb {

void Show(const LocalView& view) {
  if (!gKit.screen) return;
  for (const LocalPiece& piece : view.pieces) {
    if (piece.characters)
      LocalWrite(piece.bytes);
    else
      LocalWriteRaw(piece.bytes);
  }
}

void ShowLine(const std::string& text) {
  if (gKit.screen) LocalWrite(text + "\r\n");
}

void DrawStatusLine() {
  gKit.statusMs = MonotonicMs();
  if (!gKit.screen || !gKit.control.statusOn || gKit.ansi.cursorSaved) return;
  StatusLineInfo info{DoorUserName, gKit.caller.lastName, DoorProgramName, DoorNodeNumber,
                      SecondsLeft(gKit.caller.minutes, ElapsedSeconds(gKit.start, ClockNow()))};
  Show(StatusLineView(StatusLineText(info), DoorStatusColors.fore, DoorStatusColors.back,
                      gKit.control.localColor));
}

void SendToPlayer(std::string_view bytes) {
  if (!gKit.started || gKit.shutDown || gKit.localLogon || gKit.lineDead || !gKit.line ||
      bytes.empty())
    return;
  gKit.pending.append(bytes);
  if (gKit.pending.size() >= kSendAtOnce) FlushToPlayer();
}

void FlushToPlayer(bool checked) {
  if (gKit.pending.empty() || gKit.lineDead || !gKit.line) return;
  if (!checked) CheckConnection();
  // Taken out first: a signal or a lost line ends the run from inside the
  // loop, and the exit steps must not send these bytes again.
  std::string bytes;
  bytes.swap(gKit.pending);
  std::string_view rest = bytes;
  // A caller who stays connected but stops reading must not hold the node
  // for ever: the line may stay full only within the time limit.
  long long movedMs = MonotonicMs();
  size_t left = rest.size();
  for (;;) {
    LineStatus status = gKit.line->Send(rest);
    if (status == LineStatus::Ok) return;
    if (status == LineStatus::Lost) CarrierDropped();
    HandleSignals();  // interrupted: a signal ends the run, anything else sends the rest
    if (status != LineStatus::Stalled) continue;
    if (rest.size() < left) {
      left = rest.size();
      movedMs = MonotonicMs();
    }
    if (StalledSendGivesUp(TimeLimitApplies(), DoorTimeLeft(), MonotonicMs() - movedMs))
      LineBlocked();
    DrawStatusLine();
  }
}

void DoorWrite(std::string_view text) {
  if (!gKit.started) {
    LocalWrite(text);
    return;
  }
  SendToPlayer(text);
  LocalView view;
  ViewDoorText(gKit.ansi, gKit.attr, text, DoorLocalAnsi, gKit.control.localColor, view);
  Show(view);
  if (view.statusDamaged) DrawStatusLine();
}

void DoorFlush() { FlushToPlayer(); }

void DoorWriteLine(std::string_view text) { DoorWrite(std::string(text) + "\r\n"); }

void DoorSetColor(int pcColor) {
  std::string change = SgrForColor(gKit.attr, pcColor);
  if (change.empty()) return;
  SendToPlayer(change);
  if (gKit.screen && gKit.control.localColor) LocalWriteRaw(change);
}

void DoorClearScreen() {
  // ANSI.SYS homes the cursor on ESC [2J; today's terminals do not, so the
  // home is sent too and the page starts at the top on every client.
  SendToPlayer("\x1b[2J\x1b[H");
  if (gKit.screen) LocalWriteRaw(kClearWindow);
}

int DoorCurrentColor() { return PcColorOf(gKit.attr); }

}  // namespace zorb
