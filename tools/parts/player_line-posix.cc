#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/parts/player_line.h"

namespace {

int InFd(const PlayerLine& line) { return static_cast<int>(line.in); }
int OutFd(const PlayerLine& line) { return static_cast<int>(line.out); }

}  // namespace

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  if (!device.empty() && device != "STDIO" && device != "stdio") {
    int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    line->in = fd;
    line->out = fd;
    line->ownsFd = true;
  }
  line->isTerminal = isatty(InFd(*line)) == 1;
  return true;
}

void MakeLineRaw(PlayerLine* line) {
  if (!line->isTerminal) return;
  termios modes;
  if (tcgetattr(InFd(*line), &modes) != 0) return;
  if (!line->saved) {
    line->savedModes.assign(reinterpret_cast<const char*>(&modes), sizeof modes);
    line->saved = true;
  }
  cfmakeraw(&modes);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(InFd(*line), TCSANOW, &modes);
}

void RestoreLine(PlayerLine* line) {
  if (!line->saved) return;
  termios modes;
  std::memcpy(&modes, line->savedModes.data(), sizeof modes);
  tcsetattr(InFd(*line), TCSANOW, &modes);
}

bool WriteLine(const PlayerLine& line, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(OutFd(line), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int ReadLineKey(const PlayerLine& line) {
  for (;;) {
    pollfd p{InFd(line), POLLIN, 0};
    int ready = poll(&p, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if ((p.revents & POLLIN) == 0) return -1;
    unsigned char byte;
    ssize_t n = read(InFd(line), &byte, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return -1;
    return byte;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  RestoreLine(line);
  if (line->ownsFd) close(InFd(*line));
  line->ownsFd = false;
}
