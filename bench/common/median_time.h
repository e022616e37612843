// The median wall time of repeated runs, for benchmarks without a display.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace qk::bench {

// Milliseconds of the median of `runs` calls of f.
template <typename F>
double MedianMs(F&& f, int runs = 15) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = std::chrono::steady_clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace qk::bench
