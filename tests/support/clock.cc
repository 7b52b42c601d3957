/*
 * Reads the steady clock, so changes to the system time do not move deadlines.
 */
#include "tests/support/clock.h"

#include <chrono>

namespace zorb {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zorb
