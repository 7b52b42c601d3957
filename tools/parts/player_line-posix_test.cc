// The player's line as a POSIX host opens it: descriptors 0 and 1 for the
// standard line, a terminal device (a pseudo-terminal here).
#include "tools/parts/player_line.h"

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// Builds an eleven-line DOOR32.SYS in which only the first two lines vary: the comm type and the
// handle.
std::string Door32Sys(const std::string& comm, const std::string& handle) {
  return JoinTextLines(
      {comm, handle, "38400", "Mystic 1.12", "12", "Jane Player", "Jaybird", "20", "45", "1", "3"});
}

// Each row gives a device word and the line it must open. With comm type 2, handle 7 becomes a
// telnet socket, -1 falls back to standard input and output, and -3 is refused. Number 7 need not
// be an open socket, because opening only stores it. The row asking for socket.sys relies on the
// first row having written SOCKET.SYS.
TEST(PlayerLineTest, Door32SysNamesTheLine) {
  TempDir dir;
  struct Case {
    std::string device;
    bool opens;
    std::intptr_t in, out;
    bool telnet;
  } cases[] = {
      {"DOOR32 " + dir.Write("SOCKET.SYS", Door32Sys("2", "7")), true, 7, 7, true},
      {"door32 " + dir.Write("local.sys", Door32Sys("0", "0")), true, 0, 1, false},
      {"DOOR32 " + dir.Write("port0.sys", Door32Sys("1", "0")), true, 0, 1, false},
      {"DOOR32 " + dir.Write("stdio.sys", Door32Sys("2", "-1")), true, 0, 1, false},
      {"DOOR32 " + dir.Write("range.sys", Door32Sys("2", "-3")), false, 0, 1, false},
      {"DOOR32 " + dir.path + "socket.sys", true, 7, 7, true},  // found without regard to case
      {"DOOR32 " + dir.path + "missing.sys", false, 0, 1, false},
      {"DOOR32 " + dir.Write("short.sys", JoinTextLines({"2", "7"})), false, 0, 1, false},
      {"DOOR32 " + dir.Write("word.sys", Door32Sys("2", "seven")), false, 0, 1, false},
      {"STDIO", true, 0, 1, false},
      {"", true, 0, 1, false},
  };
  for (const Case& c : cases) {
    PlayerLine line;
    EXPECT_EQ(OpenPlayerLine(c.device, &line), c.opens) << c.device;
    // A refused line has no promised contents, so in and out in those rows go unchecked.
    if (!c.opens) continue;
    EXPECT_EQ(line.in, c.in) << c.device;
    EXPECT_EQ(line.out, c.out) << c.device;
    EXPECT_EQ(line.telnet != nullptr, c.telnet) << c.device;
    EXPECT_FALSE(line.ownsFd) << c.device;  // the board's socket stays open
  }
}

// A pseudo-terminal stands for a real device: the line must own its descriptor, count as a
// terminal and speak no telnet, and what it writes must come out at the other end.
TEST(PlayerLineTest, DevicePathIsOpenedAsATerminalLine) {
  PtyPair pty;
  PlayerLine line;
  ASSERT_TRUE(OpenPlayerLine(pty.slavePath, &line));
  EXPECT_TRUE(line.ownsFd);
  EXPECT_TRUE(line.isTerminal);
  EXPECT_FALSE(line.telnet);
  EXPECT_TRUE(WriteLine(line, "hello"));
  EXPECT_TRUE(pty.WaitFor("hello"));
  ClosePlayerLine(&line);

  EXPECT_FALSE(OpenPlayerLine(pty.slavePath + "-missing", &line));
}

}  // namespace

}  // namespace zorb
