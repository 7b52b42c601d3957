// The DOS command interpreter stand-in: runs a batch file with its
// parameters, or one command line as COMMAND /C does.
//
//   batch FILE [param ...]    %0 is FILE as given, %1 to %9 the params
//   batch /C command line     the words after /C form one command line
//
// It knows @ECHO OFF and ECHO, REM, labels and GOTO (case-blind), CALL of a
// batch file (which returns) and a batch file named without CALL (which does
// not), IF [NOT] ERRORLEVEL N, CD, %0 to %9 and %%, and paths in double
// quotes (a path with blanks). Any other line runs a
// program found without regard to case; its exit code becomes the
// errorlevel, and the interpreter's own exit code is the last errorlevel.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dos/command_path.h"
#include "tools/parts/batch_lines.h"
#include "tools/parts/case_blind_path.h"
#include "tools/parts/child_program.h"
#include "tools/parts/dos_text_file.h"

using namespace zorb;

namespace {

struct BatchRun {
  int errorLevel = 0;
  bool echoOn = true;
};

enum class Step { Next, Jump, End };

void Say(const std::string& text) {
  std::string line = text + "\r\n";
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

std::string CurrentDir() {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "?";
  return buffer;
}

bool HasExtension(const std::string& name) {
  size_t slash = name.rfind('/');
  size_t dot = name.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// DOS looks in the current directory and then along the path, and tries
// .COM, .EXE and .BAT after a name given without an extension.
std::string FindProgram(const std::string& name) {
  std::vector<std::string> candidates{name};
  if (!HasExtension(name)) {
    for (const char* ext : {".COM", ".EXE", ".BAT"}) candidates.push_back(name + ext);
  }
  std::vector<std::string> dirs{""};
  if (name.find('/') == std::string::npos) {
    if (const char* path = std::getenv("PATH")) {
      std::stringstream list(path);
      std::string dir;
      while (std::getline(list, dir, ':')) {
        if (!dir.empty()) dirs.push_back(dir + "/");
      }
    }
  }
  for (const std::string& dir : dirs) {
    for (const std::string& candidate : candidates) {
      std::string found;
      if (FindFile(dir + candidate, &found)) return found;
    }
  }
  return "";
}

void SayBadCommand(const std::string&) { Say("Bad command or file name"); }

int RunProgram(const std::string& path, const std::vector<std::string>& words) {
  // A program gets its words without their quotes, as a C runtime gives
  // them to main.
  std::vector<std::string> argv{path};
  for (size_t i = 1; i < words.size(); ++i) argv.push_back(UnquotedPath(words[i]));
  int status = RunChildProgram(argv, SayBadCommand);
  if (status == -1) return 255;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return (128 + WTERMSIG(status)) & 255;
  return 255;
}

void RunBatchFile(BatchRun& run, const std::string& path, const std::vector<std::string>& params);

// Runs a command line: a batch file or a program. `viaCall` tells whether a
// batch file returns to the caller afterwards.
Step RunCommand(BatchRun& run, const std::string& command, bool viaCall) {
  std::vector<std::string> words = SplitWords(command);
  if (words.empty()) return Step::Next;
  std::string path = FindProgram(UnquotedPath(words[0]));
  if (path.empty()) {
    Say("Bad command or file name");
    return Step::Next;
  }
  if (IsBatchName(path)) {
    RunBatchFile(run, path, words);
    return viaCall ? Step::Next : Step::End;
  }
  run.errorLevel = RunProgram(path, words);
  return Step::Next;
}

Step Execute(BatchRun& run, const BatchLine& line, const std::vector<std::string>& lines,
             size_t* next) {
  switch (line.verb) {
    case BatchVerb::Nothing:
    case BatchVerb::Label:
      return Step::Next;
    case BatchVerb::EchoOn:
      run.echoOn = true;
      return Step::Next;
    case BatchVerb::EchoOff:
      run.echoOn = false;
      return Step::Next;
    case BatchVerb::EchoState:
      Say(run.echoOn ? "ECHO is on" : "ECHO is off");
      return Step::Next;
    case BatchVerb::EchoText:
      Say(line.text);
      return Step::Next;
    case BatchVerb::Goto: {
      int target = FindLabel(lines, line.text);
      if (target < 0) {
        Say("Label not found");
        return Step::End;
      }
      *next = static_cast<size_t>(target) + 1;
      return Step::Jump;
    }
    case BatchVerb::Call:
      return RunCommand(run, line.text, true);
    case BatchVerb::If: {
      bool holds = (run.errorLevel >= line.level) != line.negate;
      if (!holds) return Step::Next;
      BatchLine inner = ParseBatchLine(line.text);
      return Execute(run, inner, lines, next);
    }
    case BatchVerb::ChangeDir: {
      std::string dir;
      if (!FindDirectory(line.text, &dir) || chdir(dir.c_str()) != 0) Say("Invalid directory");
      return Step::Next;
    }
    case BatchVerb::ShowDir:
      Say(CurrentDir());
      return Step::Next;
    case BatchVerb::Run:
      return RunCommand(run, line.text, false);
    case BatchVerb::Bad:
      Say("Syntax error");
      return Step::Next;
  }
  return Step::Next;
}

// Runs the lines with the parameters until the end of the lines, a batch
// file run without CALL, or a GOTO to a missing label.
void RunLines(BatchRun& run, const std::vector<std::string>& lines,
              const std::vector<std::string>& params) {
  size_t pc = 0;
  while (pc < lines.size()) {
    std::string expanded = ExpandParameters(lines[pc], params);
    ++pc;
    BatchLine line = ParseBatchLine(expanded);
    if (run.echoOn && !line.quiet && line.verb != BatchVerb::Nothing &&
        line.verb != BatchVerb::Label) {
      Say(CurrentDir() + ">" + expanded);
    }
    size_t next = pc;
    Step step = Execute(run, line, lines, &next);
    if (step == Step::End) return;
    if (step == Step::Jump) pc = next;
  }
}

void RunBatchFile(BatchRun& run, const std::string& path, const std::vector<std::string>& params) {
  std::string bytes;
  if (!ReadFileBytes(path, &bytes)) {
    Say("Batch file missing");
    return;
  }
  RunLines(run, SplitBatchText(bytes), params);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: batch FILE [param ...] | batch /C command line\n");
    return 2;
  }
  BatchRun run;
  if (args[0] == "/C" || args[0] == "/c") {
    std::string command;
    for (size_t i = 1; i < args.size(); ++i) command += (i > 1 ? " " : "") + args[i];
    // As with COMMAND /C: the line is neither echoed nor expanded.
    std::vector<std::string> lines{command};
    size_t next = 0;
    Execute(run, ParseBatchLine(command), lines, &next);
    return run.errorLevel;
  }
  std::string path;
  if (!FindFile(args[0], &path) && (HasExtension(args[0]) || !FindFile(args[0] + ".BAT", &path))) {
    Say("Batch file missing");
    return 1;
  }
  RunBatchFile(run, path, args);
  return run.errorLevel;
}
