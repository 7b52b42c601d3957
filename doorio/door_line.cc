/*
 * Carries bytes between the door and the player over a serial device or standard input and output.
 * LineOpen fills the one shared gLine, which the other calls work on until LineRelease closes it;
 * before and after that they report a lost or absent line. Reading and sending poll first and hand
 * an interruption back as a status, so that the caller can act on a signal. LineDrain belongs
 * before LineRelease, which may close the descriptor.
 */
#include "doorio/door_line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/program_end.h"

namespace {

constexpr size_t kChunk = 512;  // below PIPE_BUF: a write after POLLOUT never blocks

// For a device both descriptors are the same; for stdio they are 0 and 1, and ownsFd stays false
// so that they are never closed here.
struct Line {
  bool open = false;
  int inFd = -1;
  int outFd = -1;
  bool ownsFd = false;
  bool settingsChanged = false;
  bool modemLines = false;
  bool xfossil = false;
  termios saved{};
};

Line gLine;

speed_t NearestRate(long speed) {
  static const struct {
    long bps;
    speed_t rate;
  } kRates[] = {{300, B300},       {1200, B1200},    {2400, B2400},   {4800, B4800},
                {9600, B9600},     {19200, B19200},  {38400, B38400}, {57600, B57600},
                {115200, B115200}, {230400, B230400}};
  speed_t best = B38400;
  long bestGap = -1;
  for (const auto& r : kRates) {
    long gap = r.bps > speed ? r.bps - speed : speed - r.bps;
    // A tie keeps the earlier, slower rate: 14400 is 4800 away from both 9600 and 19200 and gives
    // 9600.
    if (bestGap < 0 || gap < bestGap) {
      bestGap = gap;
      best = r.rate;
    }
  }
  return best;
}

// 8 bits, no parity, one stop bit, no echo, no signals, no translation.
void SetRaw(int fd, long speed) {
  // Starting from the saved settings keeps every flag not named below; gLine.saved must be filled
  // first.
  termios t = gLine.saved;
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8 | CREAD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (speed > 0) {
    cfsetispeed(&t, NearestRate(speed));
    cfsetospeed(&t, NearestRate(speed));
  }
  // Noted only on success, so LineRelease restores nothing that was not changed.
  if (tcsetattr(fd, TCSANOW, &t) == 0) gLine.settingsChanged = true;
}

bool SameFile(int a, int b) {
  struct stat sa, sb;
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  // Character devices are compared by device number, so two device nodes for the same terminal
  // match although their inodes differ.
  if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode)) return sa.st_rdev == sb.st_rdev;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

// Ports count from 1 and devices from 0: port 1 is /dev/ttyS0.
std::string ComPortDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

