// The door run end to end: build/ZORB.EXE DOOR <node> <page> on a pty (the
// sysop's local screen and keyboard), with a pty pair as the player's line,
// in a LORD directory made by the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/colour_marked.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/read_only.h"
#include "tests/support/temp_dir.h"
#include "tests/support/undeletable.h"

namespace zorb {

namespace {

const char kSeparator[] = "-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-";
const char kPrompt[] = "  What's your pleasure? : [{10}Q{2}]: ";

// A minute boundary may pass while the door runs.
void ExpectMinutesLeft(const std::string& written, int allowed) {
  EXPECT_TRUE(written == std::to_string(allowed) || written == std::to_string(allowed - 1))
      << written;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The names and contents of the files in a directory.
std::map<std::string, std::string> Snapshot(const TempDir& dir, const std::string& sub) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path + sub)) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(sub + name);
  }
  return files;
}

class DoorRunTest : public ::testing::Test {
 protected:
  // LordDir/ holds LORD's files and is the current directory of the door
  // run, as when LORD runs a page's loop batch; home/ holds ZORB.EXE and
  // zorb.cfg.
  void SetUp() override {
    lord = dir.path + "lord/";
    dir.Write("home/zorb.cfg", DosText({lord, lord + "start.bat", "2"}));
    CopyZorbTo(dir.path + "home/");
    WriteInfo("3", InfoFileLines({.line1 = "player3"}));
  }

  void WriteInfo(const std::string& node, const std::vector<std::string>& lines) {
    dir.Write("lord/INFO." + node, DosText(lines));
  }

  void WritePage(const std::string& page, const std::vector<std::string>& lines) {
    dir.Write("lord/3rdparty.da" + page, DosText(lines));
  }

  // A fresh player's line, named in NODE<node>.DAT (or a local logon when
  // `remote` is false).
  void PrepareLine(const std::string& node = "3", bool remote = true) {
    line = std::make_unique<PtyPair>();
    dir.Write("lord/NODE" + node + ".DAT",
              remote ? DosText({"; node control file", "COMDEVICE " + line->slavePath})
                     : DosText({"; local node"}));
  }

  // Runs ZORB.EXE DOOR node page in LordDir, its local screen on a pty.
  void Launch(const std::string& node, const std::string& page) {
    console = std::make_unique<PtyProcess>(
        std::vector<std::string>{dir.path + "home/ZORB.EXE", "DOOR", node, page}, lord);
  }

  void Start(const std::string& node = "3", const std::string& page = "2") {
    PrepareLine(node);
    Launch(node, page);
  }

  // Waits for the page's prompt on the player's line.
  void WaitForPrompt() {
    ASSERT_TRUE(line->WaitFor("What's your pleasure? : [")) << ColourMarked(line->Output());
    ASSERT_TRUE(line->WaitFor("]: ")) << ColourMarked(line->Output());
  }

  std::string Info(const std::string& node = "3") { return dir.Read("lord/INFO." + node); }

  TempDir dir;
  std::string lord;
  std::unique_ptr<PtyPair> line;
  std::unique_ptr<PtyProcess> console;
};

const std::vector<std::string> kThreeModules = {"C:\\IGM\\PIT.EXE *",      "`2The Pit",
                                                "C:\\IGM\\GAME.EXE * /N*", "`3Dark `!Cave",
                                                "C:\\IGM\\TOWER.EXE",      "Tower"};

TEST_F(DoorRunTest, PageScreenInOrderAndColours) {
  WritePage("2", kThreeModules);
  Start();
  WaitForPrompt();
  line->Send("4567890");
  line->Send("2");
  ASSERT_EQ(console->WaitExit(), 1) << console->Output();
  const std::string expected =
      "<CLS>{15}  Other Places - {2}Deep Forest{15}: {10}North\r\n"
      "{2}" +
      std::string(kSeparator) +
      "\r\n"
      "  ({10}1{2}) The Pit\r\n"
      "  ({10}2{2}) {3}Dark {11}Cave\r\n"
      "  {2}({10}3{2}) Tower\r\n"
      "\r\n" +
      std::string(kPrompt) + "{15}2\r\n";
  EXPECT_EQ(ColourMarked(line->Output()), expected);
  EXPECT_TRUE(console->WaitFor("ZORB 2 - Node 3")) << console->Output();
}

