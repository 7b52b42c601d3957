#include "tools/parts/player_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/parts/player_line_host.h"

namespace zorb {

namespace {

int InFd(const PlayerLine& line) { return static_cast<int>(line.in); }
int OutFd(const PlayerLine& line) { return static_cast<int>(line.out); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a hung-up socket into an error return instead of a SIGPIPE. Terminals and
    // pipes refuse send with ENOTSOCK and get write instead; the EINTR test comes after both, so
    // it covers either call.
    ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == ENOTSOCK) n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool OpenLineDevice(const std::string& device, PlayerLine* line) {
  // O_NOCTTY keeps the opened terminal from becoming this process's controlling terminal.
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  line->in = fd;
  line->out = fd;
  line->ownsFd = true;
  return true;
}

// Ports count from 1 but the device names from 0, so port 1 is /dev/ttyS0.
std::string SerialPortDevice(long long port) { return "/dev/ttyS" + std::to_string(port - 1); }

void UseStandardLine(PlayerLine* line) {
  line->in = 0;
  line->out = 1;
}

bool UseSocketLine(long long socket, PlayerLine* line) {
  line->in = line->out = static_cast<int>(socket);
  line->telnet = NewTelnetCodec();
  return true;
}

bool LineIsTerminal(const PlayerLine& line) { return isatty(InFd(line)) == 1; }

void MakeLineRaw(PlayerLine* line) {
  if (!line->isTerminal) return;
  termios modes;
  if (tcgetattr(InFd(*line), &modes) != 0) return;
  // A second call would find the raw modes already set, so only the first may save.
  if (!line->saved) {
    line->savedModes.assign(reinterpret_cast<const char*>(&modes), sizeof modes);
    line->saved = true;
  }
  cfmakeraw(&modes);
  // A read blocks until one byte is there, with no timeout.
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
  if (line.telnet) return WriteAll(OutFd(line), TelnetEncode(*line.telnet, bytes));
  return WriteAll(OutFd(line), bytes);
}

int ReadLineKey(PlayerLine& line) {
  for (;;) {
    if (int key = TakeDecodedKey(line); key >= 0) return key;
    pollfd p{InFd(line), POLLIN, 0};
    int ready = poll(&p, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    // Input is tested before hang-up, so bytes that arrived before the line dropped are still
    // read.
    if ((p.revents & POLLIN) == 0) return -1;
    // One byte at a time, so that a program run next finds the keys typed
    // ahead for it.
    char buffer[1];
    ssize_t n = read(InFd(line), buffer, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return -1;
    // The cast keeps byte 0xff at 255, distinct from the -1 that means the end.
    if (!line.telnet) return static_cast<unsigned char>(buffer[0]);
    std::string replies;
    TelnetReceive(*line.telnet, std::string_view(buffer, static_cast<size_t>(n)), line.keys,
                  replies);
    // The replies are finished telnet commands; WriteLine would encode them a second time. A byte
    // that completes no key just leads to another round.
    if (!replies.empty() && !WriteAll(OutFd(line), replies)) return -1;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  // The modes must go back while the descriptor is still open.
  RestoreLine(line);
  if (line->ownsFd) close(InFd(*line));
  line->ownsFd = false;
}

}  // namespace zorb
