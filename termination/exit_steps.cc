#include "termination/exit_steps.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/failure_and_halt.h"
#include "platform/fatal_signals.h"
#include "platform/local_notice.h"
#include "platform/local_terminal.h"
#include "termination/exit_texts.h"

namespace zorb {

namespace {

ExitState gExit;
std::vector<std::function<void()>> gSteps;  // the newest last
bool gStdoutMayBeLine = false;

// A failure that ends the run, raised by the body or by an exit step.
void RecordFailure(int code, uint32_t location, const std::string& path = "",
                   bool writing = false) {
  gExit.exitCode = code & 0xFF;
  gExit.failureInProgress = true;
  gExit.failureCode = code;
  gExit.failureLocation = location;
  gExit.failureReported = false;
  gExit.failurePath = path;
  gExit.failureWriting = writing;
}

void RecordHalt(int exitCode) {
  gExit.exitCode = exitCode & 0xFF;
  gExit.failureInProgress = false;
  gExit.failureCode = 0;
  gExit.failureLocation = 0;
  gExit.failureReported = false;
  gExit.failurePath.clear();
  gExit.failureWriting = false;
}

// Runs `work` and turns every way it can end into the new end of the run.
// Besides ZORB's own failure and halt, a failed allocation is failure 203, a
// standard library range error 201, and any other exception 217 (an
// unhandled exception), so that nothing escapes the exit steps.
void Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const Halt& halt) {
    RecordHalt(halt.exitCode);
  } catch (const RunFailure& failure) {
    RecordFailure(failure.code, failure.location, failure.path, failure.writing);
  } catch (const std::bad_alloc&) {
    RecordFailure(203, 0);
  } catch (const std::out_of_range&) {
    RecordFailure(201, 0);
  } catch (const std::length_error&) {
    RecordFailure(201, 0);
  } catch (...) {
    RecordFailure(217, 0);
  }
}

}  // namespace

ExitState& CurrentExit() { return gExit; }

void InstallExitStep(std::function<void()> step) { gSteps.push_back(std::move(step)); }

int RunProgram(const std::function<void()>& body) {
  // A crash or a stray signal puts the terminals back too; a file-size
  // limit becomes a failing write.
  FatalSignalsInstall();
  gExit = ExitState{};
  Guarded([&] {
    body();
    RecordHalt(0);
  });
  // The exit steps must run to their end: a pending break key does not cut
  // their screen output short.
  LocalSetBreakCheck(false);
  while (!gSteps.empty()) {
    std::function<void()> step = std::move(gSteps.back());
    gSteps.pop_back();
    Guarded(step);
  }
  if (gExit.failureInProgress && !gExit.failureReported)
    WriteStandardFailureReport(gExit.failureCode, gExit.failureLocation);
  LocalTerminalRestore();
  LocalSetBreakCheck(true);
  return gExit.exitCode;
}

void WriteStandardFailureReport(int code, uint32_t location) {
  std::string number = std::to_string(code);
  while (number.size() < 3) number = "0" + number;
  const std::string report = "Runtime error " + number + " at " + HexWord(location >> 16) + ":" +
                             HexWord(location & 0xFFFF) + ".\r\n";
  // On DOS the report went to the local screen, never down the modem line.
  if (gStdoutMayBeLine)
    LocalNotice(report);
  else
    StandardOutputWrite(report);
}

void SetStandardOutputMayBeLine(bool mayBe) { gStdoutMayBeLine = mayBe; }

bool FailureReportHasLocalScreen() {
  return gStdoutMayBeLine ? LocalNoticeHasTerminal() : StandardOutputIsTerminal();
}

}  // namespace zorb
