// One line of a benchmark that compares a measured step with its baseline
// in the same run: both times, the ratio and whether it kept to its limit.
#pragma once

#include <cstdio>

namespace qk::bench {

// Prints the line; false when the ratio is above the limit.
inline bool ReportRatio(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  const double ratio = ms / baseMs;
  std::printf("%-44s %8.3f ms   %-40s %8.3f ms   ratio %.2f (limit %.2f) %s\n", what, ms, baseline, baseMs, ratio,
              limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit;
}

}  // namespace qk::bench
