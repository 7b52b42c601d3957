#pragma once
// The program's last words at a crash, the one end without its exit steps
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, and SIGABRT from
// abort()): every terminal ZORB changed and the local screen are put back,
// with async-signal-safe calls only and from state saved in advance, and
// then the signal takes its course. Every other signal that would end the
// program ends it through the exit steps (platform/signals). A file-size limit is not such an end:
// SIGXFSZ is ignored, so that the write fails (EFBIG, failure 101) and the exit steps run.
#include <string_view>

namespace zorb {

// Installs the handlers (idempotent). A signal that the parent had ignored
// stays ignored. Called at the start of every run.
void FatalSignalsInstall();

// Takes the settings of the terminal on descriptor `fd` as they are now, to
// be put back at a fatal signal; returns a slot for FatalSignalsForget, or
// -1 when `fd` is no terminal or every slot is taken. Call it before the
// settings are changed.
int FatalSignalsKeepTerminal(int fd);

// The terminal of `slot` was put back (or let go): nothing to do for it any
// more. -1 is ignored.
void FatalSignalsForget(int slot);

// The bytes that put the local screen back (scrolling region, status line,
// colours, cursor), written to standard output at a fatal signal; empty for
// none. At most 255 bytes are kept.
void FatalSignalsSetScreenRestore(std::string_view bytes);

}  // namespace zorb
