#pragma once
// The door kit's run state and the pieces its parts share: the start
// (door_start.cc), output and the status line (door_output.cc), the key wait
// (door_keys.cc) and the two ends it causes itself (door_end.cc).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doorkit/caller_data.h"
#include "doorkit/control_file.h"
#include "doorkit/drop_files.h"
#include "doorkit/line_driver.h"
#include "platform/clock.h"
#include "terminal/line_keys.h"
#include "terminal/local_ansi.h"

namespace zorb {

// How long the rest of an escape sequence may take on the line.
constexpr int kLineEscapeMs = 100;
constexpr int kStatusEveryMs = 1000;

// Where the player is: at the local console, or on one of the line drivers.
enum class LineKind { Local, StandardIo, Serial, Socket };

struct DoorKit {
  bool started = false;
  bool shutDown = false;
  ControlSettings control;
  CallerData caller;
  std::optional<std::vector<std::string>>
      infoLines;  // INFO.<node>, when the caller's data came from it
  bool localLogon = true;
  bool timeLimited = true;           // the time limit applies (a time is known)
  bool standardIoLine = false;       // the player is on standard input and output
  std::unique_ptr<LineDriver> line;  // the player's line; none on a local logon
  std::optional<Door32Sys> door32;   // the DOOR32.SYS that describes the line, if one does
  std::string door32Shown;           // its name in error displays
  bool lineDead = false;             // connection lost: nothing more is sent
  std::string pending;               // bytes for the player not yet sent (FlushToPlayer)
  bool screen = false;               // the local screen shows the door
  bool screenApart = false;          // ... on a terminal apart from standard output
  bool keyboard = false;             // the local keyboard is read
  bool localMaybeQueued = true;      // the local terminal may hold decoded keys
  ClockTime start{};
  DoorAttr attr;
  LocalAnsiState ansi;
  LineKeys lineKeys;
  long long lineByteMs = 0;  // when the last line byte came
  std::deque<int> keys;
  long long statusMs = 0;  // when the status line was last drawn
};

extern DoorKit gKit;

// The local screen (when it shows the door).
void Show(const LocalView& view);
void ShowLine(const std::string& text);
void DrawStatusLine();

// Turns the local side off when it is the connection itself.
void LocalSideOff();

// What puts the local screen back at the end: the status line erased, the
// whole screen scrolling again, colours reset, the cursor shown.
std::string LocalScreenRestoreBytes();

// Queues bytes for the player when a line is open and alive. A screen is
// built up in memory and goes out in one send: when the kit waits for a key,
// at the run's end, or when kSendAtOnce bytes are queued.
void SendToPlayer(std::string_view bytes);

// Sends what is queued, after one check of the signals and the connection
// (unless `checked`: the caller made it just now); a lost connection ends the
// run.
void FlushToPlayer(bool checked = false);

// Queued bytes beyond which they are sent without waiting for a key.
constexpr std::size_t kSendAtOnce = 4096;

// The error display of a run that cannot start, then exit code 0.
[[noreturn]] void StopWithError(const std::string& message);

// The lost connection's end: its message, exit code 0.
[[noreturn]] void CarrierDropped();

// The end of a caller who stays connected but takes no output (StalledSendGivesUp):
// as a lost connection, with a message of its own.
[[noreturn]] void LineBlocked();

// True when the time limit is checked: the status line is on and a time is
// known (the caller's data gave minutes, or the control file a MAXTIME).
bool TimeLimitApplies();

// A recorded signal ends the run: the break key with 255, a hangup or
// SIGTERM as a lost connection.
void HandleSignals();

// Signals, then the line's state.
void CheckConnection();

}  // namespace zorb
