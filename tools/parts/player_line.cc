#include "tools/parts/player_line.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  if (!device.empty() && device != "STDIO" && device != "stdio") {
    int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    line->in = fd;
    line->out = fd;
    line->ownsFd = true;
  }
  line->isTerminal = isatty(line->in) == 1;
  return true;
}

void MakeLineRaw(PlayerLine* line) {
  if (!line->isTerminal) return;
  termios modes;
  if (tcgetattr(line->in, &modes) != 0) return;
  if (!line->saved) {
    line->savedModes = modes;
    line->saved = true;
  }
  cfmakeraw(&modes);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(line->in, TCSANOW, &modes);
}

void RestoreLine(PlayerLine* line) {
  if (line->saved) tcsetattr(line->in, TCSANOW, &line->savedModes);
}

bool WriteLine(const PlayerLine& line, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(line.out, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int ReadLineKey(const PlayerLine& line) {
  for (;;) {
    pollfd p{line.in, POLLIN, 0};
    int ready = poll(&p, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if ((p.revents & POLLIN) == 0) return -1;
    unsigned char byte;
    ssize_t n = read(line.in, &byte, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return -1;
    return byte;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  RestoreLine(line);
  if (line->ownsFd) close(line->in);
  line->ownsFd = false;
}