bool LineOpen(const LineRequest& request) {
  gLine = Line{};
  if (request.stdio) {
    gLine.inFd = 0;
    gLine.outFd = 1;
  } else {
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
    // becoming the controlling terminal.
    int fd = open(request.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseFailure(FailureCodeFromErrno(errno, false));
    gLine.inFd = gLine.outFd = fd;
    gLine.ownsFd = true;
  }
  gLine.open = true;
  gLine.xfossil = request.xfossil;
  bool terminal = isatty(gLine.inFd) == 1;
  if (terminal && tcgetattr(gLine.inFd, &gLine.saved) == 0) {
    if (request.xfossil) {
      tcflush(gLine.inFd, TCIOFLUSH);  // set up by the BBS: only its buffers purged
    } else if (!request.fossil) {
      SetRaw(gLine.inFd, request.speed);
    }
    int bits = 0;
    // Where this request fails, there is no carrier bit to test and LineConnectionLost skips that
    // check.
    gLine.modemLines = ioctl(gLine.inFd, TIOCMGET, &bits) == 0;
  }
  // False only when a fossil was asked for and the input is no terminal; the line is open even
  // then.
  return terminal || !request.fossil;
}

bool LineIsOpen() { return gLine.open; }

int LineInputFd() { return gLine.open ? gLine.inFd : -1; }

bool LineHasModemLines() { return gLine.open && gLine.modemLines; }

bool LineConnectionLost() {
  if (!gLine.open) return true;
  // No events are requested, since poll reports hangup and errors regardless.
  pollfd fds[2] = {{gLine.inFd, 0, 0}, {gLine.outFd, 0, 0}};
  int count = gLine.outFd == gLine.inFd ? 1 : 2;
  if (poll(fds, count, 0) > 0)
    for (int i = 0; i < count; ++i)
      if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if (gLine.modemLines) {
    int bits = 0;
    if (ioctl(gLine.inFd, TIOCMGET, &bits) == 0 && !(bits & TIOCM_CAR)) return true;
  }
  return false;
}

LineStatus LineReadAvailable(std::string& bytes) {
  if (!gLine.open) return LineStatus::Lost;
  for (;;) {
    pollfd fd = {gLine.inFd, POLLIN, 0};
    int ready = poll(&fd, 1, 0);
    if (ready < 0) return errno == EINTR ? LineStatus::Interrupted : LineStatus::Lost;
    if (ready == 0) return LineStatus::Ok;
    // Input is tested before hangup, so bytes that came before the caller left are still read.
    if (!(fd.revents & POLLIN)) return LineStatus::Lost;  // hangup or error only
    char buffer[kChunk];
    ssize_t n = read(gLine.inFd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
      // A full buffer may mean more is waiting; going back to poll first avoids a read with
      // nothing there.
      if (static_cast<size_t>(n) < sizeof buffer) return LineStatus::Ok;
      continue;
    }
    if (n < 0 && errno == EINTR) return LineStatus::Interrupted;
    if (n < 0 && errno == EAGAIN) return LineStatus::Ok;
    return LineStatus::Lost;  // end of input or I/O error
  }
}

LineStatus LineSend(std::string_view bytes) {
  if (!gLine.open) return LineStatus::Lost;
  while (!bytes.empty()) {
    pollfd fd = {gLine.outFd, POLLOUT, 0};
    int ready = poll(&fd, 1, 1000);
    if (ready < 0) {
      if (errno == EINTR) return LineStatus::Interrupted;
      return LineStatus::Lost;
    }
    if (ready == 0) continue;  // the line is full; the player reads slowly
    if (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) return LineStatus::Lost;
    ssize_t n = write(gLine.outFd, bytes.data(), bytes.size() < kChunk ? bytes.size() : kChunk);
    if (n > 0) {
      // A write may take only part of the chunk; the loop goes on from the first unsent byte.
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      return LineStatus::Interrupted;
    } else if (!(n < 0 && errno == EAGAIN)) {
      return LineStatus::Lost;
    }
  }
  return LineStatus::Ok;
}

void LineDrain(int ms) {
  // Only a terminal is waited for; for a pipe the call returns at once.
  if (!gLine.open || isatty(gLine.outFd) != 1) return;
  long long deadline = MonotonicMs() + ms;
  for (;;) {
    int queued = 0;
    if (ioctl(gLine.outFd, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
    if (MonotonicMs() >= deadline) return;
    // Polling no descriptors is a 10 ms sleep between looks at the output queue.
    poll(nullptr, 0, 10);
  }
}

void LineRelease() {
  if (!gLine.open) return;
  if (!gLine.xfossil) {
    // The settings go back before the close, while the descriptor is still valid.
    if (gLine.settingsChanged) tcsetattr(gLine.inFd, TCSANOW, &gLine.saved);
    if (gLine.ownsFd) close(gLine.inFd);
  }
  // A second call then returns at its first line.
  gLine.open = false;
}

bool LineIsSameAs(int fd) {
  // Matching either end is enough, as stdio may have different files for input and output.
  return gLine.open && (SameFile(fd, gLine.inFd) || SameFile(fd, gLine.outFd));
}
