/*
 * Checks the batch text functions with tables of lines and expected results, without touching a
 * file or running a program. Expansion, parsing, label search and word splitting are tested apart,
 * so a failure points at one step. In the loops the input line is printed with a failed check,
 * since the rows have no names of their own.
 */
#include "tools/parts/batch_lines.h"

#include <gtest/gtest.h>

#include "tests/support/text_line_cases.h"

namespace zorb {

namespace {

// The cases come from a shared table, so batch files are held to the same line rules as whatever
// else uses it.
TEST(BatchLinesTest, SplitBatchTextAcceptsCrLfLfAndAnOpenLastLine) {
  for (const TextLineCase& c : TextLineCases())
    EXPECT_EQ(SplitBatchText(c.bytes), c.lines) << c.bytes;
}

TEST(BatchLinesTest, ExpandParametersReplacesDigitsAndDoublePercent) {
  // Three parameters fill %0 to %2, so %3 and %9 are the absent ones and "[%3%9]" shrinks to "[]".
  std::vector<std::string> params{"ZORB2.BAT", "3", "2"};
  struct Case {
    std::string line, expanded;
  } cases[] = {
      {"/srv/lord/zorb.exe DOOR %1 %2", "/srv/lord/zorb.exe DOOR 3 2"},
      {"CALL RUN%1.BAT", "CALL RUN3.BAT"},
      {"echo %0", "echo ZORB2.BAT"},
      {"echo [%3%9]", "echo []"},
      {"echo 100%% sure", "echo 100% sure"},
      {"echo %%1", "echo %1"},
      {"echo %x and 5%", "echo %x and 5%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandParameters(c.line, params), c.expanded) << c.line;
}

// Rows such as REMOVE.EXE and CDROM.EXE begin with the letters of a keyword but must stay
// commands, because the keyword does not end there. The label rows expect upper case, while the
// GOTO rows keep the case as typed; FindLabel evens that out later.
TEST(BatchLinesTest, ParseBatchLineTellsEachVerb) {
  struct Case {
    std::string line;
    BatchVerb verb;
    std::string text;
    bool quiet;
  } cases[] = {
      {"", BatchVerb::Nothing, "", false},
      {"   \t", BatchVerb::Nothing, "", false},
      {"REM a remark", BatchVerb::Nothing, "", false},
      {"rem", BatchVerb::Nothing, "", false},
      {"REMOVE.EXE", BatchVerb::Run, "REMOVE.EXE", false},
      {":START", BatchVerb::Label, "START", false},
      {"  :proc1 trailing words", BatchVerb::Label, "PROC1", false},
      {"@ECHO OFF", BatchVerb::EchoOff, "", true},
      {"echo on", BatchVerb::EchoOn, "", false},
      {"ECHO", BatchVerb::EchoState, "", false},
      {"ECHO Hello  there", BatchVerb::EchoText, "Hello  there", false},
      {"ECHO.", BatchVerb::EchoText, "", false},
      {"@echo.dotted", BatchVerb::EchoText, "dotted", true},
      {"goto START", BatchVerb::Goto, "START", false},
      {"GOTO :done  ", BatchVerb::Goto, "done", false},
      {"CALL RUN3.BAT", BatchVerb::Call, "RUN3.BAT", false},
      {"cd /srv/lord", BatchVerb::ChangeDir, "/srv/lord", false},
      {"CD..", BatchVerb::ChangeDir, "..", false},
      {"chdir igm", BatchVerb::ChangeDir, "igm", false},
      {"cd \"/srv/bbs doors/lord\"", BatchVerb::ChangeDir, "/srv/bbs doors/lord", false},
      {"CD", BatchVerb::ShowDir, "", false},
      {"CDROM.EXE", BatchVerb::Run, "CDROM.EXE", false},
      {"/srv/lord/zorb.exe DOOR 3 2  ", BatchVerb::Run, "/srv/lord/zorb.exe DOOR 3 2", false},
      {"@igm/GAME.EXE 3 /N3", BatchVerb::Run, "igm/GAME.EXE 3 /N3", true},
      {"GOTO", BatchVerb::Bad, "", false},
  };
  // `level` and `negate` are left to the IF test below.
  for (const Case& c : cases) {
    BatchLine line = ParseBatchLine(c.line);
    EXPECT_EQ(line.verb, c.verb) << c.line;
    EXPECT_EQ(line.text, c.text) << c.line;
    EXPECT_EQ(line.quiet, c.quiet) << c.line;
  }
}

// The Bad rows cover a level that is no number, a missing command and a condition other than
// ERRORLEVEL.
TEST(BatchLinesTest, ParseBatchLineReadsIfErrorlevel) {
  struct Case {
    std::string line;
    BatchVerb verb;
    int level;
    bool negate;
    std::string command;
  } cases[] = {
      {"if errorlevel 1 goto proc1", BatchVerb::If, 1, false, "goto proc1"},
      {"IF ERRORLEVEL 0 GOTO DONE", BatchVerb::If, 0, false, "GOTO DONE"},
      {"if not errorlevel 255 echo low", BatchVerb::If, 255, true, "echo low"},
      {"if errorlevel x goto a", BatchVerb::Bad, 0, false, ""},
      {"if errorlevel 1", BatchVerb::Bad, 0, false, ""},
      {"if exist a.txt goto a", BatchVerb::Bad, 0, false, ""},
  };
  for (const Case& c : cases) {
    BatchLine line = ParseBatchLine(c.line);
    EXPECT_EQ(line.verb, c.verb) << c.line;
    // Level, negate and command mean something only for an If, so a Bad row is judged by its verb
    // alone.
    if (c.verb != BatchVerb::If) continue;
    EXPECT_EQ(line.level, c.level) << c.line;
    EXPECT_EQ(line.negate, c.negate) << c.line;
    EXPECT_EQ(line.text, c.command) << c.line;
  }
}

// The line at index 2 mentions proc1 inside a command and must not count, so the answer is 3. The
// empty name must give -1 although several lines here have no label, for which LabelOf returns ""
// as well.
TEST(BatchLinesTest, FindLabelIgnoresCaseAndALeadingColon) {
  std::vector<std::string> lines{":START", "@ECHO OFF",  "if errorlevel 1 goto proc1",
                                 ":PROC1", "goto START", ":DONE"};
  EXPECT_EQ(FindLabel(lines, "START"), 0);
  EXPECT_EQ(FindLabel(lines, "start"), 0);
  EXPECT_EQ(FindLabel(lines, "proc1"), 3);
  EXPECT_EQ(FindLabel(lines, ":Done"), 5);
  EXPECT_EQ(FindLabel(lines, "LATER"), -1);
  EXPECT_EQ(FindLabel(lines, ""), -1);
}

TEST(BatchLinesTest, SplitWordsAndBatchNames) {
  // Leading, trailing and mixed blanks and tabs must not produce empty words.
  EXPECT_EQ(SplitWords("  call\tRUN3.BAT  x "),
            (std::vector<std::string>{"call", "RUN3.BAT", "x"}));
  EXPECT_TRUE(SplitWords(" \t ").empty());
  // A quoted path is one word, its quotes kept as %0 to %9 keep them.
  EXPECT_EQ(SplitWords("call \"/srv/bbs doors/zorb1.bat\" 3 1"),
            (std::vector<std::string>{"call", "\"/srv/bbs doors/zorb1.bat\"", "3", "1"}));
  // Quotes may open and close inside one word: the blank in "/a b" and the one before d are both
  // quoted, so the first split comes before e.
  EXPECT_EQ(SplitWords("\"/a b\"/c\" d\" e"), (std::vector<std::string>{"\"/a b\"/c\" d\"", "e"}));
  EXPECT_TRUE(IsBatchName("/srv/lord/zorb2.bat"));
  EXPECT_TRUE(IsBatchName("RUN3.BAT"));
  EXPECT_FALSE(IsBatchName("ZORB.EXE"));
  // Three characters are too short for the ending, which exercises the length test in IsBatchName.
  EXPECT_FALSE(IsBatchName("BAT"));
}

}  // namespace

}  // namespace zorb
