#include "door/node_info.h"

#include <utility>

#include "door/door_mode.h"
#include "doorkit/door_kit.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "platform/local_terminal.h"
#include "termination/error_log.h"
#include "termination/exit_steps.h"

namespace zorb {

namespace {
constexpr size_t kNodeInfoLines = 14;
constexpr size_t kNodeInfoWidth = 30;
constexpr size_t kTimeLeftLine = 4;  // line 5
}  // namespace

void TakeNodeInfoLines(const std::vector<std::string>& fileLines, NodeInfo& info) {
  for (size_t i = 0; i < kNodeInfoLines && i < fileLines.size(); ++i) {
    info.lines[i] = fileLines[i].substr(0, kNodeInfoWidth);
  }
}

void ReadNodeInfo(const std::string& path, NodeInfo& info) {
  TakeNodeInfoLines(ReadTextLines(path), info);
}

void ReadNodeInfoAtStart(DoorRun& run) {
  // Both name "info.<node>" in the same directory, looked up alike: one file.
  const std::vector<std::string>* kitLines = DoorInfoFileLines();
  if (kitLines && CurrentDirectory() == run.lordDir) {
    TakeNodeInfoLines(*kitLines, run.nodeInfo);
  } else {
    ReadNodeInfo(NodeInfoPath(run), run.nodeInfo);
  }
}

std::vector<std::string> ReplaceTimeLeft(std::vector<std::string> fileLines, int minutesLeft) {
  if (fileLines.size() < kNodeInfoLines) fileLines.resize(kNodeInfoLines);
  fileLines[kTimeLeftLine] = std::to_string(minutesLeft);
  return fileLines;
}

namespace {

// What the removal found, for the two steps after it.
struct RunBatchLeft {
  std::string name;     // the run batch, in the current directory
  bool mustGo = false;  // the end was one after which the loop would run it
};
RunBatchLeft gRunBatch;

void RemoveRunBatch() {
  // The batch loop runs the node's run batch after every exit code of 1 or
  // more; only a choice (exit code 1) may leave one behind for it.
  const ExitState& end = CurrentExit();
  gRunBatch.mustGo = end.failureInProgress || end.exitCode > 1;
  if (!gRunBatch.mustGo || !FileExists(gRunBatch.name)) return;
  ClearReadOnly(gRunBatch.name);
  DeleteFile(gRunBatch.name);
}

bool RunBatchStillThere() { return gRunBatch.mustGo && FileExists(gRunBatch.name); }

void ReportRunBatchLeft() {
  if (!RunBatchStillThere()) return;
  const std::vector<std::string> lines = {
      "Can't remove " + CurrentDirectory() + gRunBatch.name + " after the run failed:",
      "the door loop would call it again for the next player.",
      "ZORB ended with exit code 0 so that the loop returns to LORD.",
      "Remove it (and its read-only mark) before the node is used again.",
  };
  LocalWrite(JoinTextLines(lines));
  std::string entry;
  for (const std::string& line : lines) entry += (entry.empty() ? "" : " ") + line;
  LogDoorNotice(entry);
}

// Also after a failure of the report itself: the loop must not run it.
void EndBeforeTheLoopRunsIt() {
  if (RunBatchStillThere()) HaltProgram(0);
}

}  // namespace

void InstallRunBatchRemoval(const DoorRun& run) {
  gRunBatch = {RunBatchName(run), false};
  InstallExitStep(EndBeforeTheLoopRunsIt);
  InstallExitStep(ReportRunBatchLeft);
  InstallExitStep(RemoveRunBatch);
}

void NodeInfoWriteBack(const DoorRun& run) {
  // A drop file that gave no minutes gave no time of the player's: line 5
  // keeps LORD's own count rather than a 0 that would take the day's time.
  if (!DoorTimeGiven()) return;
  // The file is LORD's: it is read whole again, so that whatever LORD keeps
  // beyond ZORB's 30-character, 14-line view comes back unchanged.
  const std::string path = NodeInfoPath(run);
  std::vector<std::string> fileLines = ReadTextLines(path);
  ReplaceTextFile(path, ReplaceTimeLeft(std::move(fileLines), DoorTimeLeft()));
}

}  // namespace zorb
