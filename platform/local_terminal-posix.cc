#include "platform/local_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "dos/cp437.h"
#include "platform/clock.h"
#include "platform/failure_and_halt.h"
#include "platform/fatal_signals.h"
#include "platform/fd_io-posix.h"
#include "platform/host_error-posix.h"
#include "platform/local_terminal_host.h"
#include "platform/signals.h"
#include "terminal/key_decoder.h"

namespace zorb {

namespace {

constexpr int kIn = 0;
constexpr int kOut = 1;

enum class Mode { Original, Raw, Cooked };

// The terminal's one owner: the settings found at start, the mode now in
// force and the decoder of key bytes (the keys decoded are LocalKeys()).
struct Terminal {
  bool opened = false;
  bool isTerminal = false;  // the keyboard is a terminal
  bool outIsTerminal = false;
  int outFd = kOut;  // the local screen: standard output, or a terminal apart
  bool saved = false;
  termios original{};
  Mode mode = Mode::Original;
  KeyDecoder decoder;
  long long lastByteMs = 0;  // when the last key byte came
};

Terminal gTerm;

void EnsureOpen() {
  if (!gTerm.opened) LocalTerminalOpen();
}

void SetMode(Mode mode) {
  if (!gTerm.saved || gTerm.mode == mode) return;
  termios t = gTerm.original;
  if (mode == Mode::Raw) {
    // Keys one at a time, unechoed; Ctrl-C arrives as byte 3 (the break key)
    // and Enter as 13. Output processing stays as it was.
    t.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    t.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | INPCK);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
  } else if (mode == Mode::Cooked) {
    t.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    t.c_iflag |= ICRNL | IUTF8;
  }
  tcsetattr(kIn, TCSANOW, &t);
  gTerm.mode = mode;
}

// Waits until the keyboard is readable, a signal arrives or `ms` pass
// (-1: no limit). True when readable.
bool WaitReadable(int ms) {
  if (ms == 0) {
    // A mere look leaves a signal pending for the caller's next wait: in a
    // door run the door kit takes it and tells a hangup from the break key.
    pollfd key = {kIn, POLLIN, 0};
    int n = poll(&key, 1, 0);
    if (n < 0) return errno != EINTR;  // let the read report the trouble
    return n > 0;
  }
  long long deadline = ms < 0 ? 0 : MonotonicMs() + ms;
  for (;;) {
    CheckSignals();
    int left = -1;
    if (ms >= 0) {
      long long rest = deadline - MonotonicMs();
      left = rest > 0 ? static_cast<int>(rest) : 0;
    }
    pollfd fds[2] = {{kIn, POLLIN, 0}, {static_cast<int>(SignalsWaitHandle()), POLLIN, 0}};
    int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return true;  // let the read report the trouble
    }
    CheckSignals();
    if (n > 0 && fds[0].revents != 0) return true;
    if (n == 0) return false;
  }
}

// Reads what is there (at least one byte, the keyboard being readable).
// End of input or a read error ends the program as the break key.
std::string ReadSome(size_t most) {
  char buffer[256];
  for (;;) {
    ssize_t n = read(kIn, buffer, most < sizeof buffer ? most : sizeof buffer);
    if (n > 0) return std::string(buffer, static_cast<size_t>(n));
    if (n < 0 && errno == EINTR) {
      CheckSignals();
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      WaitReadable(-1);
      continue;
    }
    BreakKey();
  }
}

void Decode(const std::string& bytes) {
  std::vector<int> out;
  for (char c : bytes) DecodeKeyByte(gTerm.decoder, static_cast<unsigned char>(c), out);
  LocalKeys().insert(LocalKeys().end(), out.begin(), out.end());
}

}  // namespace

