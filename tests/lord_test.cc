// The LORD stand-in and the telnet front on their own, with sample modules:
// the Other Places menu, the node files, a module run on every kind of
// player's line, and telnet clients on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/listening_port.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

const char kMenuEnd[] = "Return to the town square";

class LordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("3RDPARTY.DAT", "; LORD's Other Places\r\n\r\n" + ToolPath("sample_module") +
                                   " * Cavern_of_Echoes\r\n`2Cavern of `%Echoes\r\n" +
                                   ToolPath("sample_module") +
                                   " * Old_Mill 3\r\n`2The Old Mill\r\n");
  }

  std::vector<std::string> Lord(int node, const std::string& line) {
    std::vector<std::string> argv{ToolPath("lord"), dir_.path, std::to_string(node)};
    if (!line.empty()) argv.push_back(line);
    return argv;
  }

  TempDir dir_;
};

// What the player's side of one kind of line looks like to the test.
struct PlayerSide {
  std::unique_ptr<PtyProcess> lord;  // the stand-in, on its own terminal
  std::unique_ptr<PtyPair> pair;     // the player's line when it is a device
  void Send(const std::string& keys) { pair ? pair->Send(keys) : lord->Send(keys); }
  bool WaitFor(const std::string& text) {
    return pair ? pair->WaitFor(text, 10000) : lord->WaitFor(text, 10000);
  }
};

TEST_F(LordTest, MenuRunsTheChosenModuleOnEachKindOfLine) {
  struct Case {
    const char* kind;
    int node;
    std::string comDevice;  // expected in NODE<node>.DAT ("" for none)
    const char* port;       // expected INFO.<node> line 9
  } cases[] = {
      {"local", 1, "", "0"},
      {"device", 2, "@PTY@", "1"},
      {"STDIO", 3, "STDIO", "1"},
  };
  for (const Case& c : cases) {
    PlayerSide player;
    std::string device = c.comDevice;
    if (device == "@PTY@") {
      player.pair = std::make_unique<PtyPair>();
      device = player.pair->slavePath;
    }
    player.lord = std::make_unique<PtyProcess>(Lord(c.node, device));
    std::string node = std::to_string(c.node);

    ASSERT_TRUE(player.WaitFor(kMenuEnd)) << c.kind;
    std::string control = dir_.Read("NODE" + node + ".DAT");
    std::string info = dir_.Read("INFO." + node);
    if (device.empty()) {
      EXPECT_EQ(control.find("COMDEVICE"), std::string::npos) << c.kind;
    } else {
      EXPECT_NE(control.find("COMDEVICE " + device + "\r\n"), std::string::npos) << c.kind;
    }
    EXPECT_EQ(info.find(node + "\r\n1\r\n1\r\n0\r\n60\r\nPlayer " + node + "\r\nPlayer " + node +
                        "\r\n0\r\n" + c.port + "\r\n"),
              0u)
        << c.kind << ": " << info;

    player.Send("7x1");  // keys that choose nothing are ignored
    ASSERT_TRUE(player.WaitFor("Welcome to")) << c.kind;
    EXPECT_NE(dir_.Read("MODULES.LOG").find("Cavern_of_Echoes ran on node " + node + "\r\n"),
              std::string::npos)
        << c.kind;
    player.Send(" ");
    ASSERT_TRUE(player.WaitFor(kMenuEnd)) << c.kind;
    player.Send("q");
    ASSERT_TRUE(player.WaitFor("You return to the town square.")) << c.kind;
    EXPECT_EQ(player.lord->WaitExit(10000), 0) << c.kind;
    // The terminal gets its line editing and echo back.
    termios after = player.lord->Settings();
    EXPECT_TRUE((after.c_lflag & ICANON) && (after.c_lflag & ECHO)) << c.kind;
  }
}

