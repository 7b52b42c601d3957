#pragma once
// Paths in the command lines ZORB writes (a page entry, a loop batch file's
// program line, install's directory changes), as the command interpreter
// reads them: a blank splits a command into words, and cmd takes & ^ ( ) , ;
// and = as operators or separators wherever they stand unquoted.
#include <string>
#include <string_view>

namespace zorb {

// True when `path` holds a blank, a tab or one of & ^ ( ) , ; = : a character
// that splits or cuts a command line where it stands unquoted.
bool NeedsQuotes(std::string_view path);

// `path` as a command line holds it: in double quotes when NeedsQuotes,
// otherwise as it stands, so that the lines of a path without such
// characters read byte for byte as they always did.
std::string CommandLinePath(const std::string& path);

// The path a command line's word stands for: the word without its double
// quotes (the interpreter takes a quote anywhere as the start or end of a
// quoted part).
std::string UnquotedPath(std::string_view word);

}  // namespace zorb
