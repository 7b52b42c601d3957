/*
 * Moves bytes over plain descriptors and holds a terminal's settings for the length of a run.
 * Reads and sends ask poll first and then touch at most one chunk at a time, so a caller gets a
 * LineStatus back instead of hanging in a system call. TtyTakeOver fills a TtyState that the
 * carrier check and TtyRestore later rely on, so the same object has to be kept until the end.
 */
#include "doorkit/fd_line-posix.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/fatal_signals.h"

namespace zorb {

namespace {

constexpr size_t kChunk = 512;  // below PIPE_BUF: a write after POLLOUT never blocks

// Picks the table entry with the smallest gap. Only a strictly smaller gap replaces the best, so a
// tie goes to the slower rate: 14400 lies 4800 from both 9600 and 19200 and gives B9600. Speeds
// above the table end at B230400.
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
    if (bestGap < 0 || gap < bestGap) {
      bestGap = gap;
      best = r.rate;
    }
  }
  return best;
}

// 8 bits, no parity, one stop bit, no echo, no signals, no translation.
void SetRaw(int fd, long speed, TtyState& tty) {
  termios t = tty.saved;
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8 | CREAD;
  // A read returns as soon as one byte is there, with no timer between bytes.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (speed > 0) {
    cfsetispeed(&t, NearestRate(speed));
    cfsetospeed(&t, NearestRate(speed));
  }
  if (tcsetattr(fd, TCSANOW, &t) == 0) tty.settingsChanged = true;
}

bool SameFile(int a, int b) {
  struct stat sa, sb;
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  // Character devices are compared by device number, so two different paths to one terminal still
  // match.
  if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode)) return sa.st_rdev == sb.st_rdev;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool FdHungUp(int fd, int other) {
  // One poll for both descriptors of a line.
  pollfd p[2] = {{fd, 0, 0}, {other, 0, 0}};
  const nfds_t count = other >= 0 ? 2 : 1;
  if (poll(p, count, 0) <= 0) return false;
  const short gone = POLLHUP | POLLERR | POLLNVAL;
  return (p[0].revents & gone) || (count == 2 && (p[1].revents & gone));
}

LineStatus FdReadAvailable(int fd, std::string& bytes) {
  for (;;) {
    pollfd p = {fd, POLLIN, 0};
    int ready = poll(&p, 1, 0);
    if (ready < 0) return errno == EINTR ? LineStatus::Interrupted : LineStatus::Lost;
    if (ready == 0) return LineStatus::Ok;
    // Checked only when POLLIN is absent: a peer that wrote and then hung up sets both, and its
    // last bytes must be read before the loss is reported.
    if (!(p.revents & POLLIN)) return LineStatus::Lost;  // hangup or error only
    char buffer[kChunk];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
      // A short read means the descriptor is drained for now. A full 512 bytes may have more
      // behind them, so the loop polls again rather than risk a blocking read.
      if (static_cast<size_t>(n) < sizeof buffer) return LineStatus::Ok;
      continue;
    }
    if (n < 0 && errno == EINTR) return LineStatus::Interrupted;
    if (n < 0 && errno == EAGAIN) return LineStatus::Ok;
    return LineStatus::Lost;  // end of input or I/O error
  }
}

LineStatus FdSend(int fd, std::string_view& bytes, bool socket) {
  while (!bytes.empty()) {
    pollfd p = {fd, POLLOUT, 0};
    int ready = poll(&p, 1, 1000);
    if (ready < 0) {
      if (errno == EINTR) return LineStatus::Interrupted;
      return LineStatus::Lost;
    }
    if (ready == 0) return LineStatus::Stalled;  // full for a second: the kit decides
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return LineStatus::Lost;
    // 1300 bytes go out as 512, 512 and 276, with a fresh poll before each piece.
    const size_t size = bytes.size() < kChunk ? bytes.size() : kChunk;
    ssize_t n = socket ? send(fd, bytes.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT)
                       : write(fd, bytes.data(), size);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      return LineStatus::Interrupted;
    } else if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
      // EAGAIN falls through to another poll with `bytes` untouched; other errors, and a write
      // that takes nothing, end the line.
      return LineStatus::Lost;
    }
  }
  return LineStatus::Ok;
}

bool FdIsLocalConsole(int fd) { return SameFile(fd, 0) || SameFile(fd, 1); }

TtyState TtyTakeOver(int fd, const LineRequest& request) {
  TtyState tty;
  tty.terminal = isatty(fd) == 1;
  if (!tty.terminal || tcgetattr(fd, &tty.saved) != 0) return tty;
  if (request.xfossil) {
    tcflush(fd, TCIOFLUSH);  // set up by the BBS: only its buffers purged
  } else if (!request.fossil) {
    // Done before SetRaw, while the terminal still has its original settings, so there is no
    // moment in which it is raw but unregistered.
    tty.fatalSlot = FatalSignalsKeepTerminal(fd);
    SetRaw(fd, request.speed, tty);
  }
  int bits = 0;
  tty.modemLines = ioctl(fd, TIOCMGET, &bits) == 0;
  return tty;
}

bool TtyCarrierLost(int fd, const TtyState& tty) {
  if (!tty.modemLines) return false;
  int bits = 0;
  // A failed query does not count as a lost carrier.
  return ioctl(fd, TIOCMGET, &bits) == 0 && !(bits & TIOCM_CAR);
}

void TtyDrain(int fd, int ms) {
  if (isatty(fd) != 1) return;
  long long deadline = MonotonicMs() + ms;
  for (;;) {
    int queued = 0;
    // The queue is looked at before the deadline, so even `ms` of 0 gets one look; after that it
    // is checked every 10 ms.
    if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
    if (MonotonicMs() >= deadline) return;
    poll(nullptr, 0, 10);
  }
}

void TtyRestore(int fd, TtyState& tty) {
  // The settings go back before the crash slot is given up, and the cleared flag keeps a second
  // call from setting the terminal again.
  if (tty.settingsChanged) tcsetattr(fd, TCSANOW, &tty.saved);
  tty.settingsChanged = false;
  FatalSignalsForget(tty.fatalSlot);
  tty.fatalSlot = -1;
}

}  // namespace zorb
