#pragma once
// A batch file's line that makes a directory current, in the form the host's
// command interpreter needs.
#include <string>

// The line that makes `dir` (no trailing separator) the current directory
// when the host's command interpreter runs it: "cd " + dir, or on Windows
// "cd /d " + dir. cmd's plain cd with a path on another drive only sets that
// drive's directory and leaves the current drive as it was, so a ZORB home on
// another drive than LORD would never become current. A drive's root ("D:"
// without its separator) is written with it: "cd /d D:\". A directory that
// holds a blank or one of cmd's operators is written in double quotes
// (dos/command_path.h).
std::string DirectoryChangeLine(const std::string& dir);

// True when the batch line makes `dir` (given with or without its trailing
// separator) the current directory: "cd" or "cd /d", in any case, and then
// the directory, in double quotes or not, compared without regard to case
// and trailing separators. Either host's form is taken on both, so that a
// batch file installed into by an earlier build, or edited by the sysop,
// is still known.
bool ChangesToDirectory(const std::string& line, const std::string& dir);
