// The door kit's start: the control file, the caller's data and the line.
#include "doorkit/door_host.h"
#include "doorkit/door_kit.h"
#include "doorkit/door_state.h"
#include "doorkit/drop_files.h"
#include "doorkit/key_wait.h"
#include "doorkit/number_text.h"
#include "dos/decimal_number.h"
#include "platform/dos_files.h"
#include "platform/fatal_signals.h"
#include "platform/local_terminal.h"
#include "platform/signals.h"
#include "terminal/local_ansi.h"
#include "termination/exit_steps.h"

namespace zorb {

int DoorNodeNumber = 0;
DoorColors DoorStatusColors = {7, 1};
std::string DoorTimeoutText = "**** TIMEOUT ****";
std::string DoorProgramName = "ZORB";
std::string DoorUserName;
bool DoorLocalAnsi = false;

DoorKit gKit;

namespace {

void DropLocalOutput(std::string_view) {}

// Drop files are looked for with NameTaken: a name that is no readable file
// fails as that file, so that the caller is not taken for another (a local
// logon, another node's DORINFO1.DEF).

// Reads a DOOR32.SYS, `shown` being its name in the error display; a name
// that is no readable file fails as that file (NameTaken).
Door32Sys ReadDoor32File(const std::string& path, const std::string& shown) {
  if (!NameTaken(path)) StopWithError("Can't open " + shown);
  Door32Sys d = ReadDoor32Sys(ReadWholeFile(path));
  if (!d.fault.empty()) StopWithError("Can't use " + shown + ": " + d.fault);
  return d;
}

// The names looked for, as an error display names them: all but the
// DORINFO1.DEF that every node falls back on, unless it is the only one.
std::string DropFileShown(const std::vector<std::string>& names) {
  std::string shown;
  for (size_t i = 0; i + 1 < names.size(); ++i) shown += (i ? " or " : "") + names[i];
  return shown.empty() ? names.back() : shown;
}

// Reads the caller's data: INFO.<node> in the current directory first, else
// the drop file the control file names, else the local logon's question.
CallerData ReadCaller(const std::string& nodeArg) {
  std::string info = "info." + nodeArg;
  if (NameTaken(info)) {
    gKit.infoLines = ReadTextLines(info);
    return ReadInfoNodeFile(*gKit.infoLines);
  }
  BbsType type = gKit.control.bbsType;
  if (type == BbsType::Door32) {
    std::string name = DropFileName(type, nodeArg);
    gKit.door32 = ReadDoor32File(name, name);
    return gKit.door32->caller;
  }
  if (type != BbsType::Local) {
    const bool dorinfo = type == BbsType::Quick || type == BbsType::Rbbs;
    const std::vector<std::string> names =
        dorinfo ? DorinfoFileNames(nodeArg) : std::vector<std::string>{DropFileName(type, nodeArg)};
    for (const std::string& name : names) {
      if (NameTaken(name)) return ReadDropFile(type, ReadWholeFile(name), gKit.control.color1);
    }
    StopWithError("Can't open " + DropFileShown(names));
  }
  CallerData caller;
  // The allowance of a local logon comes from no file: it is no time of the
  // player's, and it is never written back as one.
  caller.minutes = gKit.control.maxTime;
  caller.minutesGiven = false;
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

// The line a DOOR32.SYS describes, under the control file's COMDEVICE. With
// COMDEVICE STDIO the handle is not used; a device path is the serial port.
LineKind Door32Line(const Door32Sys& d, const ControlSettings& c) {
  if (c.comStdio) return LineKind::StandardIo;
  if (d.comm == 1 && !c.comDevice.empty()) return LineKind::Serial;
  if (Door32IsStandardIo(d.comm, d.handle)) return LineKind::StandardIo;
  if (d.comm == 0 || (d.comm == 1 && d.handle == 0)) return LineKind::Local;
  return d.comm == 1 ? LineKind::Serial : LineKind::Socket;
}

// The player's line: the one a DOOR32.SYS describes, else COMDEVICE and the
// caller's data (port 0 or speed 0 is a local logon).
LineKind CallerLine() {
  if (gKit.door32) return Door32Line(*gKit.door32, gKit.control);
  // Under COMDEVICE STDIO the line is standard input and output whatever
  // port the caller's data name (boards write COM0 or port 0 for a door on
  // standard input and output): only the control file makes a local logon.
  if (gKit.control.comStdio) return LineKind::StandardIo;
  if (CallerIsLocal(gKit.caller)) return LineKind::Local;
  return LineKind::Serial;
}

// What the board's DOOR32.SYS says of the line, asked before anything is
// shown (the local screen would be the caller's).
enum class Door32Says { Nothing, StandardIo, OtherLine, Unusable };

// Reads it for that question alone: a file that cannot be used leaves the
// line unknown; it is refused later, with its error line.
Door32Says Door32SaysOfLine(const std::string& nodeArg) {
  const ControlSettings& c = gKit.control;
  std::string path;
  if (c.comDoor32)
    path = c.door32Path;
  else if (c.bbsType == BbsType::Door32 && !NameTaken("info." + nodeArg))
    path = DropFileName(BbsType::Door32, nodeArg);
  if (path.empty()) return Door32Says::Nothing;
  if (!FileExists(path)) return Door32Says::Unusable;
  const Door32Sys d = ReadDoor32Sys(ReadWholeFile(path));
  if (!d.fault.empty()) return Door32Says::Unusable;
  return Door32Line(d, c) == LineKind::StandardIo ? Door32Says::StandardIo : Door32Says::OtherLine;
}

// Standard input and output may be the caller's line: the local screen is
// then only a controlling terminal apart from them, when there is one.
void LocalSideApart() {
  LocalSideOff();
  if (!LocalScreenToTerminalApart()) return;
  LocalSetOutputHook(nullptr);
  gKit.screen = true;
  gKit.screenApart = true;
}

void OpenLine(LineKind kind) {
  const ControlSettings& c = gKit.control;
  const Door32Sys* d = gKit.door32 ? &*gKit.door32 : nullptr;
  // The handle names the socket, or the serial port when no device is named.
  if (d && (kind == LineKind::Socket || (kind == LineKind::Serial && c.comDevice.empty()))) {
    const std::string fault = Door32HandleFault(*d);
    if (!fault.empty()) StopWithError("Can't use " + gKit.door32Shown + ": " + fault);
  }
  LineRequest request;
  int port = d && d->comm == 1 ? static_cast<int>(d->handle) : gKit.caller.port;
  request.device = !c.comDevice.empty() ? c.comDevice : ComPortDevice(port);
  request.speed = gKit.caller.lockedSpeed ? gKit.caller.lockedSpeed
                  : c.lockBaud            ? c.lockBaud
                  : d                     ? d->caller.speed
                                          : gKit.caller.speed;
  request.fossil = c.fossil;
  request.xfossil = c.xfossil;
  bool answered = true;
  if (kind == LineKind::Socket) {
    gKit.line = OpenSocketLine(d->handle, !c.noTelnet);
    if (!gKit.line)
      StopWithError("Can't use " + gKit.door32Shown + ": handle " + std::to_string(d->handle) +
                    " is not a connected socket");
  } else {
    gKit.line = kind == LineKind::StandardIo ? OpenStdioLine(request, answered)
                                             : OpenSerialLine(request, answered);
    if (!gKit.line)
      StopWithError("Communications device, " + request.device + ", is not a terminal!");
  }
  if (gKit.line->IsLocalConsole() && !gKit.screenApart) {
    if (gKit.screen) LocalWriteRaw("\x1b[r\x1b[H\x1b[2J");  // undo the window on the player's side
    gKit.standardIoLine = true;
    LocalSideOff();
  }
  if (!answered) {
    ShowLine("");
    ShowLine("Fossil was not initialized properly! You should change to INTERNAL");
    ShowLine("communications routines.");
    PauseMs(1500);
  }
}

}  // namespace

void LocalSideOff() {
  SetStandardOutputMayBeLine(true);
  gKit.screen = false;
  gKit.keyboard = false;
  LocalSetOutputHook(DropLocalOutput);
  FatalSignalsSetScreenRestore("");
}

void DoorInit(const std::string& controlPath, const std::string& nodeArg) {
  LocalTerminalOpen();
  SignalsInstall();
  gKit = DoorKit{};
  DoorNodeNumber = static_cast<int>(
      ReadDecimal(nodeArg, {.digitsEnd = false, .reduction = Reduction::kModulo256}).value_or(0));
  DoorStatusColors = {7, 1};
  DoorTimeoutText = "**** TIMEOUT ****";
  DoorProgramName = "ZORB";
  DoorUserName.clear();
  DoorLocalAnsi = false;

  // The control file is read before anything is shown, so that the local
  // screen is known not to be the connection itself.
  std::string controlFile;
  if (FileExists(controlPath))
    controlFile = controlPath;
  else if (FileExists("ddplus.ctl"))
    controlFile = "ddplus.ctl";
  ControlParse parse;
  if (!controlFile.empty()) parse = ParseControlFile(ReadTextLines(controlFile));
  gKit.control = parse.settings;
  const Door32Says door32 = Door32SaysOfLine(nodeArg);
  gKit.standardIoLine = gKit.control.comStdio || door32 == Door32Says::StandardIo;
  // Without the control file, or with a DOOR32.SYS that cannot be read, the
  // line is not known: standard output may be the caller's, as it is on a
  // STDIO line. The failure report and the local screen keep off it then.
  const bool lineKnown = !controlFile.empty() && door32 != Door32Says::Unusable;
  const bool stdoutMayBeLine = gKit.standardIoLine || !lineKnown;
  SetStandardOutputMayBeLine(stdoutMayBeLine);
  if (stdoutMayBeLine) {
    LocalSideApart();
  } else {
    gKit.screen = StandardOutputIsTerminal();
    gKit.keyboard = LocalIsTerminal();
  }
  gKit.started = true;

  if (gKit.screen) {
    // From here on even a crash puts the screen back (the crash's last
    // words go to standard output, so not for a screen apart from it).
    if (!gKit.screenApart) FatalSignalsSetScreenRestore(LocalScreenRestoreBytes());
    LocalWriteRaw(std::string(kOpenWindow) + kClearWindow);
  }
  InstallExitStep(DoorShutdown);
  if (controlFile.empty()) StopWithError("Configuration file, " + controlPath + ", is missing!");
  if (parse.invalidParameter) StopWithError("Invalid parameter");

  gKit.start = ClockNow();
  gKit.caller = ReadCaller(nodeArg);
  if (gKit.door32) gKit.door32Shown = DropFileName(BbsType::Door32, nodeArg);
  if (gKit.control.comDoor32) {
    // The line is the one the board's DOOR32.SYS describes, whatever the
    // caller's data say of ports.
    gKit.door32 = ReadDoor32File(gKit.control.door32Path, gKit.control.door32Path);
    gKit.door32Shown = gKit.control.door32Path;
  }
  if (gKit.caller.port < 0) gKit.caller.port = gKit.control.comPort;
  if (gKit.caller.minutes > gKit.control.maxTime) gKit.caller.minutes = gKit.control.maxTime;
  // Caller's data that give no minutes give no time limit: only a MAXTIME of
  // the control file is one then (the status line counts down from it).
  gKit.timeLimited = gKit.caller.minutesGiven || gKit.control.maxTimeSet;
  if (!gKit.caller.minutesGiven) gKit.caller.minutes = gKit.control.maxTime;
  const LineKind line = CallerLine();
  if (line == LineKind::StandardIo && gKit.door32 && !gKit.control.comStdio &&
      StandardInputIsNoLine()) {
    // A board that hands the door its socket may still write comm type 0
    // (WWIV's socket mode): standard input is then the board's /dev/null.
    StopWithError("Can't use " + gKit.door32Shown + ": " +
                  (gKit.door32->comm == 0 ? "comm type 0" : "handle -1") +
                  " puts the caller on standard input, which is no line here (/dev/null or a "
                  "file): run the door in the board's STDIO mode, or write 2 on line 1 for the "
                  "socket on line 2");
  }
  gKit.localLogon = line == LineKind::Local;
  DoorUserName = gKit.caller.firstName;
  DoorStatusColors = {gKit.control.statFore, gKit.control.statBack};
  if (!gKit.localLogon) OpenLine(line);
  ShowLine(MultitaskerLine());
  if (gKit.keyboard) {
    SignalsHeld held;
    HandleSignals();
    LocalKeyPressed();  // puts the keyboard in raw mode for the wait
  }
  DrawStatusLine();
}

const CallerData& DoorCaller() { return gKit.caller; }
const ControlSettings& DoorControl() { return gKit.control; }
const std::vector<std::string>* DoorInfoFileLines() {
  return gKit.infoLines ? &*gKit.infoLines : nullptr;
}
bool DoorIsLocalLogon() { return gKit.localLogon; }
bool DoorLineIsStandardIo() { return gKit.standardIoLine; }
bool DoorHasLocalScreen() { return gKit.started && gKit.screen; }
std::string DoorLastName() { return gKit.caller.lastName; }

}  // namespace zorb
