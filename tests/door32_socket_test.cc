// The door run on a telnet socket handed over as a board does it: the test
// holds the client end of a loopback TCP connection as the player, and
// build/ZORB.EXE DOOR runs with the server end inherited at a known
// descriptor, named by the DOOR32.SYS that NODE<node>.DAT points to.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/tcp_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"

namespace zorb {

namespace {

constexpr int kSocketFd = 5;  // where the door finds the caller's socket
constexpr char kIac = '\xff', kDont = '\xfe', kDo = '\xfd', kWont = '\xfc', kWill = '\xfb';
constexpr char kEcho = 1, kSga = 3, kTtype = 24, kNaws = 31;

std::string Door32(const std::string& comm, const std::string& handle) {
  return DosText(
      {comm, handle, "38400", "Test Board 1.0", "1", "Joe Player", "Joe", "10", "45", "1", "3"});
}

// The names and contents of the files in a directory.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    std::string bytes;
    FILE* f = std::fopen(entry.path().c_str(), "rb");
    if (f != nullptr) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
      std::fclose(f);
    }
    files[name] = bytes;
  }
  return files;
}

class Door32SocketTest : public ::testing::Test {
 protected:
  // LordDir/ holds LORD's files and is the door run's current directory;
  // home/ holds ZORB.EXE and zorb.cfg.
  void SetUp() override {
    lord = dir.path + "lord/";
    dir.Write("home/zorb.cfg", DosText({lord, lord + "start.bat", "2"}));
    CopyZorbTo(dir.path + "home/");
    dir.Write("lord/3rdparty.da2", DosText({"C:\\IGM\\PIT.EXE *", "`2The Pit",
                                            "C:\\IGM\\CAFE.EXE * /N*", "`3Caf\xff `!Corner"}));
  }

  // Node `node`: its INFO file, a control file naming `door32` (relative to
  // LordDir) as the line's DOOR32.SYS, and that file's content.
  void PrepareNode(const std::string& node, const std::string& door32Name,
                   const std::string& door32) {
    dir.Write("lord/INFO." + node, DosText(InfoFileLines({.line1 = "player" + node})));
    dir.Write("lord/NODE" + node + ".DAT",
              DosText({"; node " + node, "COMDEVICE DOOR32 " + door32Name}));
    dir.Write("lord/" + door32Name, door32);
  }

  // Runs ZORB.EXE DOOR node 2 in LordDir, its local screen on a pty, with
  // `fd` inherited as descriptor kSocketFd (none when -1).
  std::unique_ptr<PtyProcess> Launch(const std::string& node, int fd) {
    std::vector<InheritedFd> inherit;
    if (fd >= 0) inherit.push_back({fd, kSocketFd});
    return std::make_unique<PtyProcess>(
        std::vector<std::string>{dir.path + "home/ZORB.EXE", "DOOR", node, "2"}, lord,
        std::vector<std::string>{}, 25, 80, inherit);
  }

  TempDir dir;
  std::string lord;
};

TEST_F(Door32SocketTest, PageOnTheSocketWithTelnetTakenApart) {
  TcpPair player;
  PrepareNode("3", "door32.sys", Door32("2", std::to_string(kSocketFd)));
  auto door = Launch("3", player.server);
  player.CloseServer();
  ASSERT_TRUE(player.WaitFor("What's your pleasure? : [")) << player.Output();
  ASSERT_TRUE(player.WaitFor("]: ")) << player.Output();
  // The page's second entry holds CP437 byte 255: it goes out as IAC IAC.
  EXPECT_TRUE(Contains(player.Output(), std::string("Caf") + kIac + kIac + " ")) << player.Output();
  EXPECT_FALSE(Contains(player.Output(), std::string("Caf") + kIac + " "));

  // Negotiation mixed into the keys: answered, and no key of its own.
  player.Send(
      std::string{kIac, kDo, kTtype, 'x', kIac, kWill, kNaws, kIac, kDo, kEcho, kIac, kWill, kSga});
  ASSERT_TRUE(player.WaitFor(std::string{kIac, kWont, kTtype})) << player.Output();
  ASSERT_TRUE(player.WaitFor(std::string{kIac, kDont, kNaws})) << player.Output();
  ASSERT_TRUE(player.WaitFor(std::string{kIac, kWill, kEcho})) << player.Output();
  ASSERT_TRUE(player.WaitFor(std::string{kIac, kDo, kSga})) << player.Output();
  // A DoorWay PgDn (NUL and scan code 81, the letter Q) is one key the page
  // ignores; telnet's CR NUL would be Enter.
  player.Send(std::string("\0Q\0q", 4));
  player.Send("2");
  ASSERT_EQ(door->WaitExit(), 1) << door->Output();
  EXPECT_EQ(dir.Read("lord/run3.bat"), "C:\\IGM\\CAFE.EXE 3 /N3\r\n");
  EXPECT_EQ(dir.Read("lord/out.player3"), "`3Caf\xff `!Corner\r\n");
}

