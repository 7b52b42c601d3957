// The stdio line: the BBS hands the door its connection as the process's
// standard input and output (a pipe, a socket or a terminal).
#include "doorkit/fd_line-posix.h"
#include "doorkit/line_driver.h"

namespace zorb {

namespace {

constexpr int kIn = 0;
constexpr int kOut = 1;

struct StdioLine final : LineDriver {
  bool open = true;
  bool xfossil = false;
  TtyState tty;

  std::intptr_t WaitHandle() const override { return open ? kIn : -1; }
  bool ConnectionLost() override {
    return !open || FdHungUp(kIn, kOut) || TtyCarrierLost(kIn, tty);
  }
  bool NeedsWatching() const override { return tty.modemLines; }
  LineStatus ReadAvailable(std::string& bytes) override {
    return open ? FdReadAvailable(kIn, bytes) : LineStatus::Lost;
  }
  LineStatus Send(std::string_view& bytes) override {
    return open ? FdSend(kOut, bytes) : LineStatus::Lost;
  }
  void Drain(int ms) override {
    if (open) TtyDrain(kOut, ms);
  }
  void Release() override {
    if (open && !xfossil) TtyRestore(kIn, tty);
    open = false;
  }
  bool IsLocalConsole() const override { return open; }
};

}  // namespace

std::unique_ptr<LineDriver> OpenStdioLine(const LineRequest& request, bool& answered) {
  auto line = std::make_unique<StdioLine>();
  line->xfossil = request.xfossil;
  line->tty = TtyTakeOver(kIn, request);
  answered = line->tty.terminal || !request.fossil;
  return line;
}

}  // namespace zorb
