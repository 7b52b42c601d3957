#pragma once
// What one door run works from, set up at its start and held to its end.
#include <string>
#include <vector>

#include "door/node_info.h"

namespace zorb {

struct DoorRun {
  std::string lordDir;  // LORD's directory with its trailing "/"
  std::string nodeArg;  // the node argument, a plain decimal number
  std::string pageArg;  // the page argument as given (no separator, no "..")
  NodeInfo nodeInfo;    // LORD's INFO.<node> as read at the start
};

// The path of LORD's INFO.<node> for this run.
std::string NodeInfoPath(const DoorRun& run);

// The run batch of this node, "run<node>.bat" in the current directory.
std::string RunBatchName(const DoorRun& run);

// The door mode: the door run from LORD's Other Places menu; ends the
// program itself. `args` as given to the program.
[[noreturn]] void RunDoor(const std::vector<std::string>& args);

}  // namespace zorb
