/*
 * Puts double quotes round a path that the command interpreter would split, and strips all quotes
 * from a word.
 */
#include "dos/command_path.h"

namespace zorb {

bool NeedsQuotes(std::string_view path) {
  return path.find_first_of(" \t&^(),;=") != std::string_view::npos;
}

std::string CommandLinePath(const std::string& path) {
  return NeedsQuotes(path) ? "\"" + path + "\"" : path;
}

std::string UnquotedPath(std::string_view word) {
  std::string path;
  for (char c : word) {
    if (c != '"') path += c;
  }
  return path;
}

}  // namespace zorb
