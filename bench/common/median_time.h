// The median wall time of repeated runs, for benchmarks without a display.
#pragma once

#include <algorithm>
#include <chrono>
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

}  // namespace qk::bench
