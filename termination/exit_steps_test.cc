/*
 * Drives RunProgram from end to end with small bodies that return, halt, raise a failure or throw,
 * and checks the exit code, the order of the exit steps and the exact report on standard output.
 * The chain and the recorded end are process-wide, but RunProgram resets the end and pops each
 * step it runs, so one test leaves no steps for the next.
 */
#include "termination/exit_steps.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "platform/failure_and_halt.h"

namespace zorb {

namespace {

// The steps run after the body has left its scope, so the text they append to lives in the
// fixture, not in the body.
struct ExitStepsTest : ::testing::Test {
  std::string order;
};

TEST_F(ExitStepsTest, StepsRunNewestFirstAfterANormalEnd) {
  int code = RunProgram([&] {
    InstallExitStep([&] { order += "shutdown;"; });
    InstallExitStep([&] { order += "writeback(" + std::to_string(CurrentExit().exitCode) + ");"; });
    // The halt leaves the body before RunProgram can record a normal end with 0, so the step above
    // already sees 1.
    HaltProgram(1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(order, "writeback(1);shutdown;");
}

TEST_F(ExitStepsTest, StepsSeeAFailureAndTheChainGoesOnAfterAStepFails) {
  testing::internal::CaptureStdout();
  int code = RunProgram([&] {
    InstallExitStep([&] { order += "first;"; });
    InstallExitStep([&] {
      const ExitState& end = CurrentExit();
      order += "second(" + std::to_string(end.failureCode) + "," +
               std::to_string(end.failureInProgress) + ");";
      // This replaces failure 2 as the recorded end, location included. The step was popped before
      // it ran, so it is not run again and "first" still gets its turn.
      RaiseFailureAt(103, 0x0001'0002);
    });
    RaiseFailureAt(2, 0x000A'00FF);
  });
  std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(order, "second(2,1);first;");
  EXPECT_EQ(code, 103);
  EXPECT_EQ(report, "Runtime error 103 at 0001:0002.\r\n");
}

TEST_F(ExitStepsTest, AReportedFailureKeepsItsCodeWithoutTheReport) {
  testing::internal::CaptureStdout();
  int code = RunProgram([&] {
    // The flag silences only the report; the recorded exit code 2 stays as it was.
    InstallExitStep([&] { CurrentExit().failureReported = true; });
    RaiseFailureAt(2, 0);
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(code, 2);
}

// Exceptions that are not ZORB's own carry no location, hence 0000:0000. A location splits into
// its high and low words: 0x00123456 prints as 0012:3456.
TEST_F(ExitStepsTest, EndsMapToExitCodes) {
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
    std::string report;
  } cases[] = {
      {"return", [] {}, 0, ""},
      {"halt", [] { HaltProgram(255); }, 255, ""},
      {"failure", [] { RaiseFailureAt(5, 0x0012'3456); }, 5, "Runtime error 005 at 0012:3456.\r\n"},
      {"allocation", [] { throw std::bad_alloc(); }, 203, "Runtime error 203 at 0000:0000.\r\n"},
      {"range", [] { (void)std::string("ab").at(5); }, 201, "Runtime error 201 at 0000:0000.\r\n"},
      {"other exception", [] { throw 42; }, 217, "Runtime error 217 at 0000:0000.\r\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunProgram(c.body), c.code) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << c.what;
  }
}

// Recording a halt clears the failure in progress, so neither the report nor code 2 survives.
TEST_F(ExitStepsTest, AHaltInAStepReplacesTheFailure) {
  testing::internal::CaptureStdout();
  int code = RunProgram([&] {
    InstallExitStep([] { HaltProgram(0); });
    RaiseFailureAt(2, 0);
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(code, 0);
}

TEST_F(ExitStepsTest, StandardFailureReportHasItsExactForm) {
  testing::internal::CaptureStdout();
  WriteStandardFailureReport(2, 0x000A'00FF);
  WriteStandardFailureReport(162, 0xFFFF'0000);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Runtime error 002 at 000A:00FF.\r\nRuntime error 162 at FFFF:0000.\r\n");
}

}  // namespace

}  // namespace zorb
