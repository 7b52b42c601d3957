#include "check/module_program.h"

#include <vector>

#include "dos/command_path.h"
#include "dos/upper_case.h"
#include "platform/command_search.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next word of `line` from `at` on, as the interpreter reads a command
// word: up to a blank outside double quotes, the quotes taken off (a path
// with blanks in quotes is one word); `at` moves past it.
std::string NextWord(const std::string& line, std::size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  const std::size_t start = at;
  bool quoted = false;
  for (; at < line.size() && (quoted || !IsBlank(line[at])); ++at) {
    if (line[at] == '"') quoted = !quoted;
  }
  return UnquotedPath(std::string_view(line).substr(start, at - start));
}

// The interpreter's own commands: they start no program.
bool IsInternalCommand(const std::string& word) {
  static const std::vector<std::string> kInternal = {
      "BREAK", "CD",     "CHDIR", "CLS",    "COLOR",    "COPY",     "CTTY",  "DATE",  "DEL",
      "DIR",   "ECHO",   "ERASE", "EXIT",   "FOR",      "GOTO",     "IF",    "LH",    "LOADHIGH",
      "MD",    "MKDIR",  "PATH",  "PAUSE",  "POPD",     "PROMPT",   "PUSHD", "RD",    "REM",
      "REN",   "RENAME", "RMDIR", "SET",    "SETLOCAL", "ENDLOCAL", "SHIFT", "START", "TIME",
      "TITLE", "TYPE",   "VER",   "VERIFY", "VOL"};
  const std::string upper = UpperCase(word);
  for (const std::string& name : kInternal) {
    if (upper == name) return true;
  }
  // A drive change such as "D:".
  return upper.size() == 2 && upper[1] == ':';
}

bool HasExtension(const std::string& word) {
  const std::size_t dot = word.rfind('.');
  return dot != std::string::npos && word.find_first_of("\\/", dot) == std::string::npos;
}

}  // namespace

ModuleProgram FindModuleProgram(const std::string& command, const std::string& lordDir) {
  ModuleProgram program;
  std::size_t at = 0;
  while (at < command.size() && (IsBlank(command[at]) || command[at] == '@')) ++at;
  std::string word = NextWord(command, at);
  if (UpperCase(word) == "CALL") word = NextWord(command, at);
  if (word.empty() || IsInternalCommand(word)) return program;
  program.word = word;

  std::vector<std::string> names{word};
  if (!HasExtension(word)) {
    names.clear();
    for (const std::string& extension : ProgramExtensions()) names.push_back(word + extension);
  }
  std::vector<std::string> dirs{lordDir};
  if (!NamesPath(word)) {
    for (const std::string& dir : CommandSearchPath()) dirs.push_back(dir);
  }
  for (const std::string& dir : dirs) {
    for (const std::string& name : names) {
      const std::string candidate = PathFrom(dir, name);
      if (!FileExists(candidate)) continue;
      program.path = ResolvePath(candidate);
      const std::size_t dot = program.path.rfind('.');
      program.isBatch = dot != std::string::npos && IsBatchExtension(program.path.substr(dot));
      return program;
    }
  }
  return program;
}

}  // namespace zorb
