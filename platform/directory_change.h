#pragma once
// A batch file's line that makes a directory current, in the form the host's
// command interpreter needs.
#include <string>

namespace zorb {

// The line that makes `dir` (no trailing separator) the current directory
// when the host's command interpreter runs it: "cd " + dir, or on Windows
// "cd /d " + dir. cmd's plain cd with a path on another drive only sets that
// drive's directory and leaves the current drive as it was, so a ZORB home on
// another drive than LORD would never become current. A drive's root ("D:"
// without its separator) is written with it: "cd /d D:\". A directory that
// holds a blank or one of cmd's operators is written in double quotes
// (dos/command_path.h), and each "%" in it doubled
// (dos/batch_percent.h).
std::string DirectoryChangeLine(const std::string& dir);

// The directory a batch line makes current: the text after "cd" or
// "cd /d" (any case), its double quotes taken off, as it stands in the
// file; "" when the line is no "cd" with a directory.
std::string DirectoryChangedTo(const std::string& line);

// True when the batch line makes `dir` (given with or without its trailing
// separator) the current directory: "cd" or "cd /d", in any case, and then
// the directory, in double quotes or not, compared without regard to case
// and trailing separators. Either host's form is taken on both, and the
// directory with its "%" doubled or as it stands, so that a batch file
// installed into by an earlier build, or edited by the sysop, is still
// known.
bool ChangesToDirectory(const std::string& line, const std::string& dir);

// True when the line, as cmd reads it when it runs it (BatchExpansion),
// makes `dir` current: what ChangesToDirectory compares, taken only in the
// form that runs. A "%" that stands alone in the file is lost when it runs.
bool ChangesToDirectoryWhenRun(const std::string& line, const std::string& dir);

}  // namespace zorb
