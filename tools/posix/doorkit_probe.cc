// A small door built on ZORB's door kit, for its tests and benchmark:
//   doorkit_probe <control file> <node> [step ...]
// Steps run in order:
//   zorb:<page>:<name>  the settings the door run makes (node, colours 14 on 1,
//                       timeout text, "ZORB <page>", user name, local ANSI)
//   color:<n>           DoorSetColor(n)
//   write:<text>        DoorWrite; line:<text> DoorWriteLine (\e \r \n \xHH allowed)
//   clear               DoorClearScreen
//   key                 DoorReadKey, then the line "KEY <code>"
//   time                the line "TIME <DoorTimeLeft>"
//   report:<file>       the caller's data as name=value lines into <file>
//   timeouttext:<text>  DoorTimeoutText
//   clock:<Y-M-D-h-m-s> the clock from now on (ClockInject); startclock: is
//                       the same, taken before DoorInit
//   flush               DoorFlush
//   fault               a real crash: a write to a page that allows none
// After DoorInit it installs an exit step that appends "exit <code>" to
// probe-exit.log in the current directory. When the steps are done it ends
// with exit code 3.
#include <sys/mman.h>

#include <cstdio>
#include <string>
#include <vector>

#include "doorkit/door_kit.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "termination/exit_steps.h"

using namespace zorb;

namespace {

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    if (c == 'e') {
      out += '\x1b';
    } else if (c == 'r') {
      out += '\r';
    } else if (c == 'n') {
      out += '\n';
    } else if (c == 'x' && i + 2 < text.size() + 1) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

void Report(const std::string& path) {
  const CallerData& c = DoorCaller();
  ReplaceTextFile(
      path, {"first=" + c.firstName, "last=" + DoorLastName(), "user=" + DoorUserName,
             "minutes=" + std::to_string(c.minutes), "timeleft=" + std::to_string(DoorTimeLeft()),
             "port=" + std::to_string(c.port), "speed=" + std::to_string(c.speed),
             "locked=" + std::to_string(c.lockedSpeed),
             "local=" + std::string(DoorIsLocalLogon() ? "yes" : "no"),
             "node=" + std::to_string(DoorNodeNumber)});
}

void InjectClock(const std::string& text) {
  ClockTime t{};
  std::sscanf(text.c_str(), "%d-%d-%d-%d-%d-%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
              &t.second);
  ClockInject(t);
}

void Step(const std::string& step) {
  size_t colon = step.find(':');
  std::string verb = step.substr(0, colon);
  std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
  if (verb == "zorb") {
    size_t sep = arg.find(':');
    DoorStatusColors = {14, 1};
    DoorTimeoutText = "**** TIMEOUT ****";
    DoorProgramName = "ZORB " + arg.substr(0, sep);
    DoorUserName = sep == std::string::npos ? "" : arg.substr(sep + 1);
    DoorLocalAnsi = true;
  } else if (verb == "color") {
    DoorSetColor(std::stoi(arg));
  } else if (verb == "write") {
    DoorWrite(Unescape(arg));
  } else if (verb == "line") {
    DoorWriteLine(Unescape(arg));
  } else if (verb == "clear") {
    DoorClearScreen();
  } else if (verb == "key") {
    int key = DoorReadKey();
    DoorWriteLine("KEY " + std::to_string(key));
  } else if (verb == "time") {
    DoorWriteLine("TIME " + std::to_string(DoorTimeLeft()));
  } else if (verb == "report") {
    Report(arg);
  } else if (verb == "timeouttext") {
    DoorTimeoutText = arg;
  } else if (verb == "clock") {
    InjectClock(arg);
  } else if (verb == "flush") {
    DoorFlush();
  } else if (verb == "fault") {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunProgram([&] {
    if (args.size() < 2) HaltProgram(2);
    for (size_t i = 2; i < args.size(); ++i)
      if (args[i].rfind("startclock:", 0) == 0) InjectClock(args[i].substr(11));
    DoorInit(args[0], args[1]);
    InstallExitStep([] {
      AppendToFile("probe-exit.log", "exit " + std::to_string(CurrentExit().exitCode) + "\r\n");
    });
    for (size_t i = 2; i < args.size(); ++i) Step(args[i]);
    HaltProgram(3);
  });
}
