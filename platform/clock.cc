#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
bool gInjected = false;
ClockTime gInjectedTime{};
}  // namespace

ClockTime ClockNow() {
  if (gInjected) return gInjectedTime;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ClockTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

void ClockInject(const ClockTime& t) {
  gInjected = true;
  gInjectedTime = t;
}

void ClockRelease() { gInjected = false; }

long long MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
