// ZORB's whole road under each Linux board, replayed: the board starts the
// guide's wrapper script (doc/boards/) as it starts a door, the script runs
// ZORB's pass and the LORD stand-in, and the caller picks a page, a module,
// the page again, leaves it with Enter as the board delivers it, and hangs up
// on the page. What each board hands a door and does at a hang-up is in
// tests/support/board_launch.h; the drop files are the boards' own bytes
// (tests/boards/).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/board_launch.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"

namespace zorb {

namespace {

std::string ReadSource(const std::string& name) { return ReadWholeFile(SourceDir() + name); }

struct Row {
  const char* what;
  Board board;
  std::string script;               // the wrapper in doc/boards/
  std::vector<std::string> node;    // NODE1.DAT, with the guide's placeholder paths
  std::string lordLine;             // how LORD (the stand-in) is set up to find the caller
  std::vector<std::string> enters;  // Enter as the caller's client sends it
  std::string beforeChoice = "";    // keys the caller sends before the module's digit
  // When ZORB must refuse the line: what its ERROR.LOG entry holds (the
  // placeholder paths placed). No page then, and LORD comes back.
  std::vector<std::string> refusal = {};
};

const std::string kSbbsDoor32 = "/sbbs/node1/DOOR32.SYS";
const std::string kWwivDoor32 = "/srv/wwiv/e/1/temp/door32.sys";

std::vector<Row> Rows() {
  return {
      {"ENiGMA, COMDEVICE STDIO",
       Board::kEnigmaStdio,
       "enigma.sh",
       {"COMDEVICE STDIO"},
       "STDIO",
       {"\r", "\r\n"}},
      {"ENiGMA, its door32.sys (2, -1)",
       Board::kEnigmaStdio,
       "enigma.sh",
       {"COMDEVICE DOOR32 /srv/enigma/drop/node1/door32.sys"},
       "STDIO",
       {std::string("\r\0", 2)}},
      {"Synchronet Standard I/O, COMDEVICE STDIO",
       Board::kSynchronetStdio,
       "synchronet.sh",
       {"COMDEVICE STDIO"},
       "STDIO",
       {"\r\n", std::string("\r\0", 2), "\r"}},
      {"Synchronet Standard I/O, its DOOR32.SYS (0, -1)",
       Board::kSynchronetStdio,
       "synchronet.sh",
       {"COMDEVICE DOOR32 " + kSbbsDoor32},
       "STDIO",
       {"\r\n"}},
      // The caller's 0xFF (IAC IAC from the client) reaches the door alone;
      // the digit after it is a key of its own.
      {"Synchronet Socket I/O, its DOOR32.SYS (2, 12), no telnet",
       Board::kSynchronetSocket,
       "synchronet.sh",
       {"COMDEVICE DOOR32 " + kSbbsDoor32, kNoTelnetLine},
       "DOOR32 " + kSbbsDoor32,
       {"\r\n", std::string("\r\0", 2)},
       "\xff\xff"},
      {"WWIV STDIO, COMDEVICE STDIO",
       Board::kWwivStdio,
       "wwiv.sh",
       {"COMDEVICE STDIO"},
       "STDIO",
       {"\r\n", std::string("\r\0", 2)}},
      // Comm type 0 with the live socket on line 2: still standard I/O; the
      // socket is the board's.
      {"WWIV STDIO, its door32.sys (0, 4)",
       Board::kWwivStdio,
       "wwiv.sh",
       {"COMDEVICE DOOR32 " + kWwivDoor32},
       "STDIO",
       {"\r\n"}},
      // Standard input /dev/null and comm type 0: no line at all.
      {"WWIV DOOR32 (Socket), its door32.sys as WWIV writes it (0, 4)",
       Board::kWwivSocket,
       "wwiv.sh",
       {"COMDEVICE DOOR32 " + kWwivDoor32},
       "DOOR32 /srv/lord/lord-door32.sys",
       {},
       "",
       {kWwivDoor32, "STDIO", "line 1"}},
      // An early refusal, on a pty that is the caller's standard input and
      // output: the error is the sysop's, never the caller's.
      {"ENiGMA, another node's door32.sys",
       Board::kEnigmaStdio,
       "enigma.sh",
       {"COMDEVICE DOOR32 /srv/enigma/drop/node2/door32.sys"},
       "STDIO",
       {},
       "",
       {"/srv/enigma/drop/node2/door32.sys"}},
      {"Synchronet Standard I/O, another node's DOOR32.SYS",
       Board::kSynchronetStdio,
       "synchronet.sh",
       {"COMDEVICE DOOR32 /sbbs/node2/DOOR32.SYS"},
       "STDIO",
       {},
       "",
       {"/sbbs/node2/DOOR32.SYS"}},
      {"WWIV DOOR32 (Socket), line 1 set to 2 by the wrapper",
       Board::kWwivSocket,
       "wwiv-socket.sh",
       {"COMDEVICE DOOR32 " + kWwivDoor32},
       "DOOR32 " + kWwivDoor32,
       {"\r\n", std::string("\r\0", 2)}},
  };
}

// The CSI sequences of `bytes` that are not colours, a screen clear or the
// cursor's home: what LORD, the page and the module never send a caller.
std::vector<std::string> ForeignSequences(const std::string& bytes) {
  std::vector<std::string> foreign;
  static const std::regex csi("\x1b\\[([0-9;?]*)([@-~])");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), csi);
       it != std::sregex_iterator(); ++it) {
    const std::string params = (*it)[1], final = (*it)[2];
    if (final == "m" || (final == "J" && params == "2") || (final == "H" && params.empty()))
      continue;
    foreign.push_back(it->str().substr(1));
  }
  return foreign;
}

class BoardsTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BoardsTest, RoadFromTheBoardThroughLordToThePageAndBack) {
  const Row row = Rows()[GetParam()];
  SCOPED_TRACE(row.what);
  TempDir dir;
  const SampleLord lord = MakeSampleLord(dir, FillerModules(), kPageTwo, "srv/");
  const std::string& at = dir.path;

  // ZORB's home as the Linux archive fills it: the batch interpreter under
  // its name and the board's wrapper.
  std::filesystem::copy_file(ToolPath("batch"), lord.zorbDir + "zorb-batch");
  const std::string script = lord.zorbDir + row.script;
  dir.Write("srv/zorb/" + row.script, PlaceBoardPaths(ReadSource("doc/boards/" + row.script), at));
  chmod(script.c_str(), 0755);
  chmod((lord.zorbDir + "zorb-batch").c_str(), 0755);

  // LORD, set up for this board's line, and its NODE1.DAT naming ZORB's.
  ListLines control = {"; LORD node 1 under " + std::string(BoardName(row.board))};
  for (const std::string& line : row.node) control.push_back(PlaceBoardPaths(line, at));
  dir.Write("srv/lord/NODE1.DAT", DosText(control));
  dir.Write("srv/lord/LORDBOOT", "#!/bin/sh\nexec '" + ToolPath("lord") + "' . \"$1\" " +
                                     PlaceBoardPaths(row.lordLine, at) + "\n");
  chmod((lord.lordDir + "LORDBOOT").c_str(), 0755);
  const bool refused = !row.refusal.empty();
  if (row.board == Board::kWwivSocket && refused) {
    // LORD reads the caller's socket from a copy that says so.
    WriteBoardDropFiles(row.board, at);
    std::string door32 = PlaceBoardPaths(ReadSource("tests/boards/wwiv/door32.sys"), at);
    dir.Write("srv/lord/lord-door32.sys", "2" + door32.substr(door32.find('\n')));
  }

  // Where each board starts the door: ENiGMA½'s cwd and Synchronet's
  // start-up directory are LORD's; WWIV launches from its own root.
  std::filesystem::create_directories(at + "srv/wwiv");
  const std::string workDir = row.board == Board::kWwivStdio || row.board == Board::kWwivSocket
                                  ? at + "srv/wwiv/"
                                  : lord.lordDir;
  BoardNode node(row.board, dir, BoardDoorCommand(row.board, script, at), workDir);

