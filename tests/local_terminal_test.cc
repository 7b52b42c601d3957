// The local console on a real pseudo-terminal (and on a pipe), driven through
// build/tools/term_probe.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <regex>

#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/screen.h"

namespace zorb {

namespace {

// Each test starts term_probe in the mode its first word names, under PtyProcess for a real
// terminal or RunCaptured for a pipe. Tests that send keys or a signal wait for "ready" first;
// earlier bytes could meet the terminal in its starting mode.
struct LocalTerminalTest : ::testing::Test {
  std::vector<std::string> Probe(std::vector<std::string> words) {
    words.insert(words.begin(), ToolPath("term_probe"));
    return words;
  }
};

// True only with all four flags set, so a terminal restored in part still fails. ICRNL is an input
// flag, hence c_iflag; it lets Enter's CR end a cooked line.
bool IsCooked(const termios& t) {
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG) && (t.c_iflag & ICRNL);
}

TEST_F(LocalTerminalTest, ReadLineEditsTheInitialTextWithBackspace) {
  // In the first case two DELs take "/" and "d" off "/srv/lord/", then X is added. "\x08" and "c"
  // stay separate literals because a hex escape would swallow the c as another digit.
  struct Case {
    std::string initial, keys, result, shown;
  } cases[] = {
      {"/srv/lord/", "\x7f\x7fX\r", "[/srv/lorX]", "/srv/lorX"},
      {"", "\x7f\r", "[]", ""},
      {"ab",
       "\x08"
       "c\r",
       "[ac]", "ac"},
      {"/x/", "y\x1b[A", "[/x/y]", "/x/y"},  // a cursor key ends the input at once
  };
  for (const Case& c : cases) {
    PtyProcess p(Probe({"readline", c.initial}));
    ASSERT_TRUE(p.WaitFor("ready"));
    p.Send(c.keys);
    ASSERT_TRUE(p.WaitFor(c.result)) << p.Output();
    EXPECT_EQ(p.WaitExit(), 0);
    ScreenModel screen;
    screen.Feed(p.Output());
    // Row 0 holds "ready". Enter moves the bracketed result to the next row, but a cursor key ends
    // the input without a line break, so the result follows the text on row 1.
    EXPECT_EQ(screen.RowText(1), c.shown + (c.keys.back() == '\r' ? "" : c.result)) << c.initial;
  }
}

TEST_F(LocalTerminalTest, ReadLineKeepsAt255CharactersButEchoesEveryKey) {
  PtyProcess p(Probe({"readline", std::string(254, 'x')}));
  ASSERT_TRUE(p.WaitFor("ready"));
  // The a is character 255 and is kept; the b is echoed but missing from the result.
  p.Send("ab\r");
  ASSERT_TRUE(p.WaitFor("[" + std::string(254, 'x') + "a]")) << p.Output();
  EXPECT_NE(p.Output().find(std::string(254, 'x') + "ab\r"), std::string::npos);
  EXPECT_EQ(p.WaitExit(), 0);
}

TEST_F(LocalTerminalTest, KeysArriveRawWithoutEcho) {
  // Nine reads are needed: the keys below give eight, as the cursor key and F12 each take two (0,
  // then a code) and the UTF-8 pair becomes the single byte 132. The lone ESC is the ninth.
  PtyProcess p(Probe({"keys", "9"}));
  ASSERT_TRUE(p.WaitFor("ready"));
  termios running = p.Settings();
  EXPECT_FALSE(running.c_lflag & ECHO);
  EXPECT_FALSE(running.c_lflag & ICANON);
  p.Send("a\r\x7f\x1b[A\x1b[24~\xc3\xa4");
  for (const char* key :
       {"key=97", "key=13", "key=8", "key=0", "key=72", "key=0", "key=134", "key=132"})
    ASSERT_TRUE(p.WaitFor(key)) << key << p.Output();
  p.Send("\x1b");  // a lone ESC: key 27 once nothing follows
  ASSERT_TRUE(p.WaitFor("key=27")) << p.Output();
  EXPECT_EQ(p.WaitExit(), 0);
  EXPECT_EQ(p.Output().find("ready\r\r\na"), std::string::npos);  // nothing echoed
  EXPECT_TRUE(IsCooked(p.Settings()));
}

TEST_F(LocalTerminalTest, BreakKeyEndsWith255AndRestoresTheTerminal) {
  struct Case {
    const char* mode;
    std::string keys;
  } cases[] = {{"keys", "\x03"}, {"readline", "ab\x03"}, {"cooked", "ab\x03"}};
  for (const Case& c : cases) {
    // Keys mode wants five keys here, so an end after one byte comes from the break key and not
    // from the count.
    PtyProcess p(Probe({c.mode, "5"}));
    ASSERT_TRUE(p.WaitFor("ready"));
    p.Send(c.keys);
    EXPECT_EQ(p.WaitExit(), 255) << c.mode;
    EXPECT_TRUE(IsCooked(p.Settings())) << c.mode;
  }
}

TEST_F(LocalTerminalTest, SignalsEndAWaitWith255AndRestoreTheTerminal) {
  for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
    PtyProcess p(Probe({"keys", "1"}));
    ASSERT_TRUE(p.WaitFor("ready"));
    // Shows that the terminal had really left cooked mode, without which the check after the
    // signal would prove nothing.
    EXPECT_FALSE(p.Settings().c_lflag & ECHO);
    p.Signal(signo);
    EXPECT_EQ(p.WaitExit(), 255) << signo;
    EXPECT_TRUE(IsCooked(p.Settings())) << signo;
  }
}