TEST_F(LordTest, MenuKeepsExistingNodeFilesAndEndsOnHangup) {
  dir_.Write("node4.dat", "BBSTYPE LOCAL\r\n");
  dir_.Write("info.4", "9\r\n1\r\n1\r\n0\r\n30\r\nSir Kept\r\nSir Kept\r\n0\r\n0\r\n0\r\n0\r\n");
  PtyPair line;
  PtyProcess lord(Lord(4, line.slavePath));
  ASSERT_TRUE(line.WaitFor("Sir Kept", 10000));
  EXPECT_EQ(dir_.Read("node4.dat"), "BBSTYPE LOCAL\r\n");
  EXPECT_FALSE(dir_.Exists("NODE4.DAT"));
  line.CloseKeeper();
  line.Hangup();
  EXPECT_EQ(lord.WaitExit(10000), 0);
}

// The telnet front and a real telnet client: character mode with the server
// echoing, one node for each connection, its socket handed over in the
// node's DOOR32.SYS.
TEST_F(LordTest, TelnetFrontGivesEachConnectionANode) {
  PtyProcess front({ToolPath("telnetd"), "--nodes-dir", dir_.path + "nodes", "0", ToolPath("lord"),
                    dir_.path, "%N", "DOOR32", "%D"});
  std::string port = WaitForListeningPort(front, 10000);
  ASSERT_FALSE(port.empty()) << front.Output();

  PtyProcess first({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(first.WaitFor("Node 1", 10000));
  ASSERT_TRUE(first.WaitFor(kMenuEnd, 10000));
  PtyProcess second({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(second.WaitFor("Node 2", 10000));
  ASSERT_TRUE(second.WaitFor(kMenuEnd, 10000));
  EXPECT_NE(dir_.Read("NODE2.DAT").find("COMDEVICE DOOR32 nodes/node2/door32.sys\r\n"),
            std::string::npos)
      << dir_.Read("NODE2.DAT");
  EXPECT_EQ(dir_.Read("nodes/node2/door32.sys").substr(0, 6), "2\r\n3\r\n");

  // A single key, without Enter, reaches the menu: the client is in
  // character mode.
  second.Send("2");
  ASSERT_TRUE(second.WaitFor("Welcome to", 10000));
  EXPECT_NE(dir_.Read("MODULES.LOG").find("Old_Mill ran on node 2\r\n"), std::string::npos);
  second.Send("x");
  ASSERT_TRUE(second.WaitFor(kMenuEnd, 10000));
  second.Send("\r");  // Enter leaves, as Q does
  ASSERT_TRUE(second.WaitFor("You return to the town square.", 10000));
  ASSERT_TRUE(second.WaitFor("Connection closed by foreign host.", 10000));
  EXPECT_EQ(second.WaitExit(10000), 0);

  first.Send("q");
  ASSERT_TRUE(first.WaitFor("Connection closed by foreign host.", 10000));
}

TEST_F(LordTest, TelnetFrontTurnsAwayCallersBeyondItsNodes) {
  PtyProcess front({ToolPath("telnetd"), "--nodes", "1", "--nodes-dir", dir_.path + "nodes", "0",
                    ToolPath("lord"), dir_.path, "%N", "DOOR32", "%D"});
  std::string port = WaitForListeningPort(front, 10000);
  ASSERT_FALSE(port.empty()) << front.Output();

  PtyProcess first({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(first.WaitFor(kMenuEnd, 10000));
  PtyProcess second({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(second.WaitFor("All nodes are busy. Please call again later.", 10000));
  ASSERT_TRUE(second.WaitFor("Connection closed by foreign host.", 10000));
  first.Send("q");
  ASSERT_TRUE(first.WaitFor("Connection closed by foreign host.", 10000));
  ASSERT_TRUE(front.WaitFor("telnetd: node 1 closed", 10000));
  PtyProcess third({"telnet", "127.0.0.1", port});
  ASSERT_TRUE(third.WaitFor("Node 1", 10000));
}

}  // namespace

}  // namespace zorb
