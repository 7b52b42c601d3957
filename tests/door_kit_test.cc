// ZORB's door kit driven through a small door (tools/posix/doorkit_probe.cc): its line
// is a pty pair whose master the test holds as the player, its controlling
// terminal the sysop's local screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// INFO.1 of a remote caller on port 1 at 38400 bps.
std::string InfoFile(int minutes) {
  return DosText(InfoFileLines({.line1 = "sethable", .minutes = minutes, .name = "Seth Able"}));
}

class DoorKitTest : public ::testing::Test {
 protected:
  // NODE1.DAT naming the pty as the line, then `extra` control lines.
  void Control(const std::string& extra = "") {
    dir_.Write("NODE1.DAT", "COMDEVICE " + line_.slavePath + "\r\n" + extra);
  }
  void Start(const std::vector<std::string>& steps, const std::string& control = "node1.dat") {
    std::vector<std::string> argv = {ToolPath("doorkit_probe"), dir_.path + control, "1"};
    argv.insert(argv.end(), steps.begin(), steps.end());
    door_ = std::make_unique<PtyProcess>(argv, dir_.path);
  }
  // What the player received up to `marker`, which must arrive.
  std::string PlayerBytesUntil(const std::string& marker) {
    EXPECT_TRUE(line_.WaitFor(marker)) << line_.Output();
    const std::string& out = line_.Output();
    return out.substr(0, out.find(marker));
  }
  // The sysop's screen as a terminal shows it.
  std::unique_ptr<ScreenModel> SysopScreen() {
    auto screen = std::make_unique<ScreenModel>(25, 80);
    screen->Feed(door_->Output());
    return screen;
  }
  // The sysop's screen as it stood at the end of the last WaitFor match: the
  // status line is redrawn every second, and a refresh read half-way would
  // show a torn row.
  std::unique_ptr<ScreenModel> SysopScreenAtMatch() {
    auto screen = std::make_unique<ScreenModel>(25, 80);
    screen->Feed(door_->out.bytes.substr(0, door_->out.searchFrom));
    return screen;
  }

  TempDir dir_;
  PtyPair line_;
  std::unique_ptr<PtyProcess> door_;
};

TEST_F(DoorKitTest, SetColorSendsSgrTable) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"color:2", "color:15", "color:14", "color:2", "color:2", "color:18", "color:31", "color:7",
         "color:32", "color:7", "line:END"});
  EXPECT_EQ(PlayerBytesUntil("END\r\n"),
            "\x1b[32m"      // 7 -> 2
            "\x1b[1;37m"    // -> 15: bold
            "\x1b[33m"      // -> 14: bold kept
            "\x1b[0;32m"    // -> 2: bold dropped, reset first
                            // -> 2 again: nothing
            "\x1b[5;32m"    // -> 18: blinking
            "\x1b[1;37m"    // -> 31: bold added, blink kept
            "\x1b[0;37m");  // -> 7; 32 ignored; 7 again: nothing
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, ClearScreenAndTextBytesUnchanged) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"zorb:1:Seth", "clear", "write:\\xb0\\xdb\\xc9 \\e[1;31mok", "line:END"});
  EXPECT_EQ(PlayerBytesUntil("END\r\n"), "\x1b[2J\x1b[H\xb0\xdb\xc9 \x1b[1;31mok");
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, ReadKeyFromBothSidesAndSplitSequences) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"line:READY", "key", "key", "key", "key", "key", "key", "line:END"});
  ASSERT_TRUE(line_.WaitFor("READY"));
  line_.Send("a");
  ASSERT_TRUE(line_.WaitFor("KEY 97\r\n"));
  door_->Send("b");
  ASSERT_TRUE(line_.WaitFor("KEY 98\r\n"));
  line_.Send("\x1b[");  // an arrow key in two writes
  line_.Send("A");
  ASSERT_TRUE(line_.WaitFor("KEY 0\r\nKEY 72\r\n"));
  door_->Send("\x1b[B");  // the sysop's Down key
  ASSERT_TRUE(line_.WaitFor("END\r\n"));
  EXPECT_NE(line_.Output().find("KEY 0\r\nKEY 80\r\nEND"), std::string::npos) << line_.Output();
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, CarrierLossEndsWithExitCodeZero) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"line:READY", "key", "line:NOT REACHED"});
  ASSERT_TRUE(line_.WaitFor("READY"));
  line_.Hangup();
  EXPECT_TRUE(door_->WaitFor("Carrier Dropped, returning to BBS.")) << door_->Output();
  EXPECT_EQ(door_->WaitExit(), 0);
  EXPECT_EQ(dir_.Read("probe-exit.log"), "exit 0\r\n");
  auto screen = SysopScreen();  // an empty line, then the message
  EXPECT_EQ(screen->RowText(2), "");
  EXPECT_EQ(screen->RowText(3), "Carrier Dropped, returning to BBS.") << screen->Text();
}

