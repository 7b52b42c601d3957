#pragma once
// What stands at a name, for the checks that must tell a sysop of a name
// that is no plain file before anything reads it: a reader refuses such a
// name with failure 5, and a FIFO must never be opened at all.
#include <string>

namespace zorb {

enum class FileKind {
  kNone,        // nothing is there
  kPlain,       // a plain file, also through a link
  kDirectory,   // a directory, also through a link
  kBrokenLink,  // a link that leads to nothing
  kFifo,        // a FIFO (a named pipe)
  kSocket,      // a socket's name
  kDevice,      // a character or block device (NUL, COM1, /dev/null)
};

// The kind of what `path` names, looked up without regard to case as
// ResolvePath looks it up. Never opens the entry's data and never fails.
FileKind KindOfFile(const std::string& path);

// The kind as a sysop's line names it: "a directory", "a link that leads to
// nothing", "a FIFO", "a socket", "a device"; "" for kNone and kPlain.
std::string FileKindText(FileKind kind);

}  // namespace zorb
