// The fault sweep's copy of ZORB (build/fault/ZORB.EXE) is ZORB.EXE with this
// file linked in; ZORB.EXE itself never is, so no player or BBS can reach it.
// At start it reads "N CODE KILL" from zorb.fault beside the program and makes
// the Nth file operation fail with FailureCode CODE (or, when KILL is 1, kills
// the process just before it acts). At the end it writes the number of file
// operations the run made to zorb.fault.count beside the program, so the
// sweep knows when N has passed the last one.
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos_files.h"

namespace zorb {

namespace {

struct FaultPoint {
  std::string countPath;
  std::optional<FileFault> fault;  // armed for the whole run
  FaultPoint() {
    if (ProgramPath().empty()) return;
    const std::string dir = HomeDir();
    std::ifstream in(dir + "zorb.fault");
    long nth = 0;
    int code = 0, kill = 0;
    if (in >> nth >> code >> kill) fault.emplace(nth, code, kill != 0);
    countPath = dir + "zorb.fault.count";
  }
  ~FaultPoint() {
    if (!countPath.empty()) std::ofstream(countPath) << FileOperationCount() << "\n";
  }
};

FaultPoint gFaultPoint;

}  // namespace

}  // namespace zorb