TEST_F(DoorKitTest, HangupSignalEndsWithExitCodeZero) {
  // With the status line off the key wait has no timer: only the signal
  // itself can wake it.
  dir_.Write("INFO.1", InfoFile(30));
  for (const std::string control : {"", "STATUS OFF\r\n"}) {
    PtyPair line;
    dir_.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n" + control);
    std::filesystem::remove(dir_.path + "probe-exit.log");
    Start({"line:READY", "key"});
    ASSERT_TRUE(line.WaitFor("READY")) << control;
    door_->Signal(SIGHUP);
    EXPECT_TRUE(door_->WaitFor("Carrier Dropped, returning to BBS.")) << control << door_->Output();
    EXPECT_EQ(door_->WaitExit(), 0) << control;
    EXPECT_EQ(dir_.Read("probe-exit.log"), "exit 0\r\n") << control;
  }
}

TEST_F(DoorKitTest, EndOfAPipeLineIsALostConnection) {
  // A board's stdio door on pipes: the end of the caller's input ends the
  // run as a hangup does, through the exit steps, with exit code 0. The line
  // is gone before the first text is sent, a key still unread or not.
  dir_.Write("NODE1.DAT", "COMDEVICE STDIO\r\n");
  dir_.Write("INFO.1", InfoFile(30));
  CapturedRun run = RunCaptured({ToolPath("doorkit_probe"), dir_.path + "node1.dat", "1",
                                 "line:READY", "key", "key", "line:NOT REACHED"},
                                dir_.path, "a");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(dir_.Read("probe-exit.log"), "exit 0\r\n");
}

TEST_F(DoorKitTest, TimeLimitWithZeroMinutes) {
  Control();
  dir_.Write("INFO.1", InfoFile(0));
  Start({"zorb:1:Seth", "line:READY", "key", "line:NOT REACHED"});
  EXPECT_EQ(PlayerBytesUntil("READY\r\n(*** Time limit exceeded ***)\r\n\r\n"), "");
  EXPECT_TRUE(door_->WaitFor("(*** Time limit exceeded ***)"));
  EXPECT_EQ(door_->WaitExit(), 0);
  EXPECT_EQ(dir_.Read("probe-exit.log"), "exit 0\r\n");
  EXPECT_EQ(line_.Output().find("NOT REACHED"), std::string::npos);
}

TEST_F(DoorKitTest, TimeLeftAcrossMidnightWithInjectedClock) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"startclock:2024-5-1-23-58-0", "time", "clock:2024-5-2-0-3-30", "time",
         "clock:2024-5-2-0-27-59", "time", "line:END"});
  EXPECT_EQ(PlayerBytesUntil("END\r\n"), "TIME 30\r\nTIME 25\r\nTIME 1\r\n");
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, TimeLimitTextOnlyWhenTimeoutTextSet) {
  dir_.Write("INFO.1", InfoFile(30));
  struct Case {
    std::string timeoutText, player;
  } cases[] = {{"**** TIMEOUT ****", "(*** Time limit exceeded ***)\r\n\r\n"}, {"", "\r\n"}};
  for (const Case& c : cases) {
    PtyPair line;
    dir_.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n");
    Start({"startclock:2024-5-1-23-58-0", "timeouttext:" + c.timeoutText, "line:READY",
           "clock:2024-5-2-0-28-0", "key"});
    EXPECT_EQ(door_->WaitExit(), 0);
    line.WaitFor("READY\r\n" + c.player);
    EXPECT_EQ(line.Output(), "READY\r\n" + c.player);
  }
}

