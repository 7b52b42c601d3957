#pragma once
// What the door kit asks of the host beyond the line and the wait.
#include <string>

namespace zorb {

// The start-up line naming the host's multitasker ("Multitasker found:
// Linux"), or "No multitasker found".
std::string MultitaskerLine();

// True when a board's DOOR32.SYS with comm type `comm` and handle `handle`
// puts the caller on the door's standard input and output. POSIX: comm type
// 0, or any type with handle -1, as Linux boards write it for the doors they
// join to the caller through a pipe or a pty. Windows: never; comm type 0 is
// a local logon there.
bool Door32IsStandardIo(int comm, long long handle);

// True when standard input cannot be a caller's line: closed, /dev/null (a
// device that is no terminal), a plain file or a directory.
bool StandardInputIsNoLine();

}  // namespace zorb
