// The road over TCP: ./demo --listen and a real telnet client on loopback
// walking the road of one module choice, and a caller hanging up at a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/listening_port.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(DemoTest, ListenServesTheRoadToATelnetClient) {
  TempDir dir;
  std::string lordDir = dir.path + "demo-lord";
  PtyProcess demo(
      {SourceDir() + "demo", "--listen", "0", "--dir", lordDir, "--build-dir", BinaryDir()});
  std::string port = WaitForListeningPort(demo, 60000);
  ASSERT_FALSE(port.empty()) << demo.Output();

  PtyProcess telnet({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(telnet.WaitFor("Return to the town square", 15000)) << telnet.Output();
  telnet.Send("2");
  ASSERT_TRUE(telnet.WaitFor("What's your pleasure? : [", 15000)) << telnet.Output();
  EXPECT_NE(PlainText(telnet.Output()).find("  Other Places - Deep Forest: North\n"),
            std::string::npos);
  telnet.Send("1");
  ASSERT_TRUE(telnet.WaitFor("Press any key to go back", 15000)) << telnet.Output();
  EXPECT_NE(PlainText(telnet.Output()).find("on node 1."), std::string::npos);
  EXPECT_EQ(ReadAnyCase(lordDir, "MODULES.LOG"), "Pirate_Cove ran on node 1\r\n");
  EXPECT_NE(ReadAnyCase(lordDir, "NODE1.DAT").find("COMDEVICE DOOR32 nodes/node1/door32.sys\r\n"),
            std::string::npos);
  telnet.Send(" ");
  ASSERT_TRUE(telnet.WaitFor("What's your pleasure? : [", 15000)) << telnet.Output();
  telnet.Send("Q");
  ASSERT_TRUE(telnet.WaitFor("Return to the town square", 15000)) << telnet.Output();
  EXPECT_FALSE(ExistsAnyCase(lordDir, "out.1"));
  telnet.Send("q");
  ASSERT_TRUE(telnet.WaitFor("Connection closed by foreign host.", 15000)) << telnet.Output();
  EXPECT_EQ(telnet.WaitExit(10000), 0);
}

// A caller who hangs up at the page: the door run sees its socket closed,
// ends as on a lost connection and still writes the minutes left back into
// INFO.<node>; LORD then finds the line gone too.
TEST(TelnetRoadTest, HangupAtThePageEndsTheDoorRunThroughItsExitSteps) {
  TempDir dir;
  SampleLord lord =
      MakeSampleLord(dir, FillerModules(), {{"Cavern_of_Echoes", 0}, {"Old_Mill", 1}});
  PtyProcess front({ToolPath("telnetd"), "--nodes-dir", dir.path + "nodes", "0", ToolPath("lord"),
                    lord.lordDir, "%N", "DOOR32", "%D"});
  std::string port = WaitForListeningPort(front, 10000);
  ASSERT_FALSE(port.empty()) << front.Output();

  {
    PtyProcess telnet({"telnet", "127.0.0.1", port});
    ASSERT_TRUE(telnet.WaitFor("Return to the town square", 15000)) << telnet.Output();
    telnet.Send("2");
    ASSERT_TRUE(telnet.WaitFor("What's your pleasure? : [", 15000)) << telnet.Output();
    EXPECT_EQ(SplitTextLines(ReadAnyCase(lord.lordDir, "INFO.1")).size(), 11u);
  }  // the client is killed: the connection drops
  ASSERT_TRUE(front.WaitFor("telnetd: node 1 closed", 15000)) << front.Output();
  std::vector<std::string> info;
  for (int waited = 0; waited < 10000 && info.size() != 14; waited += 20) {
    PumpPty(front.out, 20);
    info = SplitTextLines(ReadAnyCase(lord.lordDir, "INFO.1"));
  }
  ASSERT_EQ(info.size(), 14u);
  EXPECT_TRUE(info[4] == "60" || info[4] == "59") << info[4];
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "ERROR.LOG"));
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "run1.bat"));
}

}  // namespace

}  // namespace zorb
