/*
 * Answers, by Windows rules, where a command's program is looked for and which extensions it may
 * have. PATH and PATHEXT are read afresh on each call and split by the same helper, which skips
 * empty items.
 */
#include "platform/command_search.h"

#include <sstream>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "dos/upper_case.h"
#include "platform/wide_text-win32.h"

namespace zorb {

namespace {

// The environment variable's value, "" when it is not set.
std::string Environment(const wchar_t* name) {
  // Asked without a buffer, the call returns the size including the closing null; 0 means there is
  // no such variable.
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return "";
  std::wstring value(size, L'\0');
  size = GetEnvironmentVariableW(name, value.data(), size);
  // The second call returns the length without the null, so this trims the terminator off the
  // string.
  value.resize(size);
  return Utf8FromWide(value);
}

std::vector<std::string> SemicolonList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ';')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace

std::vector<std::string> CommandSearchPath() {
  std::vector<std::string> dirs;
  for (std::string dir : SemicolonList(Environment(L"PATH"))) {
    // cmd takes a PATH entry in quotes, as the installers of some programs
    // write them.
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"')
      dir = dir.substr(1, dir.size() - 2);
    if (dir.empty()) continue;
    // A forward slash counts as an ending too; C:\\DOS gains a backslash, C:/DOS/ stays as it is.
    if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
    dirs.push_back(dir);
  }
  return dirs;
}

std::vector<std::string> ProgramExtensions() {
  std::vector<std::string> extensions = SemicolonList(Environment(L"PATHEXT"));
  if (extensions.empty()) extensions = {".COM", ".EXE", ".BAT", ".CMD"};
  return extensions;
}

bool IsBatchExtension(const std::string& extension) {
  const std::string upper = UpperCase(extension);
  return upper == ".BAT" || upper == ".CMD";
}

bool NamesPath(const std::string& word) { return word.find_first_of("\\/:") != std::string::npos; }

std::string PathFrom(const std::string& dir, const std::string& path) {
  const bool drive = path.size() >= 2 && path[1] == ':';
  const bool root = !path.empty() && (path.front() == '\\' || path.front() == '/');
  // Must come before the root case below, which would put a drive letter in front of a server
  // path.
  if (root && path.size() >= 2 && (path[1] == '\\' || path[1] == '/')) return path;  // \\server
  if (drive) return path;
  if (root) return (dir.size() >= 2 && dir[1] == ':' ? dir.substr(0, 2) : std::string()) + path;
  return dir + path;
}

bool IsRunnableProgram(const std::string&) { return true; }

}  // namespace zorb
