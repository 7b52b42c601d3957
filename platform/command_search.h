#pragma once
// Where the host's command interpreter looks for a program named by a
// command's first word: the current directory, then each directory of the
// PATH; a name given without an extension is tried with each program
// extension in turn. The names are matched without regard to case.
#include <string>
#include <vector>

namespace zorb {

// The PATH's directories in order, each ending in the host's separator;
// empty entries are left out. Empty when there is no PATH.
std::vector<std::string> CommandSearchPath();

// The extensions tried after a name given without one, in order (POSIX:
// "", the name as written, then ".COM", ".EXE", ".BAT"; on Windows those of
// PATHEXT, by default also ".CMD").
std::vector<std::string> ProgramExtensions();

// True when the extension (".BAT", any case) names a batch file, which the
// interpreter runs itself rather than as a program.
bool IsBatchExtension(const std::string& extension);

// True when the program at `path` (a plain file found by the search) may
// be started by this user: on POSIX its execute permission; on Windows a
// found program always may.
bool IsRunnableProgram(const std::string& path);

// True when the word names a path (holds a directory separator, or on
// Windows a drive), so that the PATH is not searched for it.
bool NamesPath(const std::string& word);

// `path` as seen from the directory `dir` (ending in a separator): an
// absolute path as it is, a relative one after `dir` (on Windows a path from
// a drive's root takes `dir`'s drive).
std::string PathFrom(const std::string& dir, const std::string& path);

}  // namespace zorb
