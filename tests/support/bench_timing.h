#pragma once
// Medians of timed runs for the benchmark programs.
#include <functional>
#include <vector>

namespace zorb {

// The middle value (the upper one of an even count), 0 for none.
double Median(std::vector<double> values);

// Runs setUp (untimed) and then timed, `repetitions` times; the median time
// of timed in milliseconds.
double MedianMs(int repetitions, const std::function<void()>& setUp,
                const std::function<void()>& timed);

}  // namespace zorb
