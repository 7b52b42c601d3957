/*
 * Turns clock readings into elapsed seconds by way of a day count, then takes them off the
 * allowance; the minutes left also decide when a stalled send ends.
 */
#include "doorkit/time_left.h"

namespace zorb {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int year, int month, int day) {
  // The year is counted from March, so a leap day comes last and shifts no later month.
  long y = month <= 2 ? year - 1 : year;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  // Gives the days before the month: March 0, April 155 / 5 = 31, May 308 / 5 = 61.
  long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

long ElapsedSeconds(const ClockTime& start, const ClockTime& now) {
  long days = DaysFromCivil(now.year, now.month, now.day) -
              DaysFromCivil(start.year, start.month, start.day);
  long elapsed = days * 86400 + now.secondsOfDay() - start.secondsOfDay();
  return elapsed < 0 ? 0 : elapsed;
}

int MinutesLeft(int allowanceMinutes, long elapsedSeconds) {
  long left = allowanceMinutes - elapsedSeconds / 60;
  if (left < -32768) return -32768;
  if (left > 32767) return 32767;
  return static_cast<int>(left);
}

long SecondsLeft(int allowanceMinutes, long elapsedSeconds) {
  return allowanceMinutes * 60L - elapsedSeconds;
}

bool StalledSendGivesUp(bool timeLimitApplies, int minutesLeft, long long stalledMs) {
  if (timeLimitApplies) return minutesLeft < 1;
  return stalledMs >= kStalledLineMs;
}

}  // namespace zorb
