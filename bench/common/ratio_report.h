// One line of a benchmark's figure against its floor (or named baseline)
// measured in the same run: both times, the ratio and whether it kept to
// its goal.
#pragma once

#include <cstdio>

namespace qk::bench {

// Prints the line; returns 1 when over the goal, else 0.
inline int ReportRatio(const char* what, double ms, double floor, double goal) {
  const double ratio = floor > 0 ? ms / floor : 0;
  std::printf("%-58s %8.3f ms  floor %8.3f ms  ratio %.2f (goal <= %.1f)%s\n", what, ms, floor, ratio, goal,
              ratio <= goal ? "" : "  OVER");
  return ratio <= goal ? 0 : 1;
}

// The same with the baseline named; false when the ratio is above the limit.
inline bool ReportRatio(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  const double ratio = baseMs > 0 ? ms / baseMs : 0;
  std::printf("%-44s %8.3f ms   %-40s %8.3f ms   ratio %.2f (limit %.2f) %s\n", what, ms, baseline, baseMs, ratio,
              limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit;
}

}  // namespace qk::bench
