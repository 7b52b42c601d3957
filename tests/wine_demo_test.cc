// ./demo --windows on a terminal: the Windows build under wine, wine's
// cmd.exe running the page entries and ZORB's loop batch files, the player
// at the terminal.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace zorb {

namespace {

TEST(WineDemoTest, WindowsDemoWalksTheRoadOnThisTerminal) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  std::string lordDir = dir.path + "demo-lord";
  PtyProcess demo(
      {SourceDir() + "demo", "--windows", "--dir", lordDir, "--build-dir", WinBuildDir()});
  ASSERT_TRUE(demo.WaitFor("Press a key to enter LORD on node 1", kWineWaitMs)) << demo.Output();
  EXPECT_NE(demo.Output().find("pages made: 3rdparty.da1 3rdparty.da2"), std::string::npos)
      << demo.Output();
  demo.Send(" ");
  ASSERT_TRUE(demo.WaitFor("Return to the town square", kWineWaitMs)) << demo.Output();
  demo.Send("2");
  ASSERT_TRUE(demo.WaitFor("What's your pleasure? : [", kWineWaitMs)) << demo.Output();
  EXPECT_NE(PlainText(demo.Output()).find("  Other Places - Deep Forest: North"),
            std::string::npos);
  demo.Send("1");
  ASSERT_TRUE(demo.WaitFor("Press any key to go back", kWineWaitMs)) << demo.Output();
  EXPECT_EQ(ReadAnyCase(lordDir, "MODULES.LOG"), "Pirate_Cove ran on node 1\r\n");
  demo.Send(" ");
  ASSERT_TRUE(demo.WaitFor("What's your pleasure? : [", kWineWaitMs)) << demo.Output();
  demo.Send("q");
  ASSERT_TRUE(demo.WaitFor("Return to the town square", kWineWaitMs)) << demo.Output();
  demo.Send("q");
  ASSERT_TRUE(demo.WaitFor("LORD's node 1 has ended.", kWineWaitMs)) << demo.Output();
  EXPECT_EQ(demo.WaitExit(kWineWaitMs), 0);
  // The terminal is given back as it was: echo on, lines cooked.
  EXPECT_TRUE(demo.Settings().c_lflag & ECHO);
  EXPECT_TRUE(demo.Settings().c_lflag & ICANON);
}

}  // namespace

}  // namespace zorb