// The kit's test door on a directory of its own: the caller's data from
// DOOR32.SYS itself (BBSTYPE DOOR32, no INFO.<node> here).
class Door32KitTest : public ::testing::Test {
 protected:
  std::unique_ptr<PtyProcess> Start(const std::string& control, const std::string& door32,
                                    const std::vector<std::string>& steps, int fd) {
    dir.Write("NODE1.DAT", control);
    dir.Write("DOOR32.SYS", door32);
    std::vector<std::string> argv = {ToolPath("doorkit_probe"), dir.path + "node1.dat", "1",
                                     "report:r.txt"};
    argv.insert(argv.end(), steps.begin(), steps.end());
    std::vector<InheritedFd> inherit;
    if (fd >= 0) inherit.push_back({fd, kSocketFd});
    return std::make_unique<PtyProcess>(argv, dir.path, std::vector<std::string>{}, 25, 80,
                                        inherit);
  }
  TempDir dir;
};

TEST_F(Door32KitTest, CallerAndSocketFromDoor32Sys) {
  TcpPair player;
  auto door = Start("BBSTYPE DOOR32\r\nMAXTIME 40\r\n", Door32("2", std::to_string(kSocketFd)),
                    {"line:HELLO", "key", "key", "key", "key", "line:END"}, player.server);
  player.CloseServer();
  ASSERT_TRUE(player.WaitFor("HELLO\r\n")) << door->Output();
  // Enter as CR NUL and as CR LF is one key each; a lone LF is a key of its own.
  player.Send(std::string("\r\0", 2) + "\r\n" + "\n" + "x");
  ASSERT_TRUE(player.WaitFor("END\r\n")) << player.Output();
  EXPECT_EQ(door->WaitExit(), 3);
  EXPECT_EQ(player.Output(), "HELLO\r\nKEY 13\r\nKEY 13\r\nKEY 10\r\nKEY 120\r\nEND\r\n");
  const std::string r = dir.Read("r.txt");
  EXPECT_TRUE(Contains(r, "first=Joe\r\nlast=Player\r\nuser=Joe\r\nminutes=40\r\n")) << r;
  EXPECT_TRUE(Contains(r, "local=no")) << r;
}

TEST_F(Door32KitTest, SerialPortZeroIsLocalCommTypeZeroTheStandardIo) {
  // A local logon takes the name from the file and asks nothing.
  auto local = Start("BBSTYPE DOOR32\r\n", Door32("1", "0"), {"line:END"}, -1);
  ASSERT_TRUE(local->WaitFor("END")) << local->Output();
  EXPECT_EQ(local->WaitExit(), 3);
  EXPECT_FALSE(Contains(local->Output(), "Please enter your name"));
  EXPECT_TRUE(Contains(dir.Read("r.txt"), "local=yes")) << dir.Read("r.txt");

  // Comm type 0, with COMDEVICE STDIO or without: the caller is on standard
  // input and output, as Linux boards run their stdio doors.
  for (const std::string control :
       {"BBSTYPE DOOR32\r\nCOMDEVICE STDIO\r\n", "BBSTYPE DOOR32\r\n"}) {
    auto stdio = Start(control, Door32("0", "-1"), {"line:HELLO", "key", "line:END"}, -1);
    ASSERT_TRUE(stdio->WaitFor("HELLO\r\n")) << control << stdio->Output();
    stdio->Send("y");
    ASSERT_TRUE(stdio->WaitFor("END")) << control << stdio->Output();
    EXPECT_EQ(stdio->WaitExit(), 3) << control;
    EXPECT_EQ(stdio->Output(), "HELLO\r\nKEY 121\r\nEND\r\n") << control;
    EXPECT_TRUE(Contains(dir.Read("r.txt"), "local=no")) << control << dir.Read("r.txt");
  }
}

