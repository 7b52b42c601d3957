#include "check/batch_module.h"

#include "dos/upper_case.h"

namespace zorb {

namespace {

// The line's command in capitals, blanks and the echo mark "@" taken off
// its front and blanks off its end, each run of blanks as one.
std::string CommandOf(const std::string& line) {
  std::string command;
  bool blank = false;
  for (char c : UpperCase(line)) {
    const bool isBlank = c == ' ' || c == '\t';
    if (command.empty() && (isBlank || c == '@')) continue;
    if (isBlank) {
      blank = true;
      continue;
    }
    if (blank) command += ' ';
    blank = false;
    command += c;
  }
  return command;
}

// The first word: up to a blank, a redirection or one of cmd's separators
// right after a command word ("ECHO.", "CLS>NUL").
std::string FirstWord(const std::string& command) {
  return command.substr(0, command.find_first_of(" .>|<&(:/"));
}

bool LeavesErrorlevel(const std::string& command) {
  if (command.empty() || command[0] == ':') return true;  // a label, a "::" comment
  const std::string word = FirstWord(command);
  for (const char* same : {"REM", "ECHO", "CLS", "PAUSE", "SETLOCAL", "ENDLOCAL"}) {
    if (word == same) return true;
  }
  return command == "GOTO :EOF" || command == "GOTO:EOF" || command == "EXIT /B";
}

}  // namespace

bool EndsWithErrorlevelZero(const std::vector<std::string>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::string command = CommandOf(*line);
    if (LeavesErrorlevel(command)) continue;
    return command == "EXIT /B 0";
  }
  return false;
}

}  // namespace zorb
