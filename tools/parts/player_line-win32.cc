#include <windows.h>

#include <cstring>

#include "tools/parts/player_line.h"
#include "tools/parts/wide_text.h"

namespace {

HANDLE In(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.in); }
HANDLE Out(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.out); }

// The console's input and output modes, as kept in savedModes.
struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
};

}  // namespace

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  if (device.empty() || device == "STDIO" || device == "stdio") {
    line->in = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    line->out = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE));
  } else {
    HANDLE h = CreateFileW(WideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    line->in = line->out = reinterpret_cast<std::intptr_t>(h);
    line->ownsFd = true;
  }
  DWORD mode;
  line->isTerminal = GetConsoleMode(In(*line), &mode) != 0;
  return true;
}

void MakeLineRaw(PlayerLine* line) {
  if (!line->isTerminal) return;
  ConsoleModes modes;
  if (!GetConsoleMode(In(*line), &modes.input)) return;
  GetConsoleMode(Out(*line), &modes.output);
  if (!line->saved) {
    line->savedModes.assign(reinterpret_cast<const char*>(&modes), sizeof modes);
    line->saved = true;
  }
  SetConsoleMode(In(*line),
                 modes.input & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                   ENABLE_PROCESSED_INPUT));
  // The menus are drawn with ANSI colours, as on a BBS line.
  SetConsoleMode(Out(*line),
                 modes.output | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void RestoreLine(PlayerLine* line) {
  if (!line->saved) return;
  ConsoleModes modes;
  std::memcpy(&modes, line->savedModes.data(), sizeof modes);
  SetConsoleMode(In(*line), modes.input);
  SetConsoleMode(Out(*line), modes.output);
}

bool WriteLine(const PlayerLine& line, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD n = 0;
    if (!WriteFile(Out(line), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) ||
        n == 0) {
      return false;
    }
    bytes.remove_prefix(n);
  }
  return true;
}

int ReadLineKey(const PlayerLine& line) {
  // A blocking read: on a pipe it ends with the pipe, on the console with a key.
  for (;;) {
    unsigned char byte;
    DWORD n = 0;
    if (!ReadFile(In(line), &byte, 1, &n, nullptr)) return -1;
    if (n == 1) return byte;
    if (!line.isTerminal) return -1;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  RestoreLine(line);
  if (line->ownsFd) CloseHandle(In(*line));
  line->ownsFd = false;
}