// DOOR32.SYS as Linux boards write it for the doors they join to the caller
// through a pty: the door's standard input and output are the player's pty,
// its controlling terminal another (the sysop's). The page reaches the
// player, and nothing of the local screen does.
TEST_F(Door32SocketTest, BoardsStdioDoor32SysIsTheStandardIo) {
  struct Case {
    const char* board;
    std::string control;  // NODE3.DAT
    std::string door32;
    bool callerFromDoor32;  // BBSTYPE DOOR32: no INFO.3 where the door runs
  };
  const std::vector<Case> cases = {
      {"ENiGMA", "COMDEVICE DOOR32 node3/door32.sys", Door32("2", "-1"), false},
      {"Synchronet's stdio mode", "COMDEVICE DOOR32 node3/door32.sys", Door32("0", "-1"), false},
      {"WWIV 5", "COMDEVICE DOOR32 node3/door32.sys", Door32("0", "0"), false},
      {"serial type, handle -1", "COMDEVICE DOOR32 node3/door32.sys", Door32("1", "-1"), false},
      {"ENiGMA, its caller's data", "BBSTYPE DOOR32\r\nCOMDEVICE STDIO", Door32("2", "-1"), true},
      {"ENiGMA, its caller's data and line", "BBSTYPE DOOR32", Door32("2", "-1"), true},
      {"Synchronet, its caller's data and line", "BBSTYPE DOOR32", Door32("0", "-1"), true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(lord + "node3");
    std::filesystem::remove(lord + "run3.bat");
    PrepareNode("3", "node3/door32.sys", c.door32);
    dir.Write("lord/NODE3.DAT", DosText({c.control}));
    const std::string workDir = c.callerFromDoor32 ? lord + "node3/" : lord;
    PtyPair player;
    PtyProcess door({"/bin/sh", "-c", "exec \"$0\" DOOR 3 2 <\"$1\" >\"$1\"",
                     dir.path + "home/ZORB.EXE", player.slavePath},
                    workDir);
    if (!player.WaitFor("What's your pleasure? : [")) {
      ADD_FAILURE() << c.board << ": no page on the player's line\n" << door.Output();
      continue;
    }
    player.Send("1");
    EXPECT_EQ(door.WaitExit(), 1) << c.board << door.Output();
    EXPECT_EQ(dir.Read(workDir.substr(dir.path.size()) + "run3.bat"), "C:\\IGM\\PIT.EXE 3\r\n")
        << c.board;
    EXPECT_FALSE(Contains(player.Output(), "1;24r")) << c.board << player.Output();
    EXPECT_FALSE(Contains(player.Output(), "Multitasker")) << c.board << player.Output();
  }
}

// Synchronet's Socket I/O hands the door a loopback socket from which the
// board has taken the telnet off. With NOTELNET in NODE<n>.DAT the bytes
// pass raw both ways: a 0xFF from the caller is a key of its own (one the
// page ignores), not the start of a command that swallows the next key, and
// the page's byte 255 goes out once.
TEST_F(Door32SocketTest, NoTelnetSocketCarriesRawBytes) {
  struct Case {
    const char* what;
    std::string control;
    int code;  // after the keys 0xFF, 1, q
  };
  const std::vector<Case> cases = {
      {"NOTELNET", "COMDEVICE DOOR32 door32.sys\r\nNOTELNET\r\n", 1},
      {"notelnet before COMDEVICE", "notelnet\r\nCOMDEVICE DOOR32 door32.sys\r\n", 1},
      // Telnet: IAC 1 is a command, so q is the next key and quits.
      {"telnet", "COMDEVICE DOOR32 door32.sys\r\n", 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(lord + "run3.bat");
    TcpPair player;
    PrepareNode("3", "door32.sys", Door32("2", std::to_string(kSocketFd)));
    dir.Write("lord/NODE3.DAT", c.control);
    auto door = Launch("3", player.server);
    player.CloseServer();
    ASSERT_TRUE(player.WaitFor("]: ")) << c.what << player.Output();
    const bool raw = c.code == 1;
    EXPECT_EQ(Contains(player.Output(), std::string("Caf") + kIac + " "), raw) << c.what;
    EXPECT_EQ(Contains(player.Output(), std::string("Caf") + kIac + kIac), !raw) << c.what;
    player.Send(std::string{kIac, '1', 'q'});
    EXPECT_EQ(door->WaitExit(), c.code) << c.what << door->Output();
    EXPECT_EQ(dir.Exists("lord/run3.bat"), raw) << c.what;
  }
}

TEST_F(Door32SocketTest, LostConnectionEndsTheRunWithExitCodeZero) {
  const struct {
    const char* how;
    void (*drop)(TcpPair& player, PtyProcess& door);
  } cases[] = {
      {"client closes", [](TcpPair& player, PtyProcess&) { player.Hangup(); }},
      {"client resets",
       [](TcpPair& player, PtyProcess&) {
         linger hard = {1, 0};
         setsockopt(player.client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
         player.Hangup();
       }},
      {"hangup signal", [](TcpPair&, PtyProcess& door) { door.Signal(SIGHUP); }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(lord + "run3.bat");
    TcpPair player;
    PrepareNode("3", "door32.sys", Door32("2", std::to_string(kSocketFd)));
    auto door = Launch("3", player.server);
    player.CloseServer();
    ASSERT_TRUE(player.WaitFor("]: ")) << c.how << player.Output();
    c.drop(player, *door);
    EXPECT_TRUE(door->WaitFor("Carrier Dropped, returning to BBS.")) << c.how << door->Output();
    EXPECT_EQ(door->WaitExit(), 0) << c.how;
    // The exit steps ran: the minutes went back into INFO.<node>, all
    // fourteen lines of it.
    std::string info = dir.Read("lord/INFO.3");
    EXPECT_TRUE(Contains(info, "\r\n30\r\nJoe Player") || Contains(info, "\r\n29\r\nJoe Player"))
        << c.how << info;
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 14) << c.how << info;
    EXPECT_FALSE(dir.Exists("lord/ERROR.LOG")) << c.how;
  }
}

TEST_F(Door32SocketTest, BadDoor32SysIsADisplayAndExitCodeZero) {
  // Each case runs at once beside the others: every one ends after the
  // error display's two seconds. A DOOR32.SYS that cannot be read leaves the
  // line unknown: the pty on standard input and output may be the caller's
  // (a board's stdio mode), so its line goes to ERROR.LOG, not to the pty.
  int filePipe[2];
  ASSERT_EQ(pipe(filePipe), 0);
  std::string plainFile = dir.Write("plain.txt", "not a socket");
  int fileFd = open(plainFile.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fileFd, 0);
  std::string lines10;
  {
    std::string all = Door32("2", "5");
    lines10 = all.substr(0, all.rfind("3\r\n"));
  }
  // A bare CR ends a line: ten lines so ended are ten lines.
  std::string crOnly10 = lines10;
  crOnly10.erase(std::remove(crOnly10.begin(), crOnly10.end(), '\n'), crOnly10.end());
  const std::string fd = std::to_string(kSocketFd);
  struct Case {
    const char* what;
    std::string door32;  // "" : no DOOR32.SYS at all
    int inherit;         // descriptor handed over at kSocketFd (-1: none)
    std::string message;
    bool unreadable = false;  // the file itself cannot be used: the line is not known
  };
  TcpPair unused;
  // A stream socket that is not connected, and a datagram socket.
  int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(listen(listening, 1), 0);
  // The datagram socket has a peer (a connect sends nothing), so that only
  // its type tells it from the caller's connection.
  int datagram = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(9);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(datagram, reinterpret_cast<sockaddr*>(&peer), sizeof peer), 0);
  const std::vector<Case> cases = {
      {"no file", "", -1, "Can't open door32.sys", true},
      {"missing lines", lines10, unused.server, "Can't use door32.sys: line 11 is missing", true},
      {"negative handle", Door32("2", "-3"), -1,
       "Can't use door32.sys: socket handle -3 is out of range"},
      {"handle out of range", Door32("2", "99999999999"), -1,
       "Can't use door32.sys: socket handle 99999999999 is out of range"},
      {"serial port out of range", Door32("1", "-2"), -1,
       "Can't use door32.sys: port -2 is out of range"},
      {"closed handle", Door32("2", fd), -1,
       "Can't use door32.sys: handle 5 is not a connected socket"},
      {"handle is a file", Door32("2", fd), fileFd,
       "Can't use door32.sys: handle 5 is not a connected socket"},
      {"handle is a pipe", Door32("2", fd), filePipe[1],
       "Can't use door32.sys: handle 5 is not a connected socket"},
      {"handle is a listening socket", Door32("2", fd), listening,
       "Can't use door32.sys: handle 5 is not a connected socket"},
      {"handle is a datagram socket", Door32("2", fd), datagram,
       "Can't use door32.sys: handle 5 is not a connected socket"},
      {"comm type 9", Door32("9", fd), unused.server,
       "Can't use door32.sys: comm type 9 is not 0, 1 or 2", true},
      {"time not a number",
       DosText({"2", fd, "38400", "B", "1", "Joe", "Joe", "10", "lots", "1", "3"}), unused.server,
       "Can't use door32.sys: line 9 is not a number", true},
      {"CR-only line ends, a line missing", crOnly10, unused.server,
       "Can't use door32.sys: line 11 is missing", true},
      {"100 kB line",
       DosText(
           {"2", fd, "38400", "B", "1", std::string(100 * 1024, 'J'), "Joe", "10", "45", "1", "3"}),
       unused.server, "Can't use door32.sys: line 6 is too long", true},
  };
  std::vector<std::unique_ptr<PtyProcess>> doors;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string node = std::to_string(i + 1);
    dir.Write("lord/INFO." + node, DosText(InfoFileLines({.line1 = "player" + node})));
    dir.Write("lord/NODE" + node + ".DAT", DosText({"COMDEVICE DOOR32 n" + node + "/door32.sys"}));
    if (!cases[i].door32.empty()) dir.Write("lord/n" + node + "/door32.sys", cases[i].door32);
  }
  const auto before = Snapshot(lord);
  for (size_t i = 0; i < cases.size(); ++i)
    doors.push_back(Launch(std::to_string(i + 1), cases[i].inherit));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string message = c.message;
    // The display names the file as the control file does.
    const std::string named = "n" + std::to_string(i + 1) + "/door32.sys";
    message.replace(message.find("door32.sys"), 10, named);
    if (c.unreadable) {
      EXPECT_EQ(doors[i]->WaitExit(), 0) << c.what;
      EXPECT_EQ(doors[i]->Output(), "") << c.what;
      EXPECT_NE(dir.Read("lord/ERROR.LOG").find("\r\nERROR: " + message + "\r\n"),
                std::string::npos)
          << c.what << dir.Read("lord/ERROR.LOG");
    } else {
      EXPECT_TRUE(doors[i]->WaitFor("\a\aERROR: " + message + "\r"))
          << c.what << doors[i]->Output();
      EXPECT_EQ(doors[i]->WaitExit(), 0) << c.what;
      EXPECT_EQ(dir.Read("lord/ERROR.LOG").find(message), std::string::npos) << c.what;
    }
  }
  std::filesystem::remove(lord + "ERROR.LOG");
  EXPECT_EQ(Snapshot(lord), before);
  EXPECT_EQ(unused.Output(), "");  // nothing was sent before the checks
  close(listening);
  close(datagram);
  close(fileFd);
  close(filePipe[0]);
  close(filePipe[1]);
}

