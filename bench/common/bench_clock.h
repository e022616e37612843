// What the GUI benchmarks share: a steady clock in seconds, the median of
// runs, and one pass of the toolkit's pending events and idle handlers.
#pragma once

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace qk::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline void Pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

}  // namespace qk::bench
