// The door kit's run-time: DoorInit, output to both sides, the merged key
// wait, the two ends it causes itself and its exit step.
#include "door/door_io.h"

#include <poll.h>
#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <deque>

#include "doorio/door_kit.h"
#include "doorio/door_line.h"
#include "doorio/drop_files.h"
#include "doorio/line_keys.h"
#include "doorio/local_ansi.h"
#include "doorio/number_text.h"
#include "doorio/status_line.h"
#include "doorio/time_left.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/local_terminal.h"
#include "platform/program_end.h"
#include "platform/signals.h"
#include "termination/exit_steps.h"

int DoorNodeNumber = 0;
DoorColors DoorStatusColors = {7, 1};
std::string DoorTimeoutText = "**** TIMEOUT ****";
std::string DoorProgramName = "ZORB";
std::string DoorUserName;
bool DoorLocalAnsi = false;

namespace {

// How long the rest of an escape sequence may take on the line.
constexpr int kLineEscapeMs = 100;
constexpr int kStatusEveryMs = 1000;

struct DoorKit {
  bool started = false;
  bool shutDown = false;
  ControlSettings control;
  CallerData caller;
  bool localLogon = true;
  bool lineDead = false;         // connection lost: nothing more is sent
  bool screen = false;           // the local screen shows the door
  bool keyboard = false;         // the local keyboard is read
  bool localMaybeQueued = true;  // the local terminal may hold decoded keys
  ClockTime start{};
  DoorAttr attr;
  LocalAnsiState ansi;
  LineKeys lineKeys;
  long long lineByteMs = 0;  // when the last line byte came
  std::deque<int> keys;
  long long statusMs = 0;  // when the status line was last drawn
};

DoorKit gKit;

void DropLocalOutput(std::string_view) {}

// Keeps the run's signals pending (not yet recorded) while the local
// keyboard is read: its reader takes any recorded signal as the break key,
// and a hangup must end the run as a lost connection instead. Those recorded
// before the hold are handled first; the hold ends on every way out, so the
// next wait sees the rest.
struct SignalsHeld {
  sigset_t before;
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigprocmask(SIG_BLOCK, &held, &before);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
};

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

// The error display of a run that cannot start: bells, the message, bells,
// two seconds for the sysop to read it, then exit code 0.
[[noreturn]] void StopWithError(const std::string& message) {
  if (gKit.screen) {
    LocalWrite("\a\a");
    LocalWrite("ERROR: " + message + "\r\n");
    LocalWrite("\a\a");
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

// A recorded signal ends the run: the break key with 255, a hangup or
// SIGTERM as a lost connection.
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
  if (!gKit.localLogon && !gKit.lineDead && LineConnectionLost()) CarrierDropped();
}

void SendToPlayer(std::string_view bytes) {
  if (!gKit.started || gKit.shutDown || gKit.localLogon || gKit.lineDead || bytes.empty()) return;
  CheckConnection();
  std::string_view rest = bytes;
  for (;;) {
    LineStatus status = LineSend(rest);
    if (status == LineStatus::Ok) return;
    if (status == LineStatus::Lost) CarrierDropped();
    HandleSignals();  // interrupted: a signal ends the run, anything else resumes
  }
}

// Reads the caller's data: INFO.<node> in the current directory first, else
// the drop file the control file names, else the local logon's question.
CallerData ReadCaller(const std::string& nodeArg) {
  std::string info = "info." + nodeArg;
  if (HostFileExists(info)) return ReadInfoNodeFile(ReadTextLines(info));
  BbsType type = gKit.control.bbsType;
  if (type != BbsType::Local) {
    std::string name = DropFileName(type, nodeArg);
    std::string path = name;
    // Older RBBS and QuickBBS write DORINFO1.DEF whatever the node.
    if (!HostFileExists(path) && (type == BbsType::Quick || type == BbsType::Rbbs))
      path = "DORINFO1.DEF";
    if (!HostFileExists(path)) StopWithError("Can't open " + name);
    return ReadDropFile(type, ReadWholeFile(path), gKit.control.color1);
  }
  CallerData caller;
  caller.minutes = gKit.control.maxTime;
  std::string sysop = gKit.control.sysopFirst + " " + gKit.control.sysopLast;
  std::string name = sysop;
  if (gKit.keyboard && gKit.screen) {
    ShowLine("Please enter your name below (or leave blank for " + sysop + "):");
    std::string typed = std::string(TrimSpaces(LocalReadLineCooked()));
    if (!typed.empty()) name = typed.substr(0, 80);
  }
  SplitFullName(name, caller);
  return caller;
}

std::string MultitaskerLine() {
  utsname host{};
  if (uname(&host) != 0) return "No multitasker found";
  return std::string("Multitasker found: ") + host.sysname;
}

// Turns the local side off when it is the connection itself.
void LocalSideOff() {
  gKit.screen = false;
  gKit.keyboard = false;
  LocalSetOutputHook(DropLocalOutput);
}

void OpenLine() {
  const ControlSettings& c = gKit.control;
  LineRequest request;
  request.stdio = c.comStdio;
  request.device = !c.comDevice.empty() ? c.comDevice : ComPortDevice(gKit.caller.port);
  request.speed = gKit.caller.lockedSpeed ? gKit.caller.lockedSpeed
                  : c.lockBaud            ? c.lockBaud
                                          : gKit.caller.speed;
  request.fossil = c.fossil;
  request.xfossil = c.xfossil;
  bool answered = LineOpen(request);
  if (LineIsSameAs(1) || LineIsSameAs(0)) {
    if (gKit.screen) LocalWriteRaw("\x1b[r\x1b[H\x1b[2J");  // undo the window on the player's side
    LocalSideOff();
  }
  if (!answered) {
    ShowLine("");
    ShowLine("Fossil was not initialized properly! You should change to INTERNAL");
    ShowLine("communications routines.");
    PauseMs(1500);
  }
}

// Waits for input on the line, the local keyboard or a signal, at most `ms`
// (-1: no limit).
void WaitForInput(int ms) {
  pollfd fds[3];
  int count = 0;
  int lineIndex = -1, localIndex = -1;
  if (!gKit.localLogon && !gKit.lineDead && LineInputFd() >= 0) {
    lineIndex = count;
    fds[count++] = {LineInputFd(), POLLIN, 0};
  }
  if (gKit.keyboard) {
    localIndex = count;
    fds[count++] = {LocalInputFd(), POLLIN, 0};
  }
  if (SignalsWakeFd() >= 0) fds[count++] = {SignalsWakeFd(), POLLIN, 0};
  if (poll(fds, count, ms) <= 0) return;
  if (localIndex >= 0 && fds[localIndex].revents) {
    if (fds[localIndex].revents & (POLLHUP | POLLERR | POLLNVAL))
      LocalSideOff();  // the sysop's terminal is gone; the player goes on
    else
      gKit.localMaybeQueued = true;
  }
  if (lineIndex >= 0 && fds[lineIndex].revents) {
    std::string bytes;
    LineStatus status = LineReadAvailable(bytes);
    if (!bytes.empty()) {
      FeedLineKeys(gKit.lineKeys, bytes, gKit.keys);
      gKit.lineByteMs = MonotonicMs();
    }
    if (status == LineStatus::Lost) CarrierDropped();
  }
}

int NextWaitMs() {
  long long now = MonotonicMs();
  long long wait = -1;
  if (gKit.control.statusOn || LineHasModemLines()) {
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

void DoorInit(const std::string& controlPath, const std::string& nodeArg) {
  LocalTerminalOpen();
  SignalsInstall();
  gKit = DoorKit{};
  DoorNodeNumber = static_cast<int>(LeadingIntegerOr0(nodeArg) & 0xFF);
  DoorStatusColors = {7, 1};
  DoorTimeoutText = "**** TIMEOUT ****";
  DoorProgramName = "ZORB";
  DoorUserName.clear();
  DoorLocalAnsi = false;

  // The control file is read before anything is shown, so that the local
  // screen is known not to be the connection itself.
  std::string controlFile;
  if (HostFileExists(controlPath))
    controlFile = controlPath;
  else if (HostFileExists("ddplus.ctl"))
    controlFile = "ddplus.ctl";
  ControlParse parse;
  if (!controlFile.empty()) parse = ParseControlFile(ReadTextLines(controlFile));
  gKit.control = parse.settings;
  if (gKit.control.comStdio) {
    LocalSideOff();
  } else {
    gKit.screen = isatty(1) == 1;
    gKit.keyboard = LocalIsTerminal();
  }
  gKit.started = true;

  if (gKit.screen) LocalWriteRaw(std::string("\x1b[0m\x1b[1;24r") + kClearWindow);
  InstallExitStep(DoorShutdown);
  if (controlFile.empty()) StopWithError("Configuration file, " + controlPath + ", is missing!");
  if (parse.invalidParameter) StopWithError("Invalid parameter");

  gKit.start = ClockNow();
  gKit.caller = ReadCaller(nodeArg);
  if (gKit.caller.port < 0) gKit.caller.port = gKit.control.comPort;
  if (gKit.caller.minutes > gKit.control.maxTime) gKit.caller.minutes = gKit.control.maxTime;
  gKit.localLogon = CallerIsLocal(gKit.caller);
  DoorUserName = gKit.caller.firstName;
  DoorStatusColors = {gKit.control.statFore, gKit.control.statBack};
  if (!gKit.localLogon) OpenLine();
  ShowLine(MultitaskerLine());
  if (gKit.keyboard) {
    SignalsHeld held;
    HandleSignals();
    LocalKeyPressed();  // puts the keyboard in raw mode for the wait
  }
  DrawStatusLine();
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

int DoorReadKey() {
  // The settings may have changed since the last wait: draw at once.
  gKit.statusMs = MonotonicMs() - kStatusEveryMs;
  for (;;) {
    CheckConnection();
    if (gKit.control.statusOn && DoorTimeLeft() < 1) {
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
    WaitForInput(NextWaitMs());
  }
}

int DoorTimeLeft() {
  if (!gKit.started) return 0;
  return MinutesLeft(gKit.caller.minutes, ElapsedSeconds(gKit.start, ClockNow()));
}

void DoorShutdown() {
  if (!gKit.started || gKit.shutDown) return;
  gKit.shutDown = true;
  if (LineIsOpen()) {
    if (!gKit.lineDead) LineDrain(2000);
    LineRelease();
  }
  if (gKit.screen) {
    // The program is ending: a terminal that is gone must not turn the end
    // into a failure.
    StandardOutputWrite(StatusLineEraseBytes());
    StandardOutputWrite("\0337\x1b[r\0338\x1b[0m\x1b[?25h");
  }
}

const CallerData& DoorCaller() { return gKit.caller; }
const ControlSettings& DoorControl() { return gKit.control; }
bool DoorIsLocalLogon() { return gKit.localLogon; }
std::string DoorLastName() { return gKit.caller.lastName; }
int DoorCurrentColor() { return PcColorOf(gKit.attr); }
