#pragma once
// A door started as a Linux board starts it, for the tests that replay each
// board's launch: the descriptors, terminal modes, environment and drop
// files that ENiGMA½ 0.5, Synchronet 3.22 and WWIV 5.9 hand a native door,
// the caller's keys as each board passes them on, and what each board does
// when the caller hangs up. The test plays the board: it holds the board's
// side of the door's line and reads what reaches the caller.
#include <string>
#include <vector>

#include "tests/support/pty_process.h"
#include "tests/support/tcp_pair.h"
#include "tests/support/temp_dir.h"

namespace zorb {

enum class Board {
  kEnigmaStdio,       // ENiGMA½, io: stdio
  kSynchronetStdio,   // Synchronet, Standard I/O
  kSynchronetSocket,  // Synchronet, Socket I/O
  kWwivStdio,         // WWIV, Exec Mode STDIO
  kWwivSocket,        // WWIV, Exec Mode "DOOR32 (Socket)"
};

// The board's name and mode, for messages.
const char* BoardName(Board board);

// The NODE<n>.DAT line that tells ZORB a DOOR32 socket carries no telnet
// (Synchronet's Socket I/O). Its one home: the replay and the guide's check
// take it from here.
extern const char kNoTelnetLine[];

// Where the boards keep their files in a test's directory: the placeholders
// of the drop files and of the wrapper scripts, /srv/ and /sbbs/, stand for
// dir + "srv/" and dir + "sbbs/"; ZORB's home /srv/lord/zorb is the sample's
// dir + "srv/zorb" (MakeSampleLord with base "srv/").
std::string PlaceBoardPaths(const std::string& text, const std::string& dir);

// The drop file the board writes for node 1 that names the door's line
// (DOOR32.SYS), as a path in the test's directory.
std::string BoardDoor32Path(Board board, const std::string& dir);

// The board's drop files for node 1 (the bytes of tests/boards/, paths
// placed by PlaceBoardPaths), written where the board writes them.
void WriteBoardDropFiles(Board board, const std::string& dir);

// The argv with which the board starts `script` for node 1, as its door
// command names it (the wrapper scripts of doc/boards/).
std::vector<std::string> BoardDoorCommand(Board board, const std::string& script,
                                          const std::string& dir);

// One caller on node 1 of a board, the door started as that board does.
struct BoardNode {
  // Writes the drop files and starts `argv` with the board's descriptors,
  // terminal, environment and working directory (`workDir`).
  BoardNode(Board board, TempDir& dir, const std::vector<std::string>& argv,
            const std::string& workDir);
  ~BoardNode();  // ends what still runs of the door
  BoardNode(const BoardNode&) = delete;
  BoardNode& operator=(const BoardNode&) = delete;

  // The caller types `keys`: the board hands them to the door as it does
  // (after its own telnet work).
  void Type(const std::string& keys);
  // Waits until `text` reaches the caller after the last match.
  bool WaitFor(const std::string& text, int timeoutMs = kWaitMs);
  // Everything that reached the caller from the door (what the board copies
  // from the door's standard error included).
  std::string Shown();
  // The caller hangs up, and the board ends the door as it does.
  void HangUp();
  // Waits until the door and every program it started have ended; false at
  // the deadline (they are killed then).
  bool WaitEnd(int timeoutMs = kWaitMs);
  // What the board logged of the door's standard error (and, for WWIV's
  // socket mode, its standard output).
  std::string BoardLog();

  // WWIV's STDIO mode: the caller's socket, which the board reads itself,
  // and its listening socket, both inherited by the door, which must leave
  // them alone: true when the caller's early bytes are still unread and the
  // call queued on the listening socket is still there to accept.
  bool WwivSocketsLeftAlone();

  Board board;
  TempDir& dir;
  int pid = -1;
  bool ended = false;
  PtyPair* pty = nullptr;     // the pty boards: the door's terminal
  TcpPair* socket = nullptr;  // the line (socket modes) or WWIV's caller's socket
  PtyOutput* line = nullptr;  // what the door sends toward the caller
  int logFd = -1;             // the board's end of the log pipe, or its log file
  std::string log;            // read from the log pipe so far
  int listening = -1;         // WWIV's listening socket
  int queuedCall = -1;        // a call waiting on it
  std::vector<int> held;      // the board's other descriptors the door inherits
  std::string telnetCommand;  // Synchronet: a telnet command cut between two Type calls
  char lastKey = 0;           // Synchronet: the caller's last byte (a CR before LF or NUL)
  int skipKeys = 0;           // WWIV: bytes still to skip after an IAC
};

}  // namespace zorb
