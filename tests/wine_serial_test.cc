// The Windows build's COM port line under wine: a pty stands in for the
// serial port (wine's \\.\COMn of the tests' prefix opens it), the test holds
// the other end as the player.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/pty_process.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"
#include "tests/support/wine_lord.h"

namespace zorb {

namespace {

const char kPromptEnd[] = "]: ";

class WineSerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_WINDOWS_BUILD();
    lord_ = MakeWineLord(dir_, FillerModules(), {});
    port_ = std::make_unique<WineComPort>(line_.slavePath);
    ASSERT_NE(port_->number, 0) << "no free COM port in the wine prefix";
    dir_.Write("lord/NODE5.DAT",
               DosText({"STATUS ON", "BBSTYPE DOORSYS", "COMPORT 1", "COMDEVICE " + port_->name}));
    dir_.Write("lord/INFO.5",
               DosText({"5", "1", "1", "0", "60", "Player 5", "Player 5", "0", "1", "38400", "0"}));
  }

  TempDir dir_;
  WineLord lord_;
  PtyPair line_;
  std::unique_ptr<WineComPort> port_;
};

TEST_F(WineSerialTest, PageOnTheComPortAndAChoice) {
  // The page as a STDIO line gets it, for the same bytes on the COM port.
  WriteStdioNodeFiles(dir_, "lord/", 6);
  PipedRun onStdio =
      RunUnderWine({lord_.zorbDir + "ZORB.EXE", "DOOR", "6", "1"}, lord_.lordDir, "q");
  ASSERT_EQ(onStdio.exitCode, 0);

  WineProcess door({lord_.zorbDir + "ZORB.EXE", "DOOR", "5", "1"}, lord_.lordDir);
  ASSERT_TRUE(line_.WaitFor(kPromptEnd, kWineWaitMs)) << line_.Output() << door.Errors();
  line_.Send("q");
  ASSERT_TRUE(line_.WaitFor("Q\r\n", kWineWaitMs)) << line_.Output();
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_EQ(line_.Output(), onStdio.output);
  EXPECT_EQ(door.Output(), "");  // nothing on the door's own standard output

  WineProcess again({lord_.zorbDir + "ZORB.EXE", "DOOR", "5", "1"}, lord_.lordDir);
  ASSERT_TRUE(line_.WaitFor(kPromptEnd, kWineWaitMs)) << line_.Output();
  line_.Send("3");
  EXPECT_EQ(again.WaitExit(), 1);
  EXPECT_EQ(ReadAnyCase(lord_.lordDir, "run5.bat"), "IGM\\Sample.exe 5 Filler_10 0\r\n");
}

TEST_F(WineSerialTest, HangupAtThePageEndsTheRunThroughItsExitSteps) {
  WineProcess door({lord_.zorbDir + "ZORB.EXE", "DOOR", "5", "1"}, lord_.lordDir);
  ASSERT_TRUE(line_.WaitFor(kPromptEnd, kWineWaitMs)) << line_.Output() << door.Errors();
  line_.Hangup();
  EXPECT_EQ(door.WaitExit(), 0);
  EXPECT_EQ(SplitTextLines(ReadAnyCase(lord_.lordDir, "INFO.5")).size(), 14u);
  EXPECT_FALSE(ExistsAnyCase(lord_.lordDir, "run5.bat"));
}

TEST_F(WineSerialTest, CallerWhoStopsReadingEndsLikeAHangupWhenTheTimeIsUp) {
  // The port is full before the door starts (the test, the caller's side,
  // never reads it) and the player has a minute: the page cannot go out,
  // and when the time is up the run ends as a lost connection does, INFO.5
  // written back.
  dir_.Write("lord/INFO.5",
             DosText({"5", "1", "1", "0", "1", "Player 5", "Player 5", "0", "1", "38400", "0"}));
  const int fill = open(line_.slavePath.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fill, 0);
  const std::string block(4096, 'x');
  for (;;) {
    while (write(fill, block.data(), block.size()) > 0) {
    }
    pollfd room = {fill, POLLOUT, 0};
    if (poll(&room, 1, 200) == 0) break;
  }
  close(fill);
  WineProcess door({lord_.zorbDir + "ZORB.EXE", "DOOR", "5", "1"}, lord_.lordDir);
  EXPECT_EQ(door.WaitExit(3 * 60 * 1000), 0) << door.Errors();
  EXPECT_EQ(SplitTextLines(ReadAnyCase(lord_.lordDir, "INFO.5"))[4], "0");
  EXPECT_FALSE(ExistsAnyCase(lord_.lordDir, "ERROR.LOG"));
}

}  // namespace

}  // namespace zorb
