#pragma once
// The player's time: elapsed seconds between two clock readings and what is
// left of the allowance.
#include "platform/clock.h"

namespace zorb {

// Seconds from `start` to `now`, across midnight and across days; 0 when the
// clock went back.
long ElapsedSeconds(const ClockTime& start, const ClockTime& now);

// The allowance less the whole minutes elapsed (seconds dropped), kept in
// 16 bits; it can be 0 or negative.
int MinutesLeft(int allowanceMinutes, long elapsedSeconds);

// The allowance less the elapsed time, in seconds (for the status line).
long SecondsLeft(int allowanceMinutes, long elapsedSeconds);

// How long a line that takes no output may hold the run when no time limit
// applies.
constexpr long long kStalledLineMs = 2 * 60 * 1000;

// True when output that the line has taken nothing of for `stalledMs` is to
// be given up, the caller taken as gone: while a time limit applies, once
// the time is up (`minutesLeft` below 1); otherwise after kStalledLineMs.
bool StalledSendGivesUp(bool timeLimitApplies, int minutesLeft, long long stalledMs);

}  // namespace zorb
