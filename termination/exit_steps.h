#pragma once
// The chain of exit steps and the single way the program ends.
// The most recently installed step runs first; when it returns, the step it
// replaced runs, and so on. A step that raises a failure or a halt records it
// as the new end and the chain goes on with the next step.
#include <cstdint>
#include <functional>
#include <string>

namespace zorb {

// How the program is ending, as the exit steps see it.
struct ExitState {
  int exitCode = 0;
  bool failureInProgress = false;  // an unhandled RunFailure ended the run
  int failureCode = 0;
  uint32_t failureLocation = 0;
  bool failureReported = false;  // WriteErrorLog has told of it
  std::string failurePath;       // the file whose operation failed ("" for none)
  bool failureWriting = false;   // ... on changing it
};

// The state of the current end (valid inside exit steps).
ExitState& CurrentExit();

// Installs `step` over the current one.
void InstallExitStep(std::function<void()> step);

// Runs `body`, catches RunFailure and Halt (a failed allocation as failure
// 203, a standard library range error as 201, anything else thrown as 217),
// runs the exit steps newest first, prints the standard failure report when
// no step reported the failure, restores the local terminal and returns the
// exit code. The program's only catch.
int RunProgram(const std::function<void()>& body);

// The standard failure report: "Runtime error NNN at SSSS:OOOO." CR LF, on
// standard output; where standard output may be the caller's connection,
// only on a controlling terminal apart from standard input and output.
void WriteStandardFailureReport(int code, uint32_t location);

// Whether standard output may be the caller's connection: a door run says
// so until its line is known not to be standard input and output. Off at
// the start (the console and the maintenance pass report on standard output).
void SetStandardOutputMayBeLine(bool mayBe);

// True when the standard failure report reaches a screen of the sysop's
// own: standard output when it is a terminal and not the caller's line,
// else a controlling terminal apart from standard input and output.
bool FailureReportHasLocalScreen();

}  // namespace zorb
