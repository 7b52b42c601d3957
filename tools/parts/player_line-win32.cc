#include <winsock2.h>

#include "tools/parts/player_line.h"
// winsock2.h before windows.h
#include <windows.h>

#include <cstring>

#include "doorio/drop_files.h"
#include "platform/wide_text-win32.h"
#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_text_file.h"

namespace {

HANDLE In(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.in); }
HANDLE Out(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.out); }

// The console's input and output modes, as kept in savedModes.
struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
};

bool OpenDevice(const std::string& device, PlayerLine* line) {
  HANDLE h = CreateFileW(WidePath(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  line->in = line->out = reinterpret_cast<std::intptr_t>(h);
  line->ownsFd = true;
  return true;
}

void UseStandardHandles(PlayerLine* line) {
  line->in = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
  line->out = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE));
}

// The line of a board's DOOR32.SYS. The socket is the board's: it stays
// open for the programs this one runs.
bool OpenDoor32Line(const std::string& path, PlayerLine* line) {
  std::string found;
  if (!FindFile(path, &found)) return false;
  std::string content;
  for (const std::string& l : ReadDosLines(found)) content += l + "\r\n";
  Door32Sys d = ReadDoor32Sys(content);
  if (!d.fault.empty()) return false;
  if (d.comm == 1)
    return d.handle == 0 || OpenDevice("\\\\.\\COM" + std::to_string(d.handle), line);
  if (d.comm == 2) {
    static const bool started = [] {
      WSADATA data;
      return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return false;
    line->in = line->out = static_cast<std::intptr_t>(d.handle);
    line->telnet = NewTelnetCodec();
    return true;
  }
  UseStandardHandles(line);
  return true;
}

bool SendAll(const PlayerLine& line, std::string_view bytes) {
  while (!bytes.empty()) {
    int n = send(static_cast<SOCKET>(line.out), bytes.data(), static_cast<int>(bytes.size()), 0);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  if (device.rfind("DOOR32 ", 0) == 0 || device.rfind("door32 ", 0) == 0) {
    if (!OpenDoor32Line(device.substr(7), line)) return false;
  } else if (device.empty() || device == "STDIO" || device == "stdio") {
    UseStandardHandles(line);
  } else if (!OpenDevice(device, line)) {
    return false;
  }
  DWORD mode;
  line->isTerminal = !line->telnet && GetConsoleMode(In(*line), &mode) != 0;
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
  if (line.telnet) return SendAll(line, TelnetEncode(*line.telnet, bytes));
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

int ReadLineKey(PlayerLine& line) {
  // Blocking reads of one byte, so that a program run next finds the keys
  // typed ahead for it: on a pipe the read ends with the pipe, on the
  // console with a key.
  for (;;) {
    if (!line.keys.empty()) {
      unsigned char key = static_cast<unsigned char>(line.keys[0]);
      line.keys.erase(0, 1);
      return key;
    }
    char byte;
    if (line.telnet) {
      if (recv(static_cast<SOCKET>(line.in), &byte, 1, 0) != 1) return -1;
      std::string replies;
      TelnetReceive(*line.telnet, std::string_view(&byte, 1), line.keys, replies);
      if (!replies.empty() && !SendAll(line, replies)) return -1;
      continue;
    }
    DWORD n = 0;
    if (!ReadFile(In(line), &byte, 1, &n, nullptr)) return -1;
    if (n == 1) return static_cast<unsigned char>(byte);
    if (!line.isTerminal) return -1;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  RestoreLine(line);
  if (line->ownsFd) CloseHandle(In(*line));
  line->ownsFd = false;
}
