#pragma once
// A notice for the sysop before the door kit knows which side is the
// player's connection.
#include <string_view>

// Writes `bytes` to the controlling terminal when there is one and it is
// neither standard input nor standard output (either may be the caller's
// connection); otherwise writes nothing. Never fails.
void LocalNotice(std::string_view bytes);

// True when LocalNotice has such a terminal to write to.
bool LocalNoticeHasTerminal();
