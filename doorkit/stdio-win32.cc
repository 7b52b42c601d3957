// The stdio line: the BBS hands the door its connection as the process's
// standard handles (pipes, a file, or the console).
#include <windows.h>

#include "doorkit/handle_line-win32.h"
#include "doorkit/line_driver.h"

namespace zorb {

namespace {

struct StdioLine final : LineDriver {
  HANDLE in = INVALID_HANDLE_VALUE;
  HANDLE out = INVALID_HANDLE_VALUE;
  bool open = true;
  bool outLost = false;
  bool xfossil = false;
  bool console = false;  // standard input is a console, taken over raw
  bool modesChanged = false;
  DWORD savedIn = 0, savedOut = 0;
  mutable std::unique_ptr<HandleReader> reader;

  std::intptr_t WaitHandle() const override {
    return open ? reinterpret_cast<std::intptr_t>(reader->Arm()) : -1;
  }
  bool ConnectionLost() override { return !open || outLost || reader->Ended() || PipeBroken(in); }
  bool NeedsWatching() const override { return false; }
  LineStatus ReadAvailable(std::string& bytes) override {
    return open ? reader->Take(bytes) : LineStatus::Lost;
  }
  LineStatus Send(std::string_view& bytes) override {
    if (!open || outLost) return LineStatus::Lost;
    LineStatus status = HandleSend(out, bytes);
    if (status == LineStatus::Lost) outLost = true;
    return status;
  }
  // A pipe holds what was written until the other side reads it; waiting
  // for that could last for ever, so only a disk file is flushed.
  void Drain(int) override {
    if (open && GetFileType(out) == FILE_TYPE_DISK) FlushFileBuffers(out);
  }
  void Release() override {
    if (open && modesChanged && !xfossil) {
      SetConsoleMode(in, savedIn);
      SetConsoleMode(out, savedOut);
    }
    open = false;
  }
  bool IsLocalConsole() const override { return open; }
};

}  // namespace

std::unique_ptr<LineDriver> OpenStdioLine(const LineRequest& request, bool& answered) {
  auto line = std::make_unique<StdioLine>();
  line->in = GetStdHandle(STD_INPUT_HANDLE);
  line->out = GetStdHandle(STD_OUTPUT_HANDLE);
  line->xfossil = request.xfossil;
  line->console = GetConsoleMode(line->in, &line->savedIn) != 0;
  if (line->console && !request.fossil && !request.xfossil) {
    // Single keys without echo, Ctrl-C as a key; the player's screen takes
    // the ANSI sequences the kit sends.
    GetConsoleMode(line->out, &line->savedOut);
    SetConsoleMode(line->in, 0);
    SetConsoleMode(line->out,
                   line->savedOut | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    line->modesChanged = true;
  } else if (line->console && request.xfossil) {
    FlushConsoleInputBuffer(line->in);  // set up by the BBS: only its buffer purged
  }
  line->reader = std::make_unique<HandleReader>(line->in);
  answered = line->console || !request.fossil;
  return line;
}

}  // namespace zorb