TEST_F(DoorKitTest, StatusOffDoesNotCheckTime) {
  Control("STATUS OFF\r\n");
  dir_.Write("INFO.1", InfoFile(0));
  Start({"line:READY", "key", "time", "line:END"});
  ASSERT_TRUE(line_.WaitFor("READY"));
  line_.Send("x");
  EXPECT_TRUE(line_.WaitFor("KEY 120\r\nTIME 0\r\nEND"));
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, NoMinutesKnownIsNoTimeLimitButMaxTimeStillIs) {
  // Caller's data that give no minutes give no time of the player's: the
  // kit sets no time limit of its own then, but a MAXTIME is one.
  std::vector<std::string> info =
      InfoFileLines({.line1 = "sethable", .minutes = 30, .name = "Seth Able"});
  auto infoWith = [&](const std::string& line5) {
    info[4] = line5;
    return DosText(info);
  };
  struct TimeCase {
    std::string name;
    std::string file;
    std::string bytes;
    std::string control;
    bool limited;  // 25 minutes on, the time is up
  };
  const std::vector<TimeCase> cases = {
      {"INFO line 5 empty", "INFO.1", infoWith(""), "", false},
      {"INFO line 5 a word", "INFO.1", infoWith("lots"), "", false},
      {"DORINFO1.DEF cut before its minutes", "DORINFO1.DEF",
       DosText({"Dragon BBS", "Mary", "Sysop", "COM1", "19200 BAUD,N,8,1", "0", "SETH", "ABLE",
                "Nowhere", "1", "30"}),
       "BBSTYPE QUICK\r\n", false},
      {"DOOR.SYS of ten lines", "DOOR.SYS",
       "COM1:\r\n19200\r\n8\r\n1\r\n19200\r\nY\r\nY\r\nY\r\nY\r\nSeth Able\r\n",
       "BBSTYPE DOORSYS\r\n", false},
      {"INFO line 5 empty under MAXTIME 20", "INFO.1", infoWith(""), "MAXTIME 20\r\n", true},
      {"INFO line 5 at 30", "INFO.1", infoWith("30"), "", false},
      {"INFO line 5 at 20", "INFO.1", infoWith("20"), "", true},
  };
  for (const TimeCase& c : cases) {
    for (const char* name : {"INFO.1", "DORINFO1.DEF", "DOOR.SYS"})
      std::filesystem::remove(dir_.path + name);
    dir_.Write(c.file, c.bytes);
    PtyPair line;
    dir_.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n" + c.control);
    Start(
        {"startclock:2024-5-1-12-0-0", "line:READY", "clock:2024-5-1-12-25-0", "key", "line:END"});
    ASSERT_TRUE(line.WaitFor("READY\r\n")) << c.name << line.Output();
    if (c.limited) {
      EXPECT_TRUE(line.WaitFor("(*** Time limit exceeded ***)\r\n")) << c.name << line.Output();
      EXPECT_EQ(door_->WaitExit(), 0) << c.name;
      continue;
    }
    line.Send("x");
    EXPECT_TRUE(line.WaitFor("KEY 120\r\nEND")) << c.name << line.Output();
    EXPECT_EQ(door_->WaitExit(), 3) << c.name;
    EXPECT_EQ(line.Output().find("Time limit"), std::string::npos) << c.name;
  }
}

