#pragma once
// LORD's per-node file INFO.<node>: the door run reads it at the start and
// writes the player's minutes left back into line 5 at every end.
#include <array>
#include <string>
#include <vector>

namespace zorb {

struct DoorRun;

// The first 14 lines of INFO.<node>, each cut to 30 characters.
struct NodeInfo {
  std::array<std::string, 14> lines;  // lines[0] is line 1
};

// Reads INFO.<node> over `info`: each line the file holds (up to 14) replaces
// the one held, cut to 30 characters; lines the file lacks stay as they were.
void ReadNodeInfo(const std::string& path, NodeInfo& info);

// The same from the file's lines as read.
void TakeNodeInfoLines(const std::vector<std::string>& fileLines, NodeInfo& info);

// The start's read of the run's INFO.<node> into run.nodeInfo. Where the
// door kit took the caller's data from that same file (INFO.<node> in the
// current directory, and the current directory is LordDir, as the loop batch
// file leaves it) its lines are taken: the file is read once at the start.
void ReadNodeInfoAtStart(DoorRun& run);

// The file's lines with line 5 set to `minutesLeft` and nothing else changed:
// long lines and lines after the 14th are kept; a shorter file is filled with
// empty lines to 14.
std::vector<std::string> ReplaceTimeLeft(std::vector<std::string> fileLines, int minutesLeft);

// The door run's exit step: rewrites INFO.<node> (atomically) with
// DoorTimeLeft in line 5; leaves it untouched when the caller's data gave no
// minutes (DoorTimeGiven). The steps it was installed over run after it:
// WriteErrorLog, DoorShutdown, then those of InstallRunBatchRemoval.
void NodeInfoWriteBack(const DoorRun& run);

// The door run's first exit steps, so its last: after a failure or the
// break key the loop would run whatever the node's run batch holds, so it
// goes (its read-only mark taken off first: the door owns that file). They
// run after the log is written, so that a run batch that cannot be deleted
// never keeps the end's entry out of ERROR.LOG. One that still cannot be
// deleted is named on the local screen and in ERROR.LOG, and the run then
// ends with exit code 0, so that the loop returns to LORD instead of
// running it.
void InstallRunBatchRemoval(const DoorRun& run);

}  // namespace zorb
