// One line of a benchmark's figure against its floor (median_time.h's
// ReportRatio) or against a named baseline measured in the same run: both
// times, the ratio and whether it kept to its limit.
#pragma once

#include <cstdio>

#include "median_time.h"

namespace qk::bench {

// Prints the line with the baseline named; false when the ratio is above
// the limit.
inline bool ReportRatio(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  const double ratio = baseMs > 0 ? ms / baseMs : 0;
  std::printf("%-44s %8.3f ms   %-40s %8.3f ms   ratio %.2f (limit %.2f) %s\n", what, ms, baseline, baseMs, ratio,
              limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit;
}

}  // namespace qk::bench