TEST_F(DoorKitTest, ControlFileTable) {
  // Comments with ";" first or second, case, a keyword twice, unknown ones.
  Control(
      ";MAXTIME 1\r\n"
      " ;MAXTIME 2\r\n"
      "maxtime 25\r\n"
      "MAXTIME 20\r\n"
      "NOSUCHWORD 5\r\n"
      "sysopfirst   Mary Ann  \r\n");
  dir_.Write("INFO.1", InfoFile(45));
  Start({"time", "report:r.txt", "line:END"});
  ASSERT_TRUE(line_.WaitFor("TIME 20\r\nEND"));
  EXPECT_EQ(door_->WaitExit(), 3);
  EXPECT_NE(dir_.Read("r.txt").find("minutes=20\r\n"), std::string::npos);
}

TEST_F(DoorKitTest, MissingControlFileDisplay) {
  // Without the control file the line is not known: standard input and
  // output may be the caller's. The display shows only on a controlling
  // terminal apart from them; with none, its line goes to ERROR.LOG.
  const std::string message = "ERROR: Configuration file, " + dir_.path + "node9.dat, is missing!";
  door_ = std::make_unique<PtyProcess>(
      std::vector<std::string>{"/bin/sh", "-c",
                               "exec \"$0\" \"$1\" 1 line:NOT </dev/null >/dev/null",
                               ToolPath("doorkit_probe"), dir_.path + "node9.dat"},
      dir_.path);
  EXPECT_TRUE(door_->WaitFor("\a\a" + message)) << door_->Output();
  EXPECT_TRUE(door_->WaitFor("\n\a\a"));
  EXPECT_EQ(door_->WaitExit(), 0);
  EXPECT_FALSE(dir_.Exists("ERROR.LOG"));

  Start({"line:NOT REACHED"}, "node9.dat");
  EXPECT_EQ(door_->WaitExit(), 0);
  EXPECT_EQ(door_->Output(), "");
  const std::vector<std::string> log = SplitTextLines(dir_.Read("ERROR.LOG"));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "Error Log Generated by ZORB");
  EXPECT_EQ(log[3], message);
  EXPECT_FALSE(dir_.Exists("probe-exit.log"));
}

TEST_F(DoorKitTest, FallbackControlFileDdplusCtl) {
  dir_.Write("ddplus.ctl", "COMDEVICE " + line_.slavePath + "\r\nMAXTIME 7\r\n");
  dir_.Write("INFO.1", InfoFile(30));
  Start({"time"}, "node9.dat");
  EXPECT_TRUE(line_.WaitFor("TIME 7\r\n"));
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, InvalidStatusDisplay) {
  Control("STATUS BRIGHT\r\n");
  dir_.Write("INFO.1", InfoFile(30));
  Start({"line:NOT REACHED"});
  EXPECT_TRUE(door_->WaitFor("\a\aERROR: Invalid parameter")) << door_->Output();
  EXPECT_TRUE(door_->WaitFor("\n\a\a"));
  EXPECT_EQ(door_->WaitExit(), 0);
}

