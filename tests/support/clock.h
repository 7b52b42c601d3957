#pragma once
// The clock of the tests' deadlines and the benchmarks' timings.

namespace zorb {

// Monotonic time in milliseconds, as a fraction.
double NowMs();

}  // namespace zorb
