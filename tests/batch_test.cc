// The batch interpreter stand-in on real batch files: the DOS behaviour the
// door loop and the run batch rely on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A program that records its arguments in runs.log and ends with the exit
// code of its first argument.
const char kCodeProgram[] = "#!/bin/sh\necho \"code $*\" >> runs.log\nexit $1\n";

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

void WriteProgram(TempDir& dir, const std::string& name, const std::string& script) {
  chmod(dir.Write(name, script).c_str(), 0755);
}

// Runs the interpreter in the directory; returns its exit code and its
// output (CRs dropped).
int RunBatch(const TempDir& dir, const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv{ToolPath("batch")};
  argv.insert(argv.end(), args.begin(), args.end());
  PtyProcess batch(argv, dir.path);
  int code = batch.WaitExit(10000);
  *output = WithoutCr(batch.Output());
  return code;
}

class BatchTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string output_;
};

TEST_F(BatchTest, RunFollowsTheDosRules) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> args;
    std::string output;
    int exitCode;
  } cases[] = {
      {"parameters and %%",
       {{"T.BAT", "@ECHO OFF\r\necho %0 [%1] [%2] [%3] 100%%\r\n"}},
       {"T.BAT", "a", "b"},
       "T.BAT [a] [b] [] 100%\n",
       0},
      {"REM, blank lines and ECHO.",
       {{"T.BAT", "@echo off\r\nREM nothing to see\r\n\r\n   \r\necho.\r\necho x\r\n"}},
       {"t.bat"},
       "\nx\n",
       0},
      {"goto finds labels whatever their case",
       {{"T.BAT",
         "@ECHO OFF\r\ngoto Later\r\necho skipped\r\n:START\r\necho at start\r\n"
         "goto DONE\r\n:later\r\necho at later\r\ngoto start\r\n:Done\r\necho done\r\n"}},
       {"T.BAT"},
       "at later\nat start\ndone\n",
       0},
      {"goto a missing label ends the batch file",
       {{"T.BAT", "@ECHO OFF\r\ngoto nowhere\r\necho after\r\n"}},
       {"T.BAT"},
       "Label not found\n",
       0},
      {"if errorlevel holds at the code and above",
       {{"T.BAT",
         "@ECHO OFF\r\ncode.exe 2\r\nif errorlevel 3 echo three\r\n"
         "if errorlevel 2 echo two\r\nif errorlevel 0 echo zero\r\n"
         "if not errorlevel 3 echo below three\r\nif not errorlevel 2 echo below two\r\n"}},
       {"T.BAT"},
       "two\nzero\nbelow three\n",
       2},
      {"call returns, a batch file named without call does not",
       {{"T.BAT", "@echo off\r\ncall sub.bat x\r\necho back\r\nSUB y\r\necho never\r\n"},
        {"Sub.Bat", "echo in %0 %1\n"}},
       {"T.BAT"},
       "in sub.bat x\nback\nin SUB y\n",
       0},
      {"the last exit code is the interpreter's",
       {{"T.BAT", "@echo off\r\ncall sub.bat\r\n"}, {"SUB.BAT", "@CODE 7\r\n"}},
       {"T.BAT"},
       "",
       7},
      {"cd goes down and up, case-blind",
       {{"T.BAT", "@echo off\r\ncd igm\r\ncd\r\ncode.exe 0\r\ncd ..\r\ncd\r\ncd nowhere\r\n"},
        {"IGM/README", ""}},
       {"T.BAT"},
       "@DIR@/IGM\n@DIR@\nInvalid directory\n",
       0},
      {"a missing program keeps the errorlevel",
       {{"T.BAT", "@echo off\r\ncode.exe 4\r\nnosuch.exe 1\r\nif errorlevel 4 echo kept\r\n"}},
       {"T.BAT"},
       "Bad command or file name\nkept\n",
       4},
      {"echo on shows each command after the prompt",
       {{"T.BAT", "echo hi\r\n@echo quiet\r\nECHO\r\n@ECHO OFF\r\nECHO\r\n"}},
       {"T.BAT"},
       "@DIR@>echo hi\nhi\nquiet\n@DIR@>ECHO\nECHO is on\nECHO is off\n",
       0},
      {"/C runs one line unexpanded",
       {{"LOOP.BAT", "@echo off\r\necho %1 %2\r\n"}},
       {"/C", "call", "loop.bat", "3", "2"},
       "3 2\n",
       0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteProgram(dir, "CODE.EXE", kCodeProgram);
    WriteProgram(dir, "IGM/CODE.EXE", kCodeProgram);
    for (const auto& [name, content] : c.files) dir.Write(name, content);
    int code = RunBatch(dir, c.args, &output_);
    // CD shows the directory without its trailing "/".
    std::string expected = c.output;
    std::string shown = dir.path.substr(0, dir.path.size() - 1);
    for (size_t at; (at = expected.find("@DIR@")) != std::string::npos;)
      expected.replace(at, 5, shown);
    EXPECT_EQ(output_, expected) << c.what;
    EXPECT_EQ(code, c.exitCode) << c.what;
  }
}

