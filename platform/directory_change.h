#pragma once
// A batch file's line that makes a directory current, in the form the host's
// command interpreter needs.
#include <string>

// The line that makes `dir` (no trailing separator) the current directory
// when the host's command interpreter runs it: "cd " + dir, or on Windows
// "cd /d " + dir. cmd's plain cd with a path on another drive only sets that
// drive's directory and leaves the current drive as it was, so a ZORB home on
// another drive than LORD would never become current. A drive's root ("D:"
// without its separator) is written with it: "cd /d D:\".
std::string DirectoryChangeLine(const std::string& dir);
