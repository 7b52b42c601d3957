// The local console of the Windows build with pipes for its keyboard and
// screen, as under wine in tests (a real console cannot be driven there).
// Each case runs in a child process of its own (a googletest death test), so
// that it can hand the console layer fresh standard handles before the layer
// first looks at them; the child reports on standard error and ends with the
// program's exit code.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/local_terminal.h"
#include "platform/signals-win32.h"
#include "platform/signals.h"
#include "termination/exit_steps.h"

namespace zorb {

namespace {

// A pipe whose reading end becomes standard input; the writing end stays
// with the caller.
HANDLE KeyboardPipe() {
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, nullptr, 0)) std::abort();
  SetStdHandle(STD_INPUT_HANDLE, read);
  return write;
}

void Type(HANDLE keyboard, const std::string& bytes) {
  DWORD written = 0;
  WriteFile(keyboard, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Ends the child: what it saw on standard error, the exit code as its own.
[[noreturn]] void Report(const std::string& seen, int code) {
  std::fprintf(stderr, "[%s]", seen.c_str());
  std::fflush(stderr);
  std::_Exit(code);
}

TEST(LocalTerminalPipeTest, KeysComeByteByByteAndTheEndOfInputIsTheBreakKey) {
  EXPECT_EXIT(
      {
        HANDLE keyboard = KeyboardPipe();
        Type(keyboard, std::string("\0Q1\x1b[6~\r", 8));
        CloseHandle(keyboard);
        std::string seen;
        int code = RunProgram([&] {
          for (;;) seen += std::to_string(LocalReadKey()) + ",";
        });
        Report(seen, code);
      },
      ::testing::ExitedWithCode(255), "\\[0,81,49,27,91,54,126,13,\\]");
}

TEST(LocalTerminalPipeTest, CtrlCFromThePipeIsTheBreakKey) {
  EXPECT_EXIT(
      {
        HANDLE keyboard = KeyboardPipe();
        Type(keyboard, "a\x03z");
        std::string seen;
        int code = RunProgram([&] {
          for (;;) seen += std::to_string(LocalReadKey()) + ",";
        });
        Report(seen, code);
      },
      ::testing::ExitedWithCode(255), "\\[97,\\]");
}

TEST(LocalTerminalPipeTest, CtrlBreakDuringAKeyWaitEndsWith255) {
  EXPECT_EXIT(
      {
        HANDLE keyboard = KeyboardPipe();  // stays open: the wait has no key to end it
        (void)keyboard;
        std::thread([] {
          Sleep(100);
          SignalsRecordControlEvent(CTRL_BREAK_EVENT);
        }).detach();
        std::string seen = "waiting";
        int code = RunProgram([&] { seen += "," + std::to_string(LocalReadKey()); });
        Report(seen, code);
      },
      ::testing::ExitedWithCode(255), "\\[waiting\\]");
}

TEST(LocalTerminalPipeTest, AWaitHasItsDeadlineAndSeesAKeyThatComes) {
  EXPECT_EXIT(
      {
        HANDLE keyboard = KeyboardPipe();
        std::string seen;
        int code = RunProgram([&] {
          long long start = MonotonicMs();
          bool early = LocalWaitKey(200);
          long long waited = MonotonicMs() - start;
          seen += std::string(early ? "key" : "none") + (waited >= 150 ? ",waited" : ",short");
          Type(keyboard, "x");
          seen += LocalWaitKey(10000) ? ",key" : ",none";
          seen += "," + std::to_string(LocalReadKey());
          seen += LocalKeyPressed() ? ",more" : ",empty";
        });
        Report(seen, code);
      },
      ::testing::ExitedWithCode(0), "\\[none,waited,key,120,empty\\]");
}

TEST(LocalTerminalPipeTest, LineInputTakesBytesUpToTheLineEnd) {
  EXPECT_EXIT(
      {
        HANDLE keyboard = KeyboardPipe();
        Type(keyboard, "C:\\DOORS\\L\x94RD\r\nsecond");
        CloseHandle(keyboard);
        std::string seen;
        int code = RunProgram([&] {
          seen += LocalReadLineCooked() + "|";
          seen += LocalReadLineCooked() + "|";
          seen += LocalReadLineCooked();  // nothing left: the break key
        });
        Report(seen, code);
      },
      ::testing::ExitedWithCode(255), "\\[C:\\\\DOORS\\\\L\x94RD\\|second\\|\\]");
}

// Writes through the console layer into a pipe and reports the bytes that
// came out, in hex.
[[noreturn]] void WriteIntoAPipe() {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, nullptr, 0)) std::abort();
  SetStdHandle(STD_OUTPUT_HANDLE, write);
  int code = RunProgram([] {
    LocalWrite("\x1b\xb0\r\n");
    LocalSetColor(14);
    LocalClearScreen();
  });
  CloseHandle(write);
  std::string bytes;
  char buffer[256];
  DWORD n = 0;
  while (ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  std::string seen;
  for (unsigned char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", c);
    seen += hex;
  }
  Report(seen, code);
}

TEST(LocalTerminalPipeTest, OutputIntoAPipeIsTheBytesAsTheyAre) {
  EXPECT_EXIT(WriteIntoAPipe(), ::testing::ExitedWithCode(0),
              "\\[1B B0 0D 0A 1B 5B 31 3B 33 33 6D 1B 5B 32 4A 1B 5B 48 \\]");
}

}  // namespace

}  // namespace zorb
