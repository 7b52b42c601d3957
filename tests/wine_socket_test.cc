// DOOR32.SYS socket lines of the Windows build under wine. Wine 8 does not
// let a process use a SOCKET handle it inherited or duplicated (every
// Winsock call on it fails with WSAENOTSOCK), so a board's hand-over cannot
// be played here; what can: a handle that is no connected socket is refused
// before anything is sent, the run ends with exit code 0 and LORD's files
// stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/list_files.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace zorb {

namespace {

std::string Door32(const std::string& comm, const std::string& handle) {
  return DosText(
      {comm, handle, "38400", "Board", "1", "Player 7", "Player 7", "10", "60", "1", "7"});
}

TEST(WineSocketTest, HandleThatIsNoConnectedSocketIsRefused) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {});
  const std::string info =
      DosText({"7", "1", "1", "0", "60", "Player 7", "Player 7", "0", "1", "38400", "0"});
  dir.Write("lord/NODE7.DAT", DosText({"STATUS ON", "COMDEVICE DOOR32"}));
  struct Case {
    const char* what;
    std::string door32;
  } cases[] = {
      {"no such handle", Door32("2", "999996")},
      {"a small handle of the process (not a socket)", Door32("2", "4")},
      {"a negative handle", Door32("2", "-5")},
      // What Linux boards write for a door on standard I/O: no handle here.
      {"handle -1", Door32("2", "-1")},
      {"a handle beyond 32 bits", Door32("2", "99999999999")},
      {"comm type 9", Door32("9", "4")},
  };
  for (const Case& c : cases) {
    dir.Write("lord/INFO.7", info);
    dir.Write("lord/door32.sys", c.door32);
    PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "DOOR", "7", "1"}, lord.lordDir, "1");
    EXPECT_EQ(run.exitCode, 0) << c.what << run.errors;
    EXPECT_EQ(run.output, "") << c.what;
    EXPECT_EQ(dir.Read("lord/INFO.7"), info) << c.what;
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "run7.bat")) << c.what;
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "out.7")) << c.what;
  }
}

// Comm type 0 stays a local logon on Windows (boards there run local logons
// so): nothing goes down standard output, which no player is on, and with
// no console to wait at the run ends at once.
TEST(WineSocketTest, CommTypeZeroIsALocalLogon) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  WineLord lord = MakeWineLord(dir, FillerModules(), {});
  dir.Write("lord/INFO.7",
            DosText({"7", "1", "1", "0", "60", "Player 7", "Player 7", "0", "1", "38400", "0"}));
  dir.Write("lord/NODE7.DAT", DosText({"STATUS ON", "COMDEVICE DOOR32"}));
  dir.Write("lord/door32.sys", Door32("0", "-1"));
  PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "DOOR", "7", "1"}, lord.lordDir, "1");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "run7.bat"));
}

}  // namespace

}  // namespace zorb
