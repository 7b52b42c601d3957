/*
 * Times repeated runs and takes the median, which a few slow outliers hardly move.
 */
#include "tests/support/bench_timing.h"

#include <algorithm>

#include "tests/support/clock.h"

namespace zorb {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Sorted 1, 2, 3, 4 gives index 2, so the result is 3.
  return values.empty() ? 0 : values[values.size() / 2];
}

double MedianMs(int repetitions, const std::function<void()>& setUp,
                const std::function<void()>& timed) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    setUp();
    const double start = NowMs();
    timed();
    times.push_back(NowMs() - start);
  }
  return Median(times);
}

}  // namespace zorb
