#pragma once
// The clock of the tests' deadlines and the benchmarks' timings.

// Monotonic time in milliseconds, as a fraction.
double NowMs();