TEST_F(LocalTerminalTest, KeyWaitingTestSeesAKeyWithoutTakingIt) {
  PtyProcess p(Probe({"pressed"}));
  ASSERT_TRUE(p.WaitFor("pressed=0"));
  p.Send("\x1b[B");
  ASSERT_TRUE(p.WaitFor("pressed=1"));
  // The first half of the cursor key is still there to read after the test reported it.
  ASSERT_TRUE(p.WaitFor("key=0"));
  EXPECT_EQ(p.WaitExit(), 0);
  CapturedRun piped = RunCaptured(Probe({"pressed"}), "", "q");
  // Whether the byte is there at the first test depends on when the pipe
  // gets it; the wait sees it and leaves it for the read.
  EXPECT_TRUE(std::regex_match(piped.output,
                               std::regex("ready\r\npressed=[01]\r\npressed=1\r\nkey=113\r\n")))
      << piped.output;
}

TEST_F(LocalTerminalTest, ACrashStillRestoresTheTerminal) {
  PtyProcess p(Probe({"crash"}));
  EXPECT_NE(p.WaitExit(), 0);
  EXPECT_TRUE(IsCooked(p.Settings())) << p.Output();
}

TEST_F(LocalTerminalTest, CookedLineInputEchoesAndGivesCp437) {
  PtyProcess p(Probe({"cooked"}));
  ASSERT_TRUE(p.WaitFor("ready"));
  // DEL rubs out the c before the probe gets the line, so only "ab" and the umlaut arrive.
  p.Send("abc\x7f\xc3\xa4\r");
  ASSERT_TRUE(p.WaitFor("]"));
  EXPECT_EQ(p.WaitExit(), 0);
  ScreenModel screen;
  screen.Feed(p.Output());
  EXPECT_EQ(screen.RowText(1), "ab\xc3\xa4");    // the echo
  EXPECT_EQ(screen.RowText(2), "[ab\xc3\xa4]");  // the byte 132, shown as a-umlaut
}

