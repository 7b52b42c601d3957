#include "platform/directory_change.h"

#include <string_view>

#include "dos/batch_percent.h"
#include "dos/command_path.h"
#include "dos/upper_case.h"

namespace zorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// True when `text` starts with the word `word` (any case), followed by a
// blank or nothing.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && UpperCase(text.substr(0, word.size())) == word &&
         (text.size() == word.size() || IsBlank(text[word.size()]));
}

// The directory without its trailing separators, upper-cased: "C:\LORD\",
// "c:\lord" and "C:\LORD" are one directory to compare.
std::string Comparable(std::string_view dir) {
  while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.remove_suffix(1);
  return UpperCase(dir);
}

}  // namespace

std::string DirectoryChangedTo(const std::string& line) {
  std::string_view rest = Trim(line);
  if (!StartsWithWord(rest, "CD")) return "";
  rest = Trim(rest.substr(2));
  if (StartsWithWord(rest, "/D") && rest.size() > 2) rest = Trim(rest.substr(2));
  return UnquotedPath(rest);
}

bool ChangesToDirectory(const std::string& line, const std::string& dir) {
  const std::string named = DirectoryChangedTo(line);
  if (named.empty()) return false;
  return Comparable(named) == Comparable(dir) ||
         Comparable(BatchExpansion(named)) == Comparable(dir);
}

bool ChangesToDirectoryWhenRun(const std::string& line, const std::string& dir) {
  const std::string named = DirectoryChangedTo(BatchExpansion(line));
  return !named.empty() && Comparable(named) == Comparable(dir);
}

}  // namespace zorb
