#include "tools/parts/player_line.h"

#include <winsock2.h>
// winsock2.h before windows.h
#include <windows.h>

#include <cstring>

#include "platform/wide_text-win32.h"
#include "tools/parts/player_line_host.h"

namespace zorb {

namespace {

HANDLE In(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.in); }
HANDLE Out(const PlayerLine& line) { return reinterpret_cast<HANDLE>(line.out); }

// The console's input and output modes, as kept in savedModes.
struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
};

bool SendAll(const PlayerLine& line, std::string_view bytes) {
  while (!bytes.empty()) {
    int n = send(static_cast<SOCKET>(line.out), bytes.data(), static_cast<int>(bytes.size()), 0);
    if (n <= 0) return false;
    // send may take only part of the bytes, so the rest goes out in the next round.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool OpenLineDevice(const std::string& device, PlayerLine* line) {
  // Share mode 0 gives this process sole use of the device, and OPEN_EXISTING keeps a mistyped
  // path from creating a file.
  HANDLE h = CreateFileW(WidePath(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  line->in = line->out = reinterpret_cast<std::intptr_t>(h);
  line->ownsFd = true;
  return true;
}

std::string SerialPortDevice(long long port) { return "\\\\.\\COM" + std::to_string(port); }

void UseStandardLine(PlayerLine* line) {
  line->in = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
  line->out = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool UseSocketLine(long long socket, PlayerLine* line) {
  // Winsock is started once per process, at the first socket line. The result is kept, so after a
  // failed start each later call returns false as well.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) return false;
  line->in = line->out = static_cast<std::intptr_t>(socket);
  line->telnet = NewTelnetCodec();
  return true;
}

bool LineIsTerminal(const PlayerLine& line) {
  DWORD mode;
  // The telnet test comes first, so a socket is never asked for console modes.
  return !line.telnet && GetConsoleMode(In(line), &mode) != 0;
}

void MakeLineRaw(PlayerLine* line) {
  if (!line->isTerminal) return;
  ConsoleModes modes;
  if (!GetConsoleMode(In(*line), &modes.input)) return;
  GetConsoleMode(Out(*line), &modes.output);
  // Only the first call saves; a later one would store the raw modes as the ones to go back to.
  if (!line->saved) {
    line->savedModes.assign(reinterpret_cast<const char*>(&modes), sizeof modes);
    line->saved = true;
  }
  // Without line input a read returns at a key instead of at Enter, and without processed input
  // Ctrl+C arrives as byte 3 instead of interrupting the program.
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
    // A write that succeeds but takes nothing counts as a lost line, or this loop would never end.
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
    if (int key = TakeDecodedKey(line); key >= 0) return key;
    char byte;
    if (line.telnet) {
      // Both an orderly close (0) and an error (-1) end the line.
      if (recv(static_cast<SOCKET>(line.in), &byte, 1, 0) != 1) return -1;
      std::string replies;
      TelnetReceive(*line.telnet, std::string_view(&byte, 1), line.keys, replies);
      // The replies are already telnet commands, so they bypass WriteLine, which would encode them
      // again.
      if (!replies.empty() && !SendAll(line, replies)) return -1;
      continue;
    }
    DWORD n = 0;
    if (!ReadFile(In(line), &byte, 1, &n, nullptr)) return -1;
    if (n == 1) return static_cast<unsigned char>(byte);
    // A successful read of no bytes is the end of a file or pipe; on a console it is not, and the
    // wait goes on.
    if (!line.isTerminal) return -1;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  // The console modes are set through the handles, so this comes before closing. A device has one
  // handle for both directions, and one close is enough.
  RestoreLine(line);
  if (line->ownsFd) CloseHandle(In(*line));
  line->ownsFd = false;
}

}  // namespace zorb