TEST_F(DoorKitTest, InfoFileShortAndLongLines) {
  Control();
  // Ten lines, the name line long, the minutes with text after the digits.
  dir_.Write("INFO.1", "p\r\n1\r\n\r\n\r\n33 left\r\n" + std::string(300, 'Z') +
                           "\r\nShown\r\n\r\n1\r\n38400\r\n");
  Start({"report:r.txt", "line:END"});
  ASSERT_TRUE(line_.WaitFor("END"));
  EXPECT_EQ(door_->WaitExit(), 3);
  std::string r = dir_.Read("r.txt");
  EXPECT_NE(r.find("first=" + std::string(300, 'Z') + "\r\nlast=\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("minutes=33\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("speed=38400\r\nlocked=0\r\nlocal=no"), std::string::npos) << r;
}

TEST_F(DoorKitTest, DropFileDoorSysWhenNoInfoFile) {
  Control("BBSTYPE DOORSYS\r\n");
  dir_.Write("door.sys",
             "COM1:\r\n19200\r\n8\r\n1\r\n19200\r\nY\r\nY\r\nY\r\nY\r\nJane Player\r\n"
             "Town\r\n\r\n\r\n\r\n10\r\n1\r\n01/01/94\r\n600\r\n15\r\nGR\r\n");
  Start({"report:r.txt", "line:END"});
  ASSERT_TRUE(line_.WaitFor("END"));
  EXPECT_EQ(door_->WaitExit(), 3);
  std::string r = dir_.Read("r.txt");
  EXPECT_NE(r.find("first=Jane\r\nlast=Player\r\nuser=Jane\r\nminutes=15"), std::string::npos) << r;
}

TEST_F(DoorKitTest, DropFileMissingDisplay) {
  Control("BBSTYPE QUICK\r\n");
  Start({"line:NOT REACHED"});
  EXPECT_TRUE(door_->WaitFor("\a\aERROR: Can't open DORINFO1.DEF")) << door_->Output();
  EXPECT_TRUE(door_->WaitFor("\n\a\a"));
  EXPECT_EQ(door_->WaitExit(), 0);
}

TEST_F(DoorKitTest, LocalLogonAsksForName) {
  const struct {
    const char* typed;
    const char* node;  // NODE1.DAT
    std::vector<std::string> reported;
  } cases[] = {
      {"Joe Player\r",
       "SYSOPFIRST Mary\r\nSYSOPLAST Sysop\r\nMAXTIME 40\r\n",
       {"first=Joe\r\nlast=Player\r\nuser=Joe\r\nminutes=40", "local=yes"}},
      // A blank name is the sysop's.
      {"\r", "SYSOPFIRST Mary\r\nSYSOPLAST Sysop\r\n", {"first=Mary\r\nlast=Sysop\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dir_.Write("NODE1.DAT", c.node);
    Start({"report:r.txt", "line:END"});
    ASSERT_TRUE(door_->WaitFor("Please enter your name below (or leave blank for Mary Sysop):"));
    door_->Send(c.typed);
    ASSERT_TRUE(door_->WaitFor("END"));
    EXPECT_EQ(door_->WaitExit(), 3);
    const std::string r = dir_.Read("r.txt");
    for (const std::string& part : c.reported) EXPECT_NE(r.find(part), std::string::npos) << r;
  }
}

TEST_F(DoorKitTest, LocalScreenStatusLine) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"zorb:3:Seth Able", "line:READY", "key", "line:END"});
  ASSERT_TRUE(line_.WaitFor("READY"));
  ASSERT_TRUE(door_->WaitFor("READY"));
  ASSERT_TRUE(door_->WaitFor("ZORB 3 - Node 1"));  // drawn by the key wait
  ASSERT_TRUE(door_->WaitFor("\0338"));
  auto screen = SysopScreenAtMatch();
  std::string status = screen->RowText(24);
  EXPECT_EQ(status.substr(0, 10), " Seth Able") << status;
  EXPECT_NE(status.find("ZORB 3 - Node 1"), std::string::npos) << status;
  EXPECT_NE(status.find("Time Left: 29:") == std::string::npos &&
                status.find("Time Left: 30:00") == std::string::npos,
            true)
      << status;
  EXPECT_EQ(screen->ForegroundAt(24, 1), 14);
  EXPECT_EQ(screen->BackgroundAt(24, 1), 1);
  line_.Send("q");
  ASSERT_TRUE(line_.WaitFor("END"));
  EXPECT_EQ(door_->WaitExit(), 3);
}

