// The median wall time of repeated runs, for benchmarks without a display.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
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

// The medians in milliseconds of a measured step and of its floor, run in
// turns after one warming call of each, so that a load on the machine that
// comes and goes weighs on both alike.
template <typename F, typename G>
std::pair<double, double> MedianPairMs(F&& measured, G&& floor, int runs = 31) {
  measured();
  floor();
  std::vector<double> a, b;
  const auto time = [](auto& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < runs; ++i) {
    a.push_back(time(measured));
    b.push_back(time(floor));
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

// Prints a measured figure against its floor and the goal of their ratio;
// 1 when the ratio is over the goal, else 0.
inline int ReportRatio(const char* what, double ms, double floor, double goal) {
  const double ratio = floor > 0 ? ms / floor : 0;
  std::printf("%-58s %8.3f ms  floor %8.3f ms  ratio %.2f (goal <= %.1f)%s\n", what, ms, floor, ratio, goal,
              ratio <= goal ? "" : "  OVER");
  return ratio <= goal ? 0 : 1;
}

}  // namespace qk::bench
