/*
 * Serves the time of day from the host or from an injected value, which stands still until
 * released; MonotonicMs ignores the injection, so waits still run out.
 */
#include "platform/clock.h"

#include <chrono>

namespace zorb {

namespace {
bool gInjected = false;
ClockTime gInjectedTime{};
}  // namespace

ClockTime ClockNow() { return gInjected ? gInjectedTime : HostLocalTime(); }

void ClockInject(const ClockTime& t) {
  gInjected = true;
  gInjectedTime = t;
}

void ClockRelease() { gInjected = false; }

long long MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zorb