TEST_F(LocalTerminalTest, HighBytesShowAsUtf8OnATerminalAndUnchangedInAPipe) {
  // The words are hexadecimal CP437 bytes: 84 is a-umlaut, and C9, CD and BB are double-line box
  // characters.
  PtyProcess p(Probe({"write", "41", "84", "c9", "cd", "bb"}));
  ASSERT_TRUE(p.WaitFor("A\xc3\xa4\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\r")) << p.Output();
  EXPECT_EQ(p.WaitExit(), 0);
  CapturedRun piped = RunCaptured(Probe({"write", "41", "84", "c9"}));
  EXPECT_EQ(piped.output, "ready\r\nA\x84\xc9\r\n");
}

TEST_F(LocalTerminalTest, ColourChangesAreSgrAndRepeatsSendNothing) {
  // Colour 7 sends nothing, being the starting colour, and neither does the second 2. 14 is
  // bright, so it adds bold; 4 must then reset with 0 first, as bold would otherwise stay on. DOS
  // and SGR number colours differently: DOS 4 is red, SGR 31.
  CapturedRun run = RunCaptured(Probe({"color", "7", "2", "2", "14", "4"}));
  EXPECT_EQ(run.output, "ready\r\n\x1b[32m\x1b[1;33m\x1b[0;31mx\r\n");
}

// Each text continues where the one before stopped, with one line end after the last. A doubled
// backtick counts as an unknown pair and prints nothing.
TEST_F(LocalTerminalTest, LocalSinkRendersColourTextAndKeepsTheColour) {
  struct Case {
    std::vector<std::string> texts;
    std::string output;
  } cases[] = {
      {{"`2Checking `%3RDPARTY.DAT`2..."},
       "\x1b[32mChecking \x1b[1;37m3RDPARTY.DAT\x1b[0;32m...\r\n"},
      {{"`%", "`%again"}, "\x1b[1;37magain\r\n"},  // the colour stays: sent once
      {{"a`rb``c`"}, "abc\r\n"},                   // unknown pairs and a trailing backtick dropped
      {{"`1`4red"}, "\x1b[34m\x1b[31mred\r\n"},
      {{"", ""}, "\r\n"},
      {{"\x84"}, "\x84\r\n"},  // a CP437 byte into a pipe stays as it is
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"colortext"};
    words.insert(words.end(), c.texts.begin(), c.texts.end());
    EXPECT_EQ(RunCaptured(Probe(words)).output, "ready\r\n" + c.output) << c.texts[0];
  }
  // On a terminal the same text shows in its colours.
  PtyProcess p(Probe({"colortext", "`2Checking `%X`2..."}));
  ASSERT_TRUE(p.WaitFor("..."));
  EXPECT_EQ(p.WaitExit(), 0);
  ScreenModel screen;
  screen.Feed(p.Output());
  EXPECT_EQ(screen.RowText(1), "Checking X...");
  EXPECT_EQ(screen.ForegroundAt(1, 0), 2);
  // Columns count from 0: "Checking " fills 0 to 8, so X is at 9 and the first dot, green again,
  // at 10.
  EXPECT_EQ(screen.ForegroundAt(1, 9), 15);
  EXPECT_EQ(screen.ForegroundAt(1, 10), 2);
}

TEST_F(LocalTerminalTest, PipedKeyboardGivesBytesAndEndsAsTheBreakKey) {
  // In a pipe the escape sequence is not decoded: its three bytes are three keys. The fifth read
  // finds the end of input, which gives 255.
  CapturedRun run = RunCaptured(Probe({"keys", "5"}), "", "a\x1b[A");
  EXPECT_EQ(run.output, "ready\r\nkey=97\r\nkey=27\r\nkey=91\r\nkey=65\r\n");
  EXPECT_EQ(run.exitCode, 255);
  CapturedRun line = RunCaptured(Probe({"cooked"}), "", "a line\r\nrest");
  // Only the first line is taken; "rest" does not show up in the output.
  EXPECT_EQ(line.output, "ready\r\n[a line]\r\n");
  EXPECT_EQ(line.exitCode, 0);
  EXPECT_EQ(RunCaptured(Probe({"cooked"})).exitCode, 255);
}

}  // namespace

}  // namespace zorb
