#pragma once
// The date and time of day, with a seam for tests.

namespace zorb {

struct ClockTime {
  int year, month, day;
  int hour, minute, second;
  long secondsOfDay() const { return hour * 3600L + minute * 60L + second; }
};

// The local date and time now (or the injected one).
ClockTime ClockNow();

// The host's local date and time, never injected (one per host file).
ClockTime HostLocalTime();

// Makes ClockNow return `t` from now on; ClockRelease returns to real time.
void ClockInject(const ClockTime& t);
void ClockRelease();

// Monotonic milliseconds since an arbitrary start.
long long MonotonicMs();

}  // namespace zorb