TEST_F(BatchTest, RunFindsProgramsByPathWithoutRegardToCase) {
  WriteProgram(dir_, "Igm/Code.Exe", kCodeProgram);
  dir_.Write("T.BAT", "@echo off\r\n" + dir_.path + "IGM/CODE.EXE 5 " + "a\r\nigm/code 6\r\n");
  EXPECT_EQ(RunBatch(dir_, {"t.bat"}, &output_), 6);
  EXPECT_EQ(dir_.Read("runs.log"), "code 5 a\ncode 6\n");
}

// Paths in double quotes, as ZORB writes those with blanks: a directory to
// change to, a batch file to call (%0 keeps the quotes, as DOS keeps them), a
// program and its words (which it gets without them).
TEST_F(BatchTest, RunTakesQuotedPaths) {
  WriteProgram(dir_, "BBS Doors/CODE.EXE", kCodeProgram);
  dir_.Write("BBS Doors/LORD/Z1.BAT", "echo in %0 [%1] [%2]\r\n");
  dir_.Write("T.BAT",
             "@echo off\r\ncd \"bbs doors\"\r\ncd\r\n\"CODE.EXE\" 3 \"a b\"\r\ncd ..\r\n"
             "call \"BBS Doors/LORD/z1.bat\" 4 1\r\n\"BBS Doors/CODE.EXE\" 5\r\n");
  EXPECT_EQ(RunBatch(dir_, {"T.BAT"}, &output_), 5);
  EXPECT_EQ(output_, dir_.path + "BBS Doors\nin \"BBS Doors/LORD/z1.bat\" [4] [1]\n");
  EXPECT_EQ(dir_.Read("BBS Doors/runs.log"), "code 3 a b\n");
  EXPECT_EQ(dir_.Read("runs.log"), "code 5\n");
}

// The loop of a page as the maintenance pass writes it: the door run, on a
// choice (exit code 1) the run batch, and the door again while modules end
// with 0.
TEST_F(BatchTest, RunDrivesTheDoorLoop) {
  const std::string loop =
      ":START\r\n@ECHO OFF\r\n" + dir_.path +
      "zorb.exe DOOR %1 %2\r\nif errorlevel 1 goto proc1\r\nif errorlevel 0 goto DONE\r\n"
      ":PROC1\r\nCALL RUN%1.BAT\r\nif errorlevel 1 goto DONE\r\nif errorlevel 0 goto START\r\n"
      "goto START\r\n:DONE\r\n";
  // The door stand-in picks a module twice, then leaves the page.
  WriteProgram(dir_, "ZORB.EXE",
               "#!/bin/sh\necho \"door $*\" >> runs.log\nn=$(cat count 2>/dev/null || echo 0)\n"
               "n=$((n+1)); echo $n > count\n[ $n -lt 3 ] && exit 1\nexit 0\n");
  struct Case {
    const char* what;
    int moduleExit;
    std::string runs;
  } cases[] = {
      {"modules ending with 0 bring the page back", 0,
       "door DOOR 3 2\ncode 0 3\ndoor DOOR 3 2\ncode 0 3\ndoor DOOR 3 2\n"},
      {"a module ending with 1 returns to LORD", 1, "door DOOR 3 2\ncode 1 3\n"},
      {"a module ending with 5 returns to LORD", 5, "door DOOR 3 2\ncode 5 3\n"},
  };
  for (const Case& c : cases) {
    dir_.Write("zorb2.bat", loop);
    dir_.Write("RUN3.BAT", "CODE.EXE " + std::to_string(c.moduleExit) + " 3\r\n");
    WriteProgram(dir_, "CODE.EXE", kCodeProgram);
    dir_.Write("runs.log", "");
    dir_.Write("count", "0\n");
    RunBatch(dir_, {"/C", "call", dir_.path + "zorb2.bat", "3", "2"}, &output_);
    EXPECT_EQ(dir_.Read("runs.log"), c.runs) << c.what;
    EXPECT_EQ(output_, "") << c.what;
  }
}

}  // namespace

}  // namespace zorb
