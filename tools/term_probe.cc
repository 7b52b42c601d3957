// A small program for the local terminal's end-to-end tests: it drives one
// operation of the local console and reports the result on standard output.
//   term_probe readline <initial>   LocalReadLine, then "[result]"
//   term_probe cooked               LocalReadLineCooked, then "[result]"
//   term_probe keys <n>             n keys, each as "key=<code>"
//   term_probe write <hex bytes>    LocalWrite of the bytes, then a line end
//   term_probe color <n>...         LocalSetColor of each, then "x"
//   term_probe pressed              LocalKeyPressed before any key, then
//                                   LocalWaitKey and the key it saw
//   term_probe crash                raw mode, then a null pointer write
//   term_probe fail <code>          a door run's end by failure <code>: the
//                                   ERROR.LOG step, no terminal set up
//   term_probe colortext <text>...  WriteColor of each but the last,
//                                   WriteColorLine of the last
// It prints "ready" once the terminal is set up for the operation.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"
#include "sysop_console/local_read_line.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"
#include "text/color_text.h"

using namespace zorb;

namespace {

void Probe(const std::vector<std::string>& args) {
  std::string what = args.empty() ? "" : args[0];
  if (what == "fail") {
    InstallExitStep(WriteErrorLog);
    RaiseFailureAt(args.size() > 1 ? std::atoi(args[1].c_str()) : 2, 0x000A'00FF);
  }
  LocalTerminalOpen();
  if (what == "readline" || what == "keys" || what == "pressed")
    LocalKeyPressed();  // raw mode before "ready"
  LocalWriteRaw("ready\r\n");
  if (what == "readline") {
    std::string line = LocalReadLine(args.size() > 1 ? args[1] : "");
    LocalWrite("[" + line + "]\r\n");
  } else if (what == "cooked") {
    LocalWrite("[" + LocalReadLineCooked() + "]\r\n");
  } else if (what == "keys") {
    int count = args.size() > 1 ? std::atoi(args[1].c_str()) : 1;
    for (int i = 0; i < count; ++i) LocalWrite("key=" + std::to_string(LocalReadKey()) + "\r\n");
  } else if (what == "write") {
    std::string bytes;
    for (size_t i = 1; i < args.size(); ++i)
      bytes += static_cast<char>(std::strtol(args[i].c_str(), nullptr, 16));
    LocalWrite(bytes + "\r\n");
  } else if (what == "pressed") {
    LocalWrite("pressed=" + std::to_string(LocalKeyPressed()) + "\r\n");
    while (!LocalWaitKey(1000)) {
    }
    LocalWrite("pressed=1\r\n");
    LocalWrite("key=" + std::to_string(LocalReadKey()) + "\r\n");
  } else if (what == "crash") {
    LocalKeyPressed();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  } else if (what == "colortext") {
    for (size_t i = 1; i < args.size(); ++i) {
      if (i + 1 < args.size()) {
        WriteColor(kLocalSink, args[i]);
      } else {
        WriteColorLine(kLocalSink, args[i]);
      }
    }
  } else if (what == "color") {
    for (size_t i = 1; i < args.size(); ++i) LocalSetColor(std::atoi(args[i].c_str()));
    LocalWrite("x\r\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunProgram([&] { Probe(args); });
}
