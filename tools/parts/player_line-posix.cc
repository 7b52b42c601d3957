#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "doorio/drop_files.h"
#include "tools/parts/case_blind_path.h"
#include "tools/parts/dos_text_file.h"
#include "tools/parts/player_line.h"

namespace {

int InFd(const PlayerLine& line) { return static_cast<int>(line.in); }
int OutFd(const PlayerLine& line) { return static_cast<int>(line.out); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == ENOTSOCK) n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool OpenDevice(const std::string& device, PlayerLine* line) {
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  line->in = fd;
  line->out = fd;
  line->ownsFd = true;
  return true;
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
    return d.handle == 0 || OpenDevice("/dev/ttyS" + std::to_string(d.handle - 1), line);
  if (d.comm == 2) {
    line->in = line->out = static_cast<int>(d.handle);
    line->telnet = NewTelnetCodec();
  }
  return true;
}

}  // namespace

bool OpenPlayerLine(const std::string& device, PlayerLine* line) {
  *line = PlayerLine{};
  if (device.rfind("DOOR32 ", 0) == 0 || device.rfind("door32 ", 0) == 0) {
    if (!OpenDoor32Line(device.substr(7), line)) return false;
  } else if (!device.empty() && device != "STDIO" && device != "stdio") {
    if (!OpenDevice(device, line)) return false;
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
  if (line.telnet) return WriteAll(OutFd(line), TelnetEncode(*line.telnet, bytes));
  return WriteAll(OutFd(line), bytes);
}

int ReadLineKey(PlayerLine& line) {
  for (;;) {
    if (!line.keys.empty()) {
      unsigned char key = static_cast<unsigned char>(line.keys[0]);
      line.keys.erase(0, 1);
      return key;
    }
    pollfd p{InFd(line), POLLIN, 0};
    int ready = poll(&p, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if ((p.revents & POLLIN) == 0) return -1;
    // One byte at a time, so that a program run next finds the keys typed
    // ahead for it.
    char buffer[1];
    ssize_t n = read(InFd(line), buffer, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return -1;
    if (!line.telnet) return static_cast<unsigned char>(buffer[0]);
    std::string replies;
    TelnetReceive(*line.telnet, std::string_view(buffer, static_cast<size_t>(n)), line.keys,
                  replies);
    if (!replies.empty() && !WriteAll(OutFd(line), replies)) return -1;
  }
}

void ClosePlayerLine(PlayerLine* line) {
  RestoreLine(line);
  if (line->ownsFd) close(InFd(*line));
  line->ownsFd = false;
}