TEST_F(DoorRunTest, CursorAndFunctionKeysAreIgnoredPgDnIncluded) {
  // A cursor or function key comes as 0 and its scan code, and PgDn's scan
  // code (81) is the letter Q: taken apart it would quit the page. A
  // terminal in DoorWay mode sends the key as NUL and the scan code itself;
  // telnet pads a CR with a NUL that is no key.
  using namespace std::string_literals;
  enum class Side { Line, Stdio, Local };  // a pty line, the door's own terminal, the sysop
  struct KeyCase {
    const char* name;
    Side side;
    std::string keys;
  };
  const std::vector<KeyCase> cases = {
      {"line PgDn ESC [6~", Side::Line, "\x1b[6~"},
      {"line PgDn ESC [U", Side::Line, "\x1b[U"},
      {"line cursor and function keys", Side::Line,
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F\x1b[5~\x1b[2~\x1b[3~\x1bOP\x1b[15~\x1b[21~\x1b[24~"},
      {"line DoorWay PgDn", Side::Line, "\0Q"s},
      {"line DoorWay keys", Side::Line, "\0H\0P\0K\0M\0G\0O\0I\0Q\0;\0D\0\x85\0\x86"s},
      {"stdio DoorWay PgDn", Side::Stdio, "\0Q\0q"s},
      {"stdio PgDn ESC [6~", Side::Stdio, "\x1b[6~"},
      {"local PgDn", Side::Local, "\x1b[6~"},
      {"local cursor and function keys", Side::Local, "\x1b[A\x1b[5~\x1b[3~\x1bOQ\x1b[24~\x1b[6~"},
  };
  WritePage("2", kThreeModules);
  for (const KeyCase& c : cases) {
    if (c.side == Side::Stdio) {
      dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE STDIO"}));
      Launch("3", "2");
      ASSERT_TRUE(console->WaitFor("]: ")) << c.name << console->Output();
    } else {
      Start();
      WaitForPrompt();
    }
    // The digit follows on the same side, so it is read after the keys.
    if (c.side == Side::Line) {
      line->Send(c.keys + "2");
    } else {
      console->Send(c.keys + "2");
    }
    const int code = console->WaitExit();
    EXPECT_EQ(code, 1) << c.name << console->Output();
    if (code != 1) continue;
    if (c.side != Side::Stdio) {
      EXPECT_TRUE(EndsWith(ColourMarked(line->Output()), std::string(kPrompt) + "{15}2\r\n"))
          << c.name << ColourMarked(line->Output());
    }
    EXPECT_EQ(dir.Read("lord/run3.bat"), "C:\\IGM\\GAME.EXE 3 /N3\r\n") << c.name;
  }
}

TEST_F(DoorRunTest, ChoiceWritesChoiceFileAndRunBatch) {
  dir.Write("lord/ERROR.LOG", "older entry\r\n");
  WritePage("2", kThreeModules);
  Start();
  WaitForPrompt();
  line->Send("2");
  ASSERT_EQ(console->WaitExit(), 1) << console->Output();
  EXPECT_EQ(dir.Read("lord/run3.bat"), "C:\\IGM\\GAME.EXE 3 /N3\r\n");
  EXPECT_EQ(dir.Read("lord/out.player3"), "`3Dark `!Cave\r\n");
  EXPECT_EQ(dir.Read("lord/ERROR.LOG"), "older entry\r\nError Log Generated by ZORB\r\n \r\n");
  const std::vector<std::string> info = SplitTextLines(Info());
  ASSERT_EQ(info.size(), 14u);
  ExpectMinutesLeft(info[4], 30);
}

TEST_F(DoorRunTest, HookLineFromZorbSos) {
  struct HookCase {
    const char* name;
    bool withSos;
    bool programThere;
    std::string runBatch;
  };
  const std::string hook = dir.path + "hook.exe";
  const std::vector<HookCase> cases = {
      {"no zorb.sos", false, false, "C:\\IGM\\GAME.EXE 3 /N3\r\n"},
      {"zorb.sos names a missing program", true, false, "\r\nC:\\IGM\\GAME.EXE 3 /N3\r\n"},
      {"zorb.sos names a program", true, true,
       hook + " `3100%% Fun  Go\r\nC:\\IGM\\GAME.EXE 3 /N3\r\n"},
  };
  WritePage("2", {"C:\\IGM\\GAME.EXE * /N*", "`3100% Fun | <Go>"});
  for (const HookCase& c : cases) {
    std::filesystem::remove(lord + "zorb.sos");
    std::filesystem::remove(hook);
    if (c.withSos) dir.Write("lord/zorb.sos", DosText({hook, "second line is not read"}));
    if (c.programThere) dir.Write("hook.exe", "");
    Start();
    WaitForPrompt();
    line->Send("1");
    ASSERT_EQ(console->WaitExit(), 1) << c.name << console->Output();
    EXPECT_EQ(dir.Read("lord/run3.bat"), c.runBatch) << c.name;
    EXPECT_EQ(dir.Read("lord/out.player3"), "`3100% Fun | <Go>\r\n") << c.name;
  }
}

TEST_F(DoorRunTest, RunBatchHoldsOneCommandWhateverThePageFileHolds) {
  // A CR ends the page file's line (as it does for LORD), so the text after
  // it is the entry's display line; no other control byte of the page file
  // reaches the run batch either (a tab stays a word's end).
  struct PageCase {
    const char* name;
    std::string page;
    std::string runBatch;
    std::string choice;
  };
  const std::vector<PageCase> cases = {
      {"bare CR in the command line", "C:\\IGM\\ALPHA.EXE *\rDEL C:\\*.*\r\n`2Alpha\r\n",
       "C:\\IGM\\ALPHA.EXE 3\r\n", "DEL C:\\*.*\r\n"},
      {"tab, escape, bell and DEL in the command line",
       "C:\\IGM\\ALPHA.EXE\t*\x1b\x07\x7f /N*\r\n`2Alpha\r\n", "C:\\IGM\\ALPHA.EXE 3 /N3\r\n",
       "`2Alpha\r\n"},
      {"byte-order mark before the first entry",
       "\xEF\xBB\xBF; Notepad's page\r\nC:\\IGM\\ALPHA.EXE *\r\n`2Alpha\r\n",
       "C:\\IGM\\ALPHA.EXE 3\r\n", "`2Alpha\r\n"},
  };
  for (const PageCase& c : cases) {
    dir.Write("lord/3rdparty.da2", c.page);
    Start();
    WaitForPrompt();
    line->Send("1");
    ASSERT_EQ(console->WaitExit(), 1) << c.name << console->Output();
    EXPECT_EQ(dir.Read("lord/run3.bat"), c.runBatch) << c.name;
    EXPECT_EQ(dir.Read("lord/out.player3"), c.choice) << c.name;
  }
}

TEST_F(DoorRunTest, QuitByEnterOrQRemovesChoiceFile) {
  struct QuitCase {
    const char* page;
    const char* key;
    std::string heading;
  };
  const std::vector<QuitCase> cases = {
      {"1", "\r", "{15}  Other Places - {2}Deep Forest\r\n"},
      {"0", "q", "{15}  Other Places - 0\r\n"},
  };
  for (const QuitCase& c : cases) {
    WritePage(c.page, {"C:\\IGM\\PIT.EXE *", "`2The Pit"});
    dir.Write("lord/out.player3", "`2Earlier\r\n");
    dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
    Start("3", c.page);
    WaitForPrompt();
    line->Send(c.key);
    ASSERT_EQ(console->WaitExit(), 0) << c.page << console->Output();
    const std::string screen = ColourMarked(line->Output());
    EXPECT_EQ(screen.substr(0, 5 + c.heading.size()), "<CLS>" + c.heading) << screen;
    EXPECT_TRUE(EndsWith(screen, "]: {15}Q\r\n")) << screen;
    EXPECT_FALSE(dir.Exists("lord/out.player3")) << c.page;
    EXPECT_EQ(dir.Read("lord/run3.bat"), "EARLIER.EXE\r\n") << c.page;
    EXPECT_FALSE(dir.Exists("lord/ERROR.LOG")) << c.page;
  }
}

TEST_F(DoorRunTest, PageOfOnlyOwnPairsOffersOnlyQuit) {
  WritePage("2",
            {"call " + lord + "zorb3.bat * 3", "`2Deep Forest`%: `0East", "x Zorb4.BAT", "South"});
  Start();
  WaitForPrompt();
  line->Send("19");
  line->Send("Q");
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  EXPECT_EQ(ColourMarked(line->Output()),
            "<CLS>{15}  Other Places - {2}Deep Forest{15}: {10}North\r\n{2}" +
                std::string(kSeparator) + "\r\n\r\n" + kPrompt + "{15}Q\r\n");
}

TEST_F(DoorRunTest, CommentLinesBetweenPairsAndAtTheEnd) {
  WritePage("2", {"; modules of the north", "", "A.EXE", "Alpha", "; between", "", "", "B.EXE *",
                  ";Beta", "; the end"});
  Start();
  WaitForPrompt();
  line->Send("3");
  line->Send("2");
  ASSERT_EQ(console->WaitExit(), 1) << console->Output();
  const std::string screen = ColourMarked(line->Output());
  const std::string entries = std::string(kSeparator) +
                              "\r\n  ({10}1{2}) Alpha\r\n  ({10}2{2}) ;Beta\r\n\r\n" + kPrompt +
                              "{15}2\r\n";
  EXPECT_TRUE(EndsWith(screen, entries)) << screen;
  EXPECT_EQ(dir.Read("lord/run3.bat"), "B.EXE 3\r\n");
}

TEST_F(DoorRunTest, MissingPageFileEndsWithZeroAndShowsNothing) {
  dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  Start("3", "7");
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  EXPECT_EQ(ColourMarked(line->Output()), "");
  EXPECT_EQ(dir.Read("lord/run3.bat"), "EARLIER.EXE\r\n");
  EXPECT_FALSE(dir.Exists("lord/ERROR.LOG"));
}

TEST_F(DoorRunTest, MissingZorbCfgTouchesNothing) {
  std::filesystem::remove(dir.path + "home/zorb.cfg");
  WritePage("2", kThreeModules);
  PrepareLine();
  const auto before = Snapshot(dir, "lord/");
  Launch("3", "2");
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  EXPECT_EQ(console->Output(), "");
  EXPECT_EQ(line->Output(), "");
  EXPECT_EQ(Snapshot(dir, "lord/"), before);
}

TEST_F(DoorRunTest, WriteBackChangesOnlyLine5) {
  std::vector<std::string> shortInfo = InfoFileLines({.line1 = "player3"});
  shortInfo.resize(10);
  std::vector<std::string> longInfo = InfoFileLines({.line1 = "player3"});
  longInfo[2] = std::string(45, 'c');
  longInfo[4] = "30" + std::string(30, ' ') + "tail";
  longInfo.push_back("line 15");
  longInfo.push_back("line 16 of LORD's own");
  for (const std::vector<std::string>& info : {shortInfo, longInfo}) {
    WriteInfo("3", info);
    WritePage("2", kThreeModules);
    Start();
    WaitForPrompt();
    line->Send("q");
    ASSERT_EQ(console->WaitExit(), 0) << console->Output();
    std::vector<std::string> expected = info;
    if (expected.size() < 14) expected.resize(14);
    std::vector<std::string> written = SplitTextLines(Info());
    ASSERT_EQ(written.size(), expected.size());
    ExpectMinutesLeft(written[4], 30);
    written[4] = expected[4];
    EXPECT_EQ(written, expected);
  }
}

TEST_F(DoorRunTest, InfoOfAnotherCurrentDirectoryIsTheKitsAlone) {
  // The door kit takes the caller from INFO.3 where the run stands; the run
  // itself reads LordDir's, and writes the minutes back there.
  const std::vector<std::string> elsewhereInfo =
      InfoFileLines({.line1 = "elsewhere", .minutes = 45});
  dir.Write("elsewhere/INFO.3", DosText(elsewhereInfo));
  WritePage("2", kThreeModules);
  PrepareLine();
  console = std::make_unique<PtyProcess>(
      std::vector<std::string>{dir.path + "home/ZORB.EXE", "DOOR", "3", "2"},
      dir.path + "elsewhere/");
  WaitForPrompt();
  line->Send("2");
  ASSERT_EQ(console->WaitExit(), 1) << console->Output();
  EXPECT_EQ(dir.Read("elsewhere/out.player3"), "`3Dark `!Cave\r\n");
  EXPECT_FALSE(dir.Exists("elsewhere/out.elsewhere"));
  EXPECT_EQ(dir.Read("elsewhere/INFO.3"), DosText(elsewhereInfo));
  const std::vector<std::string> info = SplitTextLines(Info());
  ASSERT_EQ(info.size(), 14u);
  EXPECT_EQ(info[0], "player3");
  ExpectMinutesLeft(info[4], 45);
}

TEST_F(DoorRunTest, InfoFileLineEndsAndATimeNotGiven) {
  // LORD, a DOS Pascal program, ends a line at a bare CR; Notepad starts a
  // UTF-8 file with a byte-order mark. Either way each line is LORD's line,
  // and the file is written back as CR LF lines without the mark. A file
  // whose line 5 holds no number gave no time, and none is written back.
  const std::vector<std::string> info = InfoFileLines({.line1 = "player3", .minutes = 30});
  std::string crOnly;
  for (const std::string& l : info) crOnly += l + "\r";
  std::vector<std::string> noTime = info;
  noTime[4] = "lots";
  struct InfoCase {
    const char* name;
    std::string bytes;
    bool rewritten;  // else left byte for byte
  };
  const std::vector<InfoCase> cases = {
      {"bare CR line ends", crOnly, true},
      {"byte-order mark", "\xEF\xBB\xBF" + DosText(info), true},
      {"line 5 no number", DosText(noTime), false},
  };
  WritePage("2", kThreeModules);
  for (const InfoCase& c : cases) {
    dir.Write("lord/INFO.3", c.bytes);
    std::filesystem::remove(lord + "out.player3");
    PrepareLine();
    // The status line off: no time limit for a caller of no known time.
    dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE " + line->slavePath, "STATUS OFF"}));
    Launch("3", "2");
    WaitForPrompt();
    line->Send("1");
    ASSERT_EQ(console->WaitExit(), 1) << c.name << console->Output();
    EXPECT_EQ(dir.Read("lord/out.player3"), "`2The Pit\r\n") << c.name;
    if (!c.rewritten) {
      EXPECT_EQ(Info(), c.bytes) << c.name;
      continue;
    }
    std::vector<std::string> written = SplitTextLines(Info());
    ASSERT_EQ(written.size(), info.size()) << c.name << Info();
    ExpectMinutesLeft(written[4], 30);
    written[4] = info[4];
    EXPECT_EQ(written, info) << c.name;
  }
}

TEST_F(DoorRunTest, NoTimeLeftEndsAtTheFirstKeyWait) {
  WriteInfo("3", InfoFileLines({.line1 = "player3", .minutes = 0}));
  WritePage("2", kThreeModules);
  Start();
  ASSERT_TRUE(line->WaitFor("(*** Time limit exceeded ***)\r\n")) << line->Output();
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  EXPECT_EQ(SplitTextLines(Info())[4], "0");
  EXPECT_FALSE(dir.Exists("lord/ERROR.LOG"));
}

TEST_F(DoorRunTest, MaxTimeBeyondAnyAllowanceIsNoCut) {
  WritePage("2", kThreeModules);
  PrepareLine();
  dir.Write("lord/NODE3.DAT",
            DosText({"COMDEVICE " + line->slavePath, "MAXTIME 99999999999999999999"}));
  Launch("3", "2");
  WaitForPrompt();
  line->Send("q");
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  EXPECT_EQ(line->Output().find("Time limit exceeded"), std::string::npos) << line->Output();
  ExpectMinutesLeft(SplitTextLines(Info())[4], 30);
}

TEST_F(DoorRunTest, MaxTimeBelowOneKeepsTheDefault) {
  // A typo in NODE3.DAT must not throw the player out and take the day's
  // time: the value is refused and 999 kept (CHECK names the line).
  WritePage("2", kThreeModules);
  for (const char* maxTime : {"MAXTIME 0", "MAXTIME -5"}) {
    WriteInfo("3", InfoFileLines({.line1 = "player3", .minutes = 30}));
    PrepareLine();
    dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE " + line->slavePath, maxTime}));
    Launch("3", "2");
    WaitForPrompt();
    line->Send("q");
    ASSERT_EQ(console->WaitExit(), 0) << maxTime << console->Output();
    EXPECT_EQ(line->Output().find("Time limit exceeded"), std::string::npos) << maxTime;
    ExpectMinutesLeft(SplitTextLines(Info())[4], 30);
  }
}

TEST_F(DoorRunTest, StdioLineWhateverPortTheCallersDataName) {
  // Boards that hand a door its caller on standard input and output often
  // write port 0 or COM0 into the caller's data. Under COMDEVICE STDIO the
  // line is standard input and output all the same, never a local logon.
  std::vector<std::string> doorSys = {"COM0:", "19200", "8",          "1",    "19200", "Y", "Y",
                                      "Y",     "Y",     "Joe Player", "Town", "",      "",  "",
                                      "10",    "1",     "01/01/94",   "600",  "30"};
  auto doorSysWith = [&](const std::string& port) {
    doorSys[0] = port;
    return DosText(doorSys);
  };
  struct PortCase {
    std::string name;
    std::string file;  // in the node's own directory, where the door runs
    std::string bytes;
    std::string bbsType;
  };
  const std::vector<PortCase> cases = {
      {"INFO lines 9 and 10 at 0", "INFO.3",
       DosText(InfoFileLines({.line1 = "player3", .port = 0, .speed = 0})), "BBSTYPE LOCAL"},
      {"INFO line 10 at 0", "INFO.3", DosText(InfoFileLines({.line1 = "player3", .speed = 0})),
       "BBSTYPE LOCAL"},
      {"DORINFO1.DEF with COM0", "DORINFO1.DEF",
       DosText({"Dragon BBS", "Mary", "Sysop", "COM0", "19200 BAUD,N,8,1", "0", "JOE", "PLAYER",
                "Nowhere", "1", "30", "25"}),
       "BBSTYPE QUICK"},
      {"DOOR.SYS with COM0:", "DOOR.SYS", doorSysWith("COM0:"), "BBSTYPE DOORSYS"},
      {"DOOR.SYS with COM0:STDIO", "DOOR.SYS", doorSysWith("COM0:STDIO"), "BBSTYPE DOORSYS"},
  };
  WritePage("2", kThreeModules);
  for (const PortCase& c : cases) {
    std::filesystem::remove_all(dir.path + "node");
    dir.Write("node/" + c.file, c.bytes);
    dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE STDIO", c.bbsType}));
    // The pty is the door's standard input and output: the caller's line.
    PtyProcess door({dir.path + "home/ZORB.EXE", "DOOR", "3", "2"}, dir.path + "node");
    ASSERT_TRUE(door.WaitFor("What's your pleasure? : [")) << c.name << door.Output();
    EXPECT_NE(door.Output().find("Other Places - "), std::string::npos) << c.name;
    door.Send("1");
    EXPECT_EQ(door.WaitExit(), 1) << c.name << door.Output();
    EXPECT_EQ(dir.Read("node/run3.bat"), "C:\\IGM\\PIT.EXE 3\r\n") << c.name;
  }
}

TEST_F(DoorRunTest, CarrierLossAtTheMenuWritesBackAndLogsNothing) {
  WritePage("2", kThreeModules);
  dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  Start();
  WaitForPrompt();
  line->Hangup();
  EXPECT_TRUE(console->WaitFor("Carrier Dropped, returning to BBS.")) << console->Output();
  ASSERT_EQ(console->WaitExit(), 0) << console->Output();
  ExpectMinutesLeft(SplitTextLines(Info())[4], 30);
  EXPECT_FALSE(dir.Exists("lord/ERROR.LOG"));
  EXPECT_EQ(dir.Read("lord/run3.bat"), "EARLIER.EXE\r\n");
}

TEST_F(DoorRunTest, CallerWhoStopsReadingEndsLikeAHangupWhenTheTimeIsUp) {
  // A caller who stays connected but reads nothing (a stuck client, flow
  // control held) must not hold the node for ever: output that cannot go out
  // within the time left ends the run as a lost connection does, through the
  // exit steps, INFO.3 written back. The line is full before the door
  // starts: the test, the caller's side, never reads it.
  struct StuckCase {
    std::string name;
    int minutes;        // INFO.3 line 5
    std::string local;  // what the local screen says of it
  };
  const std::vector<StuckCase> cases = {
      {"the page, with a minute left", 1, "The caller takes no output, returning to BBS."},
      {"the time-limit notice at the end", 0, "(*** Time limit exceeded ***)"},
  };
  WritePage("2", kThreeModules);
  for (const StuckCase& c : cases) {
    WriteInfo("3", InfoFileLines({.line1 = "player3", .minutes = c.minutes}));
    PrepareLine();
    const int fill = open(line->slavePath.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fill, 0) << c.name;
    // Full when the line takes nothing more even after the terminal has
    // moved what it holds on to the (unread) master's side.
    const std::string block(4096, 'x');
    size_t filled = 0;
    for (;;) {
      for (ssize_t n; (n = write(fill, block.data(), block.size())) > 0;) filled += n;
      pollfd room = {fill, POLLOUT, 0};
      if (poll(&room, 1, 200) == 0) break;
    }
    close(fill);
    ASSERT_GT(filled, 0u) << c.name;
    Launch("3", "2");
    EXPECT_TRUE(console->WaitFor(c.local, 3 * 60 * 1000)) << c.name << console->Output();
    ASSERT_EQ(console->WaitExit(), 0) << c.name << console->Output();
    EXPECT_EQ(SplitTextLines(Info())[4], "0") << c.name;
    EXPECT_FALSE(dir.Exists("lord/ERROR.LOG")) << c.name;
  }
}

TEST_F(DoorRunTest, BreakKeyRemovesRunBatch) {
  WritePage("2", kThreeModules);
  dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  Start();
  WaitForPrompt();
  console->Send("\x03");
  ASSERT_EQ(console->WaitExit(), 255) << console->Output();
  EXPECT_FALSE(dir.Exists("lord/run3.bat"));
  const std::vector<std::string> log = SplitTextLines(dir.Read("lord/ERROR.LOG"));
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "Error Log Generated by ZORB");
  EXPECT_EQ(log[3], "Program Termination");
  EXPECT_EQ(log[4], "255");
  ExpectMinutesLeft(SplitTextLines(Info())[4], 30);
}

TEST_F(DoorRunTest, FailureAtTheMenuLogsAndRemovesRunBatch) {
  // A socket where the page file should be: it exists, but it is no plain
  // file, so it is refused (the same way for every user, root included).
  const std::string pageFile = lord + "3rdparty.da2";
  std::filesystem::create_directories(lord);
  ASSERT_TRUE(MakeSocketName(pageFile)) << pageFile;
  dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  Start();
  const int code = console->WaitExit();
  EXPECT_EQ(code, 5) << console->Output();
  EXPECT_TRUE(console->WaitFor("Run-time error occurred")) << console->Output();
  EXPECT_EQ(console->Output().find("Runtime error"), std::string::npos) << console->Output();
  const std::vector<std::string> log = SplitTextLines(dir.Read("lord/ERROR.LOG"));
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[0].substr(0, 7), "Date : ");
  EXPECT_EQ(log[1], "Run-time error occurred");
  EXPECT_EQ(log[2], "Exitcode = 5");
  EXPECT_EQ(log[3], "DOS ERROR      :File access denied");
  EXPECT_EQ(log[4], "Address of error:");
  EXPECT_EQ(log[5].substr(0, 11), "  Segment: ");
  EXPECT_EQ(log[6].substr(0, 11), "  Offset:  ");
  EXPECT_EQ(log[7], std::string(48, '-'));
  EXPECT_FALSE(dir.Exists("lord/run3.bat"));
  ExpectMinutesLeft(SplitTextLines(Info())[4], 30);
}

TEST_F(DoorRunTest, InfoGoneAtTheEndIsAFailureThatIsLoggedAndLeavesNoRunBatch) {
  // The write-back itself fails: ERROR.LOG still gets that failure's entry,
  // which takes the standard failure report's place.
  WritePage("2", kThreeModules);
  dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  Start();
  WaitForPrompt();
  std::filesystem::remove(lord + "INFO.3");
  line->Send("q");
  ASSERT_EQ(console->WaitExit(), 2) << console->Output();
  EXPECT_TRUE(console->WaitFor("Run-time error occurred")) << console->Output();
  EXPECT_EQ(console->Output().find("Runtime error"), std::string::npos) << console->Output();
  EXPECT_FALSE(dir.Exists("lord/run3.bat"));
  const std::vector<std::string> log = SplitTextLines(dir.Read("lord/ERROR.LOG"));
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[1], "Run-time error occurred");
  EXPECT_EQ(log[2], "Exitcode = 2");
  EXPECT_EQ(log[3], "DOS ERROR      :File not found");
  EXPECT_FALSE(dir.Exists("lord/INFO.3"));
}

TEST_F(DoorRunTest, FailureBeforeThePageLeavesNoRunBatch) {
  // The loop calls the node's run batch after every exit code of 1 or more:
  // a run that fails while it starts must not leave an earlier choice there,
  // or the loop runs that module again and again.
  struct StartCase {
    std::string name;
    std::function<void()> prepare;
    int code;
  };
  const std::vector<StartCase> cases = {
      {"a line device that is not there",
       [&] { dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE " + dir.path + "ttyUSB9"})); }, 2},
      {"a line device in a directory that is not there",
       [&] { dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE " + dir.path + "usb/ttyUSB9"})); }, 3},
      {"INFO.3 a FIFO", [&] { ASSERT_TRUE(MakeFifo(lord + "INFO.3")); }, 5},
      {"zorb.cfg a FIFO", [&] { ASSERT_TRUE(MakeFifo(dir.path + "home/zorb.cfg")); }, 5},
  };
  WritePage("2", kThreeModules);
  for (const StartCase& c : cases) {
    dir.Write("home/zorb.cfg", DosText({lord, lord + "start.bat", "2"}));
    WriteInfo("3", InfoFileLines({.line1 = "player3"}));
    PrepareLine();
    dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
    c.prepare();
    Launch("3", "2");
    EXPECT_EQ(console->WaitExit(), c.code) << c.name << console->Output();
    EXPECT_FALSE(dir.Exists("lord/run3.bat")) << c.name;
    std::filesystem::remove(lord + "INFO.3");
    std::filesystem::remove(dir.path + "home/zorb.cfg");
  }
}

TEST_F(DoorRunTest, ReadOnlyRunBatchOfAnEarlierChoiceGoesAfterEveryFailedRun) {
  // A sysop's attrib or a restored backup leaves run3.bat read-only. A run
  // that fails (the choice itself cannot replace it) must not leave it for
  // the loop, which runs it after every exit code of 1 or more.
  struct FailedCase {
    std::string name;
    std::function<void()> prepare;
    std::function<void()> play;
    int code;
    std::string logged;  // the failure's line in ERROR.LOG, if it has one
  };
  const std::vector<FailedCase> cases = {
      {"a choice that cannot replace it", [] {},
       [&] {
         WaitForPrompt();
         line->Send("1");
       },
       5, "DOS ERROR      :File access denied"},
      {"the break key", [] {},
       [&] {
         WaitForPrompt();
         console->Send("\x03");
       },
       255, "255"},
      {"INFO.3 a FIFO", [&] { ASSERT_TRUE(MakeFifo(lord + "INFO.3")); }, [] {}, 5, ""},
  };
  WritePage("2", kThreeModules);
  for (const FailedCase& c : cases) {
    std::filesystem::remove(lord + "INFO.3");
    std::filesystem::remove(lord + "ERROR.LOG");
    WriteInfo("3", InfoFileLines({.line1 = "player3"}));
    ASSERT_TRUE(MakeReadOnly(dir.Write("lord/run3.bat", "EARLIER.EXE\r\n"))) << c.name;
    c.prepare();
    PrepareLine();
    Launch("3", "2");
    c.play();
    EXPECT_EQ(console->WaitExit(), c.code) << c.name << console->Output();
    EXPECT_FALSE(dir.Exists("lord/run3.bat")) << c.name;
    if (c.logged.empty()) continue;
    const std::vector<std::string> log = SplitTextLines(dir.Read("lord/ERROR.LOG"));
    EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end()) << c.name;
  }
}

TEST_F(DoorRunTest, RunBatchThatCannotBeRemovedIsNamedAndTheLoopReturnsToLord) {
  // What the door cannot remove, the loop must not run: the run ends with 0
  // (the loop's way back to LORD) and the sysop learns which file it is.
  WritePage("2", kThreeModules);
  PrepareLine();
  dir.Write("lord/ERROR.LOG", "");  // a read-only directory takes no new file
  const std::string batch = dir.Write("lord/run3.bat", "EARLIER.EXE\r\n");
  ASSERT_TRUE(MakeReadOnly(batch));
  UndeletableFile pinned(batch);
  if (!pinned.made) GTEST_SKIP() << "this host lets the tests' user delete any file";
  Launch("3", "2");
  WaitForPrompt();
  line->Send("1");
  EXPECT_EQ(console->WaitExit(), 0) << console->Output();
  const std::string named = "run3.bat after the run failed:";
  EXPECT_TRUE(console->WaitFor(named)) << console->Output();
  EXPECT_EQ(line->Output().find(named), std::string::npos) << line->Output();
  const std::string log = dir.Read("lord/ERROR.LOG");
  EXPECT_NE(log.find("Can't remove "), std::string::npos) << log;
  EXPECT_NE(log.find(named + " the door loop would call it again"), std::string::npos) << log;
  EXPECT_NE(log.find("Remove it (and its read-only mark)"), std::string::npos) << log;
  EXPECT_EQ(dir.Read("lord/run3.bat"), "EARLIER.EXE\r\n");
}

TEST_F(DoorRunTest, OutsideInputThatWouldSteerAPathIsRefused) {
  struct RefuseCase {
    std::string node;
    std::string page;
    std::string line1;
  };
  const std::vector<RefuseCase> cases = {
      {"3", "2", "../player3"},
      {"3", "2", "sub/player3"},
  };
  WritePage("2", kThreeModules);
  for (const RefuseCase& c : cases) {
    const std::string node = c.node.empty() ? "3" : c.node;
    WriteInfo(node, InfoFileLines({.line1 = c.line1}));
    PrepareLine(node);
    const auto before = Snapshot(dir, "lord/");
    Launch(c.node, c.page);
    EXPECT_EQ(console->WaitExit(), 0) << c.node << " " << c.page << " " << c.line1;
    EXPECT_TRUE(console->WaitFor("ZORB DOOR refused: ")) << console->Output();
    EXPECT_EQ(Snapshot(dir, "lord/"), before) << c.node << " " << c.page << " " << c.line1;
  }
}

TEST_F(DoorRunTest, RefusedArgumentsNeverReachTheCallersConnection) {
  // The refusal comes before the control file is read, so ZORB cannot know
  // whether standard output is the caller's connection (COMDEVICE STDIO): it
  // shows the refusal only on a controlling terminal that is neither
  // standard input nor standard output.
  struct RefuseCase {
    std::string node;
    std::string page;
  };
  const std::vector<RefuseCase> cases = {{"3x", "2"}, {"", "2"}, {"3", "../2"}, {"3", "2/x"}};
  WritePage("2", kThreeModules);
  dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE STDIO"}));
  const std::string zorb = dir.path + "home/ZORB.EXE";
  for (const RefuseCase& c : cases) {
    const std::string name = "node '" + c.node + "' page '" + c.page + "'";
    const auto before = Snapshot(dir, "lord/");
    // Standard output a pipe (the connection), the pty only the controlling
    // terminal: the refusal shows there and nothing goes down the pipe.
    std::filesystem::remove(dir.path + "piped");
    std::filesystem::remove(dir.path + "code");
    PtyProcess piped({"/bin/sh", "-c",
                      "{ \"$0\" DOOR \"$1\" \"$2\" </dev/null; echo $? >\"$4\"; } | cat >\"$3\"",
                      zorb, c.node, c.page, dir.path + "piped", dir.path + "code"},
                     lord);
    ASSERT_EQ(piped.WaitExit(), 0) << name << piped.Output();
    EXPECT_EQ(dir.Read("code"), "0\n") << name;
    EXPECT_EQ(dir.Read("piped"), "") << name;
    EXPECT_TRUE(dir.Exists("piped")) << name;
    EXPECT_TRUE(piped.WaitFor("ZORB DOOR refused: ")) << name << piped.Output();
    EXPECT_FALSE(dir.Exists("lord/ERROR.LOG")) << name;
    // Standard output the controlling terminal itself: it may be the
    // connection, so nothing is written to it; the refusal goes to ERROR.LOG.
    PtyProcess direct({zorb, "DOOR", c.node, c.page}, lord);
    EXPECT_EQ(direct.WaitExit(), 0) << name;
    EXPECT_EQ(direct.Output(), "") << name;
    const std::vector<std::string> log = SplitTextLines(dir.Read("lord/ERROR.LOG"));
    ASSERT_EQ(log.size(), 4u) << name;
    EXPECT_EQ(log[0], "Error Log Generated by ZORB") << name;
    EXPECT_EQ(log[2].rfind("Date : ", 0), 0u) << name;
    EXPECT_EQ(log[3].rfind("ZORB DOOR refused: the ", 0), 0u) << name << log[3];
    std::filesystem::remove(lord + "ERROR.LOG");
    EXPECT_EQ(Snapshot(dir, "lord/"), before) << name;
  }
}

TEST_F(DoorRunTest, SixteenNodesAtOnce) {
  const int kNodes = 16;
  WritePage("2", kThreeModules);
  std::vector<std::unique_ptr<PtyProcess>> runs;
  for (int n = 1; n <= kNodes; ++n) {
    const std::string node = std::to_string(n);
    WriteInfo(node, InfoFileLines({.line1 = "p" + node, .port = 0, .speed = 0}));
    dir.Write("lord/NODE" + node + ".DAT", DosText({"; local node"}));
  }
  for (int n = 1; n <= kNodes; ++n) {
    runs.push_back(std::make_unique<PtyProcess>(
        std::vector<std::string>{dir.path + "home/ZORB.EXE", "DOOR", std::to_string(n), "2"},
        lord));
  }
  for (auto& run : runs) ASSERT_TRUE(run->WaitFor("]: ")) << run->Output();
  for (int n = 1; n <= kNodes; ++n) runs[n - 1]->Send(std::to_string(n % 3 + 1));
  const std::vector<std::string> commands = {"C:\\IGM\\PIT.EXE ", "C:\\IGM\\GAME.EXE ",
                                             "C:\\IGM\\TOWER.EXE"};
  const std::vector<std::string> displays = {"`2The Pit", "`3Dark `!Cave", "Tower"};
  for (int n = 1; n <= kNodes; ++n) {
    const std::string node = std::to_string(n);
    ASSERT_EQ(runs[n - 1]->WaitExit(), 1) << runs[n - 1]->Output();
    const int choice = n % 3;
    std::string command = commands[choice];
    if (choice == 0) command += node;
    if (choice == 1) command += node + " /N" + node;
    EXPECT_EQ(dir.Read("lord/run" + node + ".bat"), command + "\r\n");
    EXPECT_EQ(dir.Read("lord/out.p" + node), displays[choice] + "\r\n");
    std::vector<std::string> info = SplitTextLines(Info(node));
    ASSERT_EQ(info.size(), 14u) << node;
    ExpectMinutesLeft(info[4], 30);
    info[4] = "30";
    EXPECT_EQ(info, InfoFileLines({.line1 = "p" + node, .port = 0, .speed = 0})) << node;
  }
  std::string log;
  for (int n = 1; n <= kNodes; ++n) log += "Error Log Generated by ZORB\r\n \r\n";
  EXPECT_EQ(dir.Read("lord/ERROR.LOG"), log);
}

}  // namespace

}  // namespace zorb
