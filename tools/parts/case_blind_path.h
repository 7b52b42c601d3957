#pragma once
// Case-blind lookup of host paths for the DOS and LORD stand-ins: a DOS name
// finds the file whatever the case it is stored in, component by component.
// Windows matches names that way itself, so there a path is found as given.
#include <string>

namespace zorb {

// The path as stored on disk, resolved as ZORB resolves names (ResolvePath
// of platform/dos_files.h: each component as given when it exists so, else
// the first entry of its directory that equals it without regard to case).
// "" when some component is missing.
// A relative path is looked up from the current directory and stays relative.
std::string FindCaseBlind(const std::string& path);

// True when `path` (found case-blind) is a regular file; `found` gets its
// stored path.
bool FindFile(const std::string& path, std::string* found);

// True when `path` (found case-blind) is a directory; `found` gets its path.
bool FindDirectory(const std::string& path, std::string* found);

// The directory part of `path` with its trailing separator ("" when none);
// on Windows "\\" separates as well as "/".
std::string DirectoryOf(const std::string& path);

// Makes `dir` the current directory; false when it cannot.
bool EnterDirectory(const std::string& dir);

}  // namespace zorb