// A sequence under way gets kLoneEscapeMs from its last byte before its ESC
// counts as a key of its own.
void HostFillKeys(int waitMs) {
  std::deque<int>& keys = LocalKeys();
  if (!keys.empty()) return;
  if (!gTerm.isTerminal) {
    // A piped keyboard: one byte is one key, taken as it is.
    if (WaitReadable(waitMs)) keys.push_back(static_cast<unsigned char>(ReadSome(1)[0]));
    return;
  }
  SetMode(Mode::Raw);
  long long deadline = waitMs < 0 ? -1 : MonotonicMs() + waitMs;
  while (keys.empty()) {
    long long now = MonotonicMs();
    bool midSequence = !KeyDecoderIdle(gTerm.decoder);
    long long escapeLeft = gTerm.lastByteMs + kLoneEscapeMs - now;
    if (midSequence && escapeLeft <= 0) {
      std::vector<int> out;
      DecodeKeyTimeout(gTerm.decoder, out);
      keys.insert(keys.end(), out.begin(), out.end());
      continue;
    }
    long long left = deadline < 0 ? -1 : (deadline > now ? deadline - now : 0);
    if (midSequence && (left < 0 || left > escapeLeft)) left = escapeLeft;
    if (WaitReadable(static_cast<int>(left))) {
      Decode(ReadSome(256));
      gTerm.lastByteMs = MonotonicMs();
    } else if (!midSequence && deadline >= 0) {
      return;
    } else if (deadline >= 0 && MonotonicMs() >= deadline) {
      return;  // the sequence completes or times out at a later call
    }
  }
}

bool HostKeyUnderWay() { return !KeyDecoderIdle(gTerm.decoder); }

void HostWriteOut(std::string_view bytes, bool raising) {
  const int err = FdWriteAll(gTerm.outFd, bytes);
  if (err != 0 && raising) RaiseFailure(FailureCodeFromErrno(err, true));
}

void HostWriteShown(std::string_view bytes) {
  if (gTerm.outIsTerminal) {
    HostWriteOut(Cp437ToUtf8Shown(bytes), true);
  } else {
    HostWriteOut(bytes, true);
  }
}

// A terminal takes the colours and the clearing as ANSI sequences.
bool HostColorByAttribute(int) { return false; }

bool HostClearByAttribute() { return false; }

void LocalTerminalOpen() {
  if (gTerm.opened) return;
  gTerm.opened = true;
  SignalsInstall();
  gTerm.isTerminal = isatty(kIn) == 1;
  gTerm.outIsTerminal = isatty(kOut) == 1;
  if (gTerm.isTerminal && tcgetattr(kIn, &gTerm.original) == 0) {
    gTerm.saved = true;
    FatalSignalsKeepTerminal(kIn);  // put back also at a crash
  }
}

void LocalTerminalRestore() {
  if (gTerm.saved && gTerm.mode != Mode::Original) {
    tcsetattr(kIn, TCSANOW, &gTerm.original);
    gTerm.mode = Mode::Original;
  }
}

std::string HostReadLineRest(const std::string& typedAhead) {
  std::string line = typedAhead;
  if (!gTerm.isTerminal) {
    for (;;) {
      WaitReadable(-1);
      char byte;
      ssize_t n = read(kIn, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (line.empty()) BreakKey();
        return line;
      }
      if (byte == '\n') break;
      line += byte;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  SetMode(Mode::Cooked);
  std::string typed;
  for (;;) {
    WaitReadable(-1);
    char buffer[256];
    ssize_t n = read(kIn, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {  // Ctrl-D on an empty line, or the terminal gone
      if (typed.empty() && line.empty()) BreakKey();
      break;
    }
    typed.append(buffer, static_cast<size_t>(n));
    if (typed.back() == '\n') {
      typed.pop_back();
      break;
    }
  }
  return line + Utf8ToCp437(typed);
}

bool LocalScreenToTerminalApart() {
  EnsureOpen();
  if (gTerm.outFd != kOut) return true;
  const pid_t session = getsid(0);
  for (int fd : {kIn, kOut})
    if (isatty(fd) == 1 && tcgetsid(fd) == session) return false;
  const int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  gTerm.outFd = fd;
  gTerm.outIsTerminal = true;
  return true;
}

bool LocalIsTerminal() {
  EnsureOpen();
  return gTerm.isTerminal;
}

bool StandardOutputIsTerminal() { return isatty(kOut) == 1; }

std::intptr_t LocalInputWaitHandle() { return kIn; }

void HostSleep(long long ms) { poll(nullptr, 0, static_cast<int>(ms)); }

}  // namespace zorb