TEST_F(DoorKitTest, LocalScreenWindowKeptAndCp437Shown) {
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  std::vector<std::string> steps = {"zorb:2:Seth"};
  for (int i = 1; i <= 30; ++i) steps.push_back("line:row " + std::to_string(i));
  steps.insert(steps.end(),
               {"color:10", "write:\\xb0\\xb1\\xdb\\xc9\\xcd", "line:READY", "key", "color:12",
                "write:\\e[2J\\e[30;5HX", "line:", "write:abc", "key", "write:def", "line:END"});
  Start(steps);
  ASSERT_TRUE(door_->WaitFor("READY"));
  ASSERT_TRUE(door_->WaitFor("Time Left: "));
  ASSERT_TRUE(door_->WaitFor("\0338"));
  {
    auto screen = SysopScreenAtMatch();
    EXPECT_EQ(screen->RowText(22),
              "\xe2\x96\x91\xe2\x96\x92\xe2\x96\x88\xe2\x95\x94\xe2\x95\x90READY");
    EXPECT_EQ(screen->ForegroundAt(22, 0), 10);
    EXPECT_EQ(screen->RowText(21), "row 30");
    EXPECT_EQ(screen->RowText(0), "row 9");  // rows 1-24 scrolled, the status line stayed
    EXPECT_NE(screen->RowText(24).find("ZORB 2 - Node 1"), std::string::npos);
  }
  line_.Send("1");
  ASSERT_TRUE(door_->WaitFor("abc"));
  ASSERT_TRUE(door_->WaitFor("Time Left: "));  // the status line drawn during the wait
  ASSERT_TRUE(door_->WaitFor("\0338"));
  {
    // The clear kept the status line; a cursor move below row 24 stayed in
    // the window.
    auto screen = SysopScreenAtMatch();
    EXPECT_EQ(screen->RowText(22), "    X") << screen->Text();
    EXPECT_EQ(screen->RowText(23), "abc");
    EXPECT_NE(screen->RowText(24).find("ZORB 2 - Node 1"), std::string::npos);
  }
  line_.Send("2");
  ASSERT_TRUE(line_.WaitFor("END"));
  EXPECT_EQ(door_->WaitExit(), 3);
  // The status refresh kept the window's cursor and colour; the end erased
  // the status line.
  auto screen = SysopScreen();
  EXPECT_EQ(screen->RowText(21), "abcKEY 50") << screen->Text();
  EXPECT_EQ(screen->ForegroundAt(21, 3), 12);
  EXPECT_EQ(screen->RowText(24), "");
}

TEST_F(DoorKitTest, LocalScreenKeepsCursorSavedByDoorText) {
  // The status line shares the terminal's cursor save slot: while the door's
  // text holds a saved cursor, refreshes wait, so ESC [u goes back to it.
  Control();
  dir_.Write("INFO.1", InfoFile(30));
  Start({"zorb:1:Seth", "clear", "write:ab\\e[s", "line:", "line:next", "key", "write:\\e[uZ",
         "write:\\e[20;1H", "line:END"});
  ASSERT_TRUE(line_.WaitFor("next"));
  line_.Send("k");
  ASSERT_TRUE(line_.WaitFor("END"));
  EXPECT_EQ(door_->WaitExit(), 3);
  auto screen = SysopScreen();
  EXPECT_EQ(screen->RowText(0), "abZ") << screen->Text();
  EXPECT_EQ(screen->RowText(2), "KEY 107");
}

TEST_F(DoorKitTest, StdioLineDropsLocalOutput) {
  // The door's own terminal is the connection: the player gets the door's
  // bytes and nothing of the local screen (no window, status or messages).
  dir_.Write("NODE1.DAT", "COMDEVICE stdio\r\n");
  dir_.Write("INFO.1", InfoFile(30));
  Start({"zorb:1:Seth", "clear", "line:HELLO", "key", "line:END"});
  ASSERT_TRUE(door_->WaitFor("HELLO\r\n"));
  door_->Send("x");
  ASSERT_TRUE(door_->WaitFor("END\r\n"));
  EXPECT_EQ(door_->WaitExit(), 3);
  EXPECT_EQ(door_->Output(), "\x1b[2J\x1b[HHELLO\r\nKEY 120\r\nEND\r\n");
}

