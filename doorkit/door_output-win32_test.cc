// The local door screen on a Windows console that refuses VT sequences (as
// before Windows 10): the window, the status line on row 25 and the texts
// between are drawn through the console API, never shown as escape bytes.
// Each case runs in a child process of its own (a googletest death test):
// the console layer takes the test's console before it first looks at one.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "doorkit/door_state.h"
#include "doorkit/status_line.h"
#include "platform/console_cells-win32.h"
#include "platform/fatal_signals.h"
#include "platform/local_terminal.h"
#include "terminal/local_ansi.h"
#include "termination/exit_steps.h"
#include "tests/support/fake_console.h"

namespace zorb {

namespace {

std::string Rows(const FakeConsole& console, int from, int to) {
  std::string rows;
  for (int y = from; y <= to; ++y) rows += console.Row(y) + "|";
  return rows;
}

TEST(LocalScreenConsoleTest, WithoutVtTheStatusLineAndWindowAreDrawnByTheConsoleApi) {
  EXPECT_EXIT(
      {
        FakeConsole console;
        LocalTerminalUseConsole(&console);
        std::string seen;
        int code = RunProgram([&] {
          gKit.screen = true;  // as DoorInit finds the console
          LocalWriteRaw(std::string(kOpenWindow) + kClearWindow);
          std::string status = StatusLineText({"Seth", "Able", "ZORB", 3, 28 * 60 + 5});
          Show(StatusLineView(status, 14, 1, true));
          for (int i = 1; i <= 30; ++i) LocalWrite("line " + std::to_string(i) + "\r\n");
          LocalSetColor(12);
          LocalWrite("red");
          Show(StatusLineView(status, 14, 1, true));
          seen += console.vtAsked ? "asked," : "not asked,";
          seen += Rows(console, 0, 0) + Rows(console, 22, 24);
          seen += std::to_string(console.AttributeAt(0, 24)) + "," +
                  std::to_string(console.AttributeAt(0, 23)) + ",";
          seen += std::to_string(console.x) + ":" + std::to_string(console.y) + ",";
          StandardOutputWrite(LocalScreenRestoreBytes());
          LocalWrite("\r\nend\r\n");
          seen += Rows(console, 22, 24);
          for (int y = 0; y < console.height; ++y) {
            if (console.Row(y).find('\x1b') != std::string::npos) seen += "ESC shown";
          }
        });
        std::fprintf(stderr, "[%s]", seen.c_str());
        std::fflush(stderr);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(0),
      "\\[asked,line 8\\|line 30\\|red\\| Seth Able +ZORB - Node 3 +Time Left: "
      "28:05\\|30,12,3:23,red\\|end\\|\\|\\]");
}

// The console the crash case draws on, and its report at the end of the
// crash: the last filter of the chain, installed before ZORB's own.
FakeConsole* gCrashed = nullptr;

LONG WINAPI ReportScreen(EXCEPTION_POINTERS*) {
  std::string seen = Rows(*gCrashed, 22, 24);
  for (int y = 0; y < gCrashed->height; ++y) {
    if (gCrashed->Row(y).find('\x1b') != std::string::npos) seen += "ESC shown";
  }
  seen += gCrashed->cursorShown ? "cursor" : "no cursor";
  seen += gCrashed->closed ? ",closed" : ",open";
  std::fprintf(stderr, "[%s]", seen.c_str());
  std::fflush(stderr);
  std::_Exit(0);
}

// A crash in a door run: the status line is erased, the window let go and
// the cursor shown through the console API, before the console's modes go
// back.
TEST(LocalScreenConsoleTest, ACrashPutsTheScreenBackThroughTheConsoleApi) {
  EXPECT_EXIT(
      {
        static FakeConsole console;
        gCrashed = &console;
        SetUnhandledExceptionFilter(ReportScreen);
        LocalTerminalUseConsole(&console);
        RunProgram([&] {
          gKit.screen = true;
          LocalWriteRaw(std::string(kOpenWindow) + kClearWindow + "\x1b[?25l");
          FatalSignalsSetScreenRestore(LocalScreenRestoreBytes());
          Show(StatusLineView(StatusLineText({"Seth", "Able", "ZORB", 3, 60}), 14, 1, true));
          LocalWrite("text\r\n");
          RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
        });
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "\\[\\|\\|\\|cursor,closed\\]");
}

}  // namespace

}  // namespace zorb
