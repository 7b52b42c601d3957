#pragma once
// Files with DOS semantics on either host: names matched without regard to
// case, component by component; CR LF text; a Ctrl-Z ends a text. Every
// operation that fails raises RunFailure with its FailureCode, located at the
// caller's call. Nothing here asks before it acts: callers test with
// FileExists first, as ZORB's rules say. A read-only file (POSIX: no write
// permission bit, or none for this user; Windows: the read-only attribute)
// is refused for replacing, appending and deleting with code 5, as DOS
// refuses it. POSIX paths use "/"; Windows paths take "\" and "/" alike and
// are UTF-8 here, UTF-16 at the system's calls (dos_files-win32.cc).
#include <string>
#include <string_view>
#include <vector>

// The text files here are read and written by the rules of dos_text.h.
#include "dos/dos_text.h"

namespace zorb {

// The path as it stands on disk: each component that exists under another
// case is replaced by the stored name; components that do not exist are kept
// as given (so a new file gets the name as ZORB built it). Never fails.
std::string ResolvePath(const std::string& path);

// True for an existing entry (after case-blind resolution) that is not a
// directory; hidden and read-only files count. Never opens the file.
bool FileExists(const std::string& path);

// True when the path names an existing directory (case-blind).
bool DirectoryExists(const std::string& path);

// True when an entry of that name is there, whatever it is: a file, a
// directory, a link that leads nowhere. A name that is no readable file is
// then that file's failure when read, never a file that is missing.
bool NameTaken(const std::string& path);

// The text lines of a file, split by SplitTextLines. Lines are returned whole
// (callers cut).
std::vector<std::string> ReadTextLines(const std::string& path);

// The whole file as bytes (no text rules).
std::string ReadWholeFile(const std::string& path);

// Replaces (or creates) the file atomically: the lines, each ended by CR LF,
// go to a temporary file in the same directory, are flushed to disk, and the
// temporary file is renamed over the old name, keeping its permission bits.
// After a crash the file holds either its old or its new content.
void ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines);

// As ReplaceTextFile, with the bytes given as they are.
void ReplaceWholeFile(const std::string& path, const std::string& bytes);

// Raises the failure a ReplaceWholeFile of the name would raise before it
// writes anything (a read-only file, a name that is no plain file, a link
// that leads to no file: 5); a name not there yet passes. For a caller that
// must know every file it will write can be written before the first write.
void CheckReplaceable(const std::string& path);

// Appends the bytes to the file in one write, creating it when missing.
void AppendToFile(const std::string& path, const std::string& bytes);

// Appends lines (each ended by CR LF) to the file in one write.
void AppendTextLines(const std::string& path, const std::vector<std::string>& lines);

// One attempt to append the bytes in one write: opens the file for appending
// (creating it when missing and `create` is set; never truncating). False,
// with nothing written, when the file cannot be opened; a failing write
// raises RunFailure. For callers that retry the opening themselves.
bool TryAppendToFile(const std::string& path, const std::string& bytes, bool create);

// Deletes the file (case-blind).
void DeleteFile(const std::string& path);

// Takes the read-only mark off the file (case-blind), for a file ZORB owns
// and must delete: POSIX gives its owner write permission, Windows clears
// the read-only attribute. A file that is not read-only is left as it is.
void ClearReadOnly(const std::string& path);

// One entry of a directory search.
struct SearchEntry {
  std::string name;  // as stored on disk
  bool isDirectory;
  bool isHidden;    // POSIX: the name begins with "."; Windows: the hidden attribute
  bool isReadOnly;  // POSIX: the user may not write it; Windows: the read-only attribute
};

// The entries of `pattern`'s directory whose names match its last component
// (POSIX: "*" and "?" as in a shell pattern, case-blind; Windows: DOS's 8.3
// rule of dos_wildcard.h), every entry whatever its attributes (not "." and
// ".."), sorted by upper-cased name. A missing directory gives no entries.
std::vector<SearchEntry> SearchDirectory(const std::string& pattern);

// As SearchDirectory, matching as DOS did (DosWildcardMatch,
// dos/dos_wildcard.h): only names DOS could hold (8.3) are found, and
// "*" never crosses the dot. So "3rdparty.da*" finds 3RDPARTY.DAT and
// 3rdparty.da1 but never a sysop's 3RDPARTY.DAT.BAK, 3rdparty.dat~ or
// 3rdparty.da1.old. (Where the host's SearchDirectory already matches as
// DOS did, the two are one.)
std::vector<SearchEntry> SearchDosNames(const std::string& pattern);

// The current working directory with a trailing "/".
std::string CurrentDirectory();

// Changes the working directory (case-blind); raises RunFailure on failure.
void ChangeDirectory(const std::string& path);

// Fault injection for tests and the fault sweep, held by a scope: while a
// FileFault lives, the Nth file operation from its making (1 = the next)
// raises RunFailure `code` instead of acting, once; `killInstead` makes that
// operation end the process at once (SIGKILL) before it acts, to test what a
// crash leaves behind. Its end disarms it however the scope is left, a failed
// assertion included, so no fault outlives its test. One at a time.
class FileFault {
 public:
  FileFault(long nth, int code, bool killInstead = false);
  ~FileFault();
  FileFault(const FileFault&) = delete;
  FileFault& operator=(const FileFault&) = delete;
};

// How many file operations ran since the process started (the operations
// that can raise; tests, searches and path resolution do not count).
long FileOperationCount();

// The running program's own path (the target of /proc/self/exe, or
// GetModuleFileNameW's path on Windows); "" when the host cannot tell.
std::string ProgramPath();

// The directory of the running program, with its trailing separator ("/",
// or "\" on Windows): ZORB's home, where zorb.cfg sits.
const std::string& HomeDir();

// The host's directory separator: "/" on POSIX, "\" on Windows. LordDir and
// HomeDir end in it.
char DirectorySeparator();

}  // namespace zorb