TEST_F(DoorKitTest, ComDeviceThatIsNoTerminalIsRefused) {
  // The line must be a terminal device: the page screen is never written over
  // a file, into a FIFO or to a device that is no line, FOSSIL or not.
  dir_.Write("INFO.1", InfoFile(30));
  const std::string file = dir_.Write("plain.txt", "the sysop's notes\r\n");
  const std::string fifo = dir_.path + "line.fifo";
  ASSERT_TRUE(MakeFifo(fifo)) << fifo;
  std::filesystem::create_directories(dir_.path + "folder");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {file, ""},        {file, "FOSSIL\r\n"},       {fifo, ""}, {dir_.path + "folder", ""},
      {"/dev/null", ""}, {"/dev/null", "FOSSIL\r\n"}};
  for (const auto& [device, extra] : cases) {
    dir_.Write("NODE1.DAT", "COMDEVICE " + device + "\r\n" + extra);
    Start({"line:SHOWN", "key"});
    EXPECT_TRUE(door_->WaitFor("ERROR: Communications device, " + device + ", is not a terminal!"))
        << device << extra << door_->Output();
    EXPECT_EQ(door_->WaitExit(), 0) << device << extra;
    EXPECT_EQ(door_->Output().find("SHOWN"), std::string::npos) << device << extra;
    EXPECT_EQ(dir_.Read("plain.txt"), "the sysop's notes\r\n") << device << extra;
  }
}

TEST_F(DoorKitTest, LineSetRawUnlessFossilAndRestoredAtEnd) {
  dir_.Write("INFO.1", InfoFile(30));
  struct Case {
    std::string control;
    bool rawDuringRun;
  } cases[] = {{"", true}, {"FOSSIL\r\n", false}, {"XFOSSIL\r\n", false}};
  for (const Case& c : cases) {
    PtyPair line;
    termios cooked{};
    ASSERT_EQ(tcgetattr(line.slaveKeeper, &cooked), 0);
    cooked.c_lflag |= ICANON | ECHO;  // as a BBS might leave it
    tcsetattr(line.slaveKeeper, TCSANOW, &cooked);
    dir_.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n" + c.control);
    Start({"line:READY", "key"});
    ASSERT_TRUE(line.WaitFor("READY")) << c.control;
    termios during{};
    tcgetattr(line.slaveKeeper, &during);
    EXPECT_EQ((during.c_lflag & ICANON) == 0, c.rawDuringRun) << c.control;
    line.Send("x\n");  // a line the BBS left cooked passes keys on at the line end
    EXPECT_EQ(door_->WaitExit(), 3) << c.control;
    termios after{};
    tcgetattr(line.slaveKeeper, &after);
    EXPECT_NE(after.c_lflag & ICANON, 0u) << c.control;
    EXPECT_NE(after.c_lflag & ECHO, 0u) << c.control;
  }
}

TEST_F(DoorKitTest, LocalLogonWithoutKeyboardDoesNotWaitForever) {
  // Started with no terminal at all (as from a daemon): no name question, the
  // sysop's name, and a key wait that ends the run instead of hanging.
  dir_.Write("NODE1.DAT", "SYSOPFIRST Mary\r\nSYSOPLAST Sysop\r\n");
  // No controlling terminal; standard streams /dev/null.
  const int pid = StartChild(
      {ToolPath("doorkit_probe"), "node1.dat", "1", "report:r.txt", "key", "line:NOT REACHED"},
      {.workDir = dir_.path});
  const int exitCode = WaitChild(pid, kWaitMs);
  ASSERT_NE(exitCode, -1);   // it ended
  ASSERT_LT(exitCode, 128);  // by itself, not by a signal
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(dir_.Read("r.txt").find("first=Mary\r\nlast=Sysop\r\n"), std::string::npos);
  EXPECT_EQ(dir_.Read("probe-exit.log"), "exit 0\r\n");
}

}  // namespace

}  // namespace zorb
