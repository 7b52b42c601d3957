#pragma once
// A notice for the sysop before the door kit knows which side is the
// player's connection.
#include <string_view>

namespace zorb {

// Writes `bytes` to the controlling terminal when there is one and it is
// neither standard input nor standard output (either may be the caller's
// connection); otherwise writes nothing. Never fails.
void LocalNotice(std::string_view bytes);

// True when LocalNotice has such a terminal to write to.
bool LocalNoticeHasTerminal();

// Writes `bytes` to standard error where that cannot be the caller's line:
// a plain file (a board's log) or a terminal that is neither standard input
// nor standard output. A pipe or a socket is left alone, since a board may
// pass it on to the caller (Synchronet copies its doors' standard error to
// the caller). Never fails.
void StandardErrorNotice(std::string_view bytes);

}  // namespace zorb