TEST_F(Door32SocketTest, SixteenNodesAtOnce) {
  constexpr int kNodes = 16;
  std::vector<std::unique_ptr<TcpPair>> players;
  std::vector<std::unique_ptr<PtyProcess>> doors;
  for (int n = 1; n <= kNodes; ++n) {
    players.push_back(std::make_unique<TcpPair>());
    const std::string node = std::to_string(n);
    PrepareNode(node, "node" + node + "/DOOR32.SYS", Door32("2", std::to_string(kSocketFd)));
  }
  for (int n = 1; n <= kNodes; ++n) {
    doors.push_back(Launch(std::to_string(n), players[n - 1]->server));
    players[n - 1]->CloseServer();
  }
  for (int n = 1; n <= kNodes; ++n) {
    TcpPair& player = *players[n - 1];
    ASSERT_TRUE(player.WaitFor("]: ")) << n << player.Output();
    player.Send(n % 2 ? "1" : "2");
  }
  for (int n = 1; n <= kNodes; ++n) {
    const std::string node = std::to_string(n);
    ASSERT_EQ(doors[n - 1]->WaitExit(), 1) << n << doors[n - 1]->Output();
    EXPECT_EQ(dir.Read("lord/run" + node + ".bat"),
              n % 2 ? "C:\\IGM\\PIT.EXE " + node + "\r\n"
                    : "C:\\IGM\\CAFE.EXE " + node + " /N" + node + "\r\n")
        << n;
  }
}

}  // namespace

}  // namespace zorb
