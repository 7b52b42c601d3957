// The player's line of the Windows stand-ins under wine: the sample module
// on the line its node's control file names through a board's DOOR32.SYS,
// with its standard handles as pipes held by the test.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace zorb {

namespace {

// A local logon (comm type 0, or serial port 0) is the program's own
// standard input and output: the module greets there and takes its key.
TEST(WinePlayerLineTest, LocalLogonOfDoor32SysIsTheStandardHandles) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  struct Case {
    const char* comm;
    const char* handle;
  } cases[] = {{"0", "0"}, {"1", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("comm type ") + c.comm + ", handle " + c.handle);
    TempDir dir;
    dir.Write("NODE4.DAT", JoinTextLines({"COMDEVICE DOOR32 door32.sys"}));
    dir.Write("DOOR32.SYS", JoinTextLines({c.comm, c.handle, "38400", "Board", "1", "Player 4",
                                           "Player 4", "10", "60", "1", "4"}));
    PipedRun run =
        RunUnderWine({WinToolPath("sample_module"), "4", "Old_Mill", "3"}, dir.path, "x");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    EXPECT_NE(run.output.find(kModuleGreeting), std::string::npos) << run.output << run.errors;
    EXPECT_EQ(dir.Read("MODULES.LOG"), "Old_Mill ran on node 4\r\n");
  }
}

}  // namespace

}  // namespace zorb
