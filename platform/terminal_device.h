#pragma once
// Whether a path names a terminal device, the kind of device a door's serial
// line is, asked without touching the line's settings.
#include <string>

namespace zorb {

// True when `path` (found without regard to case) names a terminal device:
// POSIX a character device that is a terminal (a serial port, a pty; never
// /dev/null), opened only to ask and closed at once, without becoming the
// controlling terminal and without waiting for a carrier; Windows a COM
// port the system knows (COM3, \\.\COM3). A device that exists but
// cannot be opened to ask counts as a terminal: only what is surely no
// terminal gives false.
bool IsTerminalDevice(const std::string& path);

}  // namespace zorb
