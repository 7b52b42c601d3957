#pragma once
// What each host gives dos_files.cc, the host-neutral half of dos_files.h
// (operation counting, fault injection, the caller's address, the search's
// order): the host's own calls, in dos_files-posix.cc and dos_files-win32.cc.
// `resolved` is a path as ResolvePath gave it; `caller` the address a
// failure is located at.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace zorb {

// Ends the process at once, as a kill would, for a fault injected to stand
// for a crash.
[[noreturn]] void HostKillProcess();

// Raises the run-time failure for the error the host's last failing call
// left (errno, GetLastError).
[[noreturn]] void HostFailLastError(bool writing, const std::string& resolved, const void* caller);

// The whole file at `path` (not yet resolved) as bytes; a name that is not a
// plain file fails with 5.
std::string HostReadAll(const std::string& path, const void* caller);

// Fails as HostReplaceBytes would for the name, before anything is written.
void HostCheckReplaceable(const std::string& path, const void* caller);

// The atomic rewrite of `path` (not yet resolved) with the bytes.
void HostReplaceBytes(const std::string& path, std::string_view bytes, const void* caller);

// Opens for appending and writes in one write; false, with the error left
// for HostFailLastError, when the file cannot be opened.
bool HostAppendBytes(const std::string& resolved, std::string_view bytes, bool create,
                     const void* caller);

// Deletes the file; a name that is not one, or is read-only, fails with 5.
void HostDeleteFile(const std::string& resolved, const void* caller);

// Takes the read-only mark off the file.
void HostClearReadOnly(const std::string& resolved, const void* caller);

// Changes the working directory.
void HostChangeDirectory(const std::string& resolved, const void* caller);

// The directory part of a path ("" for a bare name) with its separator, and
// the name after it.
std::string HostDirectoryPart(const std::string& path);
std::string HostNamePart(const std::string& path);

// The match of SearchDirectory: a shell pattern on POSIX, DOS's 8.3 rule on
// Windows.
bool HostSearchMatch(std::string_view wildcard, std::string_view name);

// The entries of the resolved directory `dir` whose names `matches` takes,
// in the order the host lists them ("." and ".." left out).
std::vector<SearchEntry> HostListDirectory(const std::string& dir, const std::string& wildcard,
                                           bool (*matches)(std::string_view wildcard,
                                                           std::string_view name));

}  // namespace zorb
