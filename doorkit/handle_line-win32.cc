#include "doorkit/handle_line-win32.h"

#include <mutex>
#include <thread>

namespace zorb {

struct HandleReaderState {
  HANDLE handle = INVALID_HANDLE_VALUE;
  HANDLE want = nullptr;   // auto-reset: the kit asks for one read
  HANDLE ready = nullptr;  // manual-reset: bytes or the end are there
  std::mutex mutex;
  std::string bytes;
  bool ended = false;
  bool asked = false;  // a read was asked for and has not come back
  bool stop = false;

  // Runs when both the reader and its thread have let go of the state. The handle that is read is
  // not closed here.
  ~HandleReaderState() {
    CloseHandle(want);
    CloseHandle(ready);
  }
};

namespace {

// The shared_ptr is held by value, so the state outlives a HandleReader destroyed during a read.
void ReadLoop(std::shared_ptr<HandleReaderState> s) {
  for (;;) {
    WaitForSingleObject(s->want, INFINITE);
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      if (s->stop) return;
    }
    char buffer[512];
    DWORD n = 0;
    // Runs without the mutex, so Arm, Take and the destructor never wait for input.
    BOOL ok = ReadFile(s->handle, buffer, sizeof buffer, &n, nullptr);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->asked = false;
    // A console read may come back empty (a key without a character); a
    // pipe or file that gives nothing has reached its end.
    DWORD mode;
    bool console = GetConsoleMode(s->handle, &mode) != 0;
    if (!ok || (n == 0 && !console)) {
      s->ended = true;
    } else {
      s->bytes.append(buffer, n);
    }
    if (s->ended || !s->bytes.empty()) SetEvent(s->ready);
    if (s->ended || s->stop) return;
  }
}

}  // namespace

HandleReader::HandleReader(HANDLE handle) : state(std::make_shared<HandleReaderState>()) {
  state->handle = handle;
  state->want = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  state->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Started last, once the handle and both events are in place.
  std::thread(ReadLoop, state).detach();
}

HandleReader::~HandleReader() {
  std::lock_guard<std::mutex> lock(state->mutex);
  state->stop = true;
  // A thread still busy with a read is not waited for; it sees `stop` when the read returns.
  if (!state->asked) SetEvent(state->want);  // lets an idle thread end at once
}

HANDLE HandleReader::Arm() {
  std::lock_guard<std::mutex> lock(state->mutex);
  // Keeps at most one read outstanding, and none while bytes wait to be taken.
  if (state->bytes.empty() && !state->ended && !state->asked) {
    state->asked = true;
    SetEvent(state->want);
  }
  return state->ready;
}

LineStatus HandleReader::Take(std::string& bytes) {
  std::lock_guard<std::mutex> lock(state->mutex);
  if (state->bytes.empty()) return state->ended ? LineStatus::Lost : LineStatus::Ok;
  bytes += state->bytes;
  state->bytes.clear();
  // After the end `ready` stays set, so later waits return at once.
  if (!state->ended) ResetEvent(state->ready);
  return LineStatus::Ok;
}

bool HandleReader::Ended() const {
  std::lock_guard<std::mutex> lock(state->mutex);
  // Bytes read before the end still count, so this turns true only after Take has fetched them.
  return state->ended && state->bytes.empty();
}

LineStatus HandleSend(HANDLE handle, std::string_view& bytes) {
  while (!bytes.empty()) {
    DWORD n = 0;
    DWORD chunk = bytes.size() < 4096 ? static_cast<DWORD>(bytes.size()) : 4096;
    if (!WriteFile(handle, bytes.data(), chunk, &n, nullptr)) return LineStatus::Lost;
    // Moves on by what was really written; after Lost the unsent rest stays in `bytes`.
    bytes.remove_prefix(n);
  }
  return LineStatus::Ok;
}

bool PipeBroken(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_PIPE) return false;
  DWORD available = 0;
  // Peeks with no buffer, so no data is consumed. Errors other than the three below do not count
  // as a broken pipe.
  if (PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return false;
  DWORD error = GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
         error == ERROR_INVALID_HANDLE;
}

}  // namespace zorb