  ASSERT_TRUE(node.WaitFor(kLordPrompt)) << node.Shown() << node.BoardLog();
  const std::string infoFromLord = ReadAnyCase(lord.lordDir, "INFO.1");
  node.Type("2");
  int pages = 0;
  if (refused) {
    // The door ends at once; the loop hands back to LORD.
    ASSERT_TRUE(node.WaitFor(kLordPrompt)) << node.Shown() << node.BoardLog();
    const std::string errors = ReadAnyCase(lord.lordDir, "ERROR.LOG");
    for (const std::string& words : row.refusal) {
      EXPECT_TRUE(Contains(errors, PlaceBoardPaths(words, at))) << words << " in\n" << errors;
    }
    EXPECT_EQ(ReadAnyCase(lord.lordDir, "INFO.1"), infoFromLord);
    EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "run1.bat"));
  } else {
    ASSERT_TRUE(node.WaitFor(kPagePrompt)) << node.Shown() << node.BoardLog();
    ++pages;
    node.Type(row.beforeChoice + "1");
    ASSERT_TRUE(node.WaitFor(kModuleGreeting)) << node.Shown() << node.BoardLog();
    node.Type(" ");
    ASSERT_TRUE(node.WaitFor(kPagePrompt)) << node.Shown();
    ++pages;
    for (const std::string& enter : row.enters) {
      node.Type(enter);
      ASSERT_TRUE(node.WaitFor(kLordPrompt)) << node.Shown() << node.BoardLog();
      node.Type("2");
      ASSERT_TRUE(node.WaitFor(kPagePrompt)) << node.Shown() << node.BoardLog();
      ++pages;
    }
  }
  // The hang-up comes while the page waits: its write-back puts the minutes
  // into the INFO.1 of that moment.
  std::vector<std::string> beforeHangUp = SplitTextLines(ReadAnyCase(lord.lordDir, "INFO.1"));
  if (!refused) {
    beforeHangUp.resize(14);
    beforeHangUp[4] = "7";
    beforeHangUp[13] = "hang-up";
    dir.Write("srv/lord/INFO.1", DosText(beforeHangUp));
  }
  const std::string shown = node.Shown();
  node.HangUp();
  EXPECT_TRUE(node.WaitEnd()) << "the door outlived the hang-up";

  // Nothing but LORD, the page and the module reached the caller.
  EXPECT_EQ(Count(shown, kPagePrompt), pages) << shown;
  for (const char* sysops : {"\a", "ERROR", "Error", "Runtime error", "Carrier Dropped",
                             "ultitasker", "ZORB 2", "Maintenance", "Finished."}) {
    EXPECT_FALSE(Contains(shown, sysops)) << sysops << " reached the caller:\n" << shown;
  }
  EXPECT_EQ(ForeignSequences(shown), std::vector<std::string>{}) << shown;
  if (row.board == Board::kWwivStdio) {
    EXPECT_TRUE(node.WwivSocketsLeftAlone());
  }
  if (refused) return;

  // The choice's files, and the minutes written back at the hang-up.
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "MODULES.LOG"), "Cavern_of_Echoes ran on node 1\r\n");
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "run1.bat"),
            std::string(kSampleModuleProgram) + " 1 Cavern_of_Echoes 0\r\n");
  EXPECT_FALSE(ExistsAnyCase(lord.lordDir, "out.1"));
  EXPECT_EQ(ReadAnyCase(lord.lordDir, "ERROR.LOG"), "Error Log Generated by ZORB\r\n \r\n");
  const std::vector<std::string> info = SplitTextLines(ReadAnyCase(lord.lordDir, "INFO.1"));
  ASSERT_EQ(info.size(), 14u) << ReadAnyCase(lord.lordDir, "INFO.1");
  EXPECT_TRUE(info[4] == "60" || info[4] == "59") << info[4];
  EXPECT_EQ(info[5], "Player 1");
  EXPECT_EQ(info[13], "hang-up");
}

INSTANTIATE_TEST_SUITE_P(EachBoard, BoardsTest, ::testing::Range<size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           for (char c : std::string(Rows()[info.param].what)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

// The guide's set-up sections quote each wrapper script and each working
// NODE1.DAT of the replay as they are: what a sysop copies is what the
// replay ran.
TEST(BoardsGuideTest, QuotesEachWrapperAndControlFileTheReplayRuns) {
  const std::string guide = ReadSource("doc/LINUX.md");
  std::set<std::string> used;
  for (const Row& row : Rows()) {
    used.insert(row.script);
    if (!row.refusal.empty()) continue;  // a set-up that is wrong on purpose
    std::string block;
    for (const std::string& line : row.node) block += "    " + line + "\n";
    EXPECT_TRUE(Contains(guide, "\n" + block)) << row.what << ":\n" << block;
  }
  std::set<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "doc/boards"))
    scripts.insert(entry.path().filename().string());
  EXPECT_EQ(scripts, used) << "every wrapper in doc/boards/ is run by a row";
  for (const std::string& name : scripts) {
    std::string quoted;
    std::istringstream lines(ReadSource("doc/boards/" + name));
    for (std::string line; std::getline(lines, line);)
      quoted += line.empty() ? "\n" : "    " + line + "\n";
    EXPECT_TRUE(Contains(guide, quoted)) << name << " is not quoted whole in doc/LINUX.md";
    EXPECT_EQ(access((SourceDir() + "doc/boards/" + name).c_str(), X_OK), 0)
        << name << " is not executable";
  }
}

}  // namespace

}  // namespace zorb
