// One line of a benchmark's figure against its floor and goal; 1 when over.
#pragma once

#include <cstdio>

namespace qk::bench {

inline int ReportRatio(const char* what, double ms, double floor, double goal) {
  const double ratio = floor > 0 ? ms / floor : 0;
  std::printf("%-58s %8.3f ms  floor %8.3f ms  ratio %.2f (goal <= %.1f)%s\n", what, ms, floor, ratio, goal,
              ratio <= goal ? "" : "  OVER");
  return ratio <= goal ? 0 : 1;
}

}  // namespace qk::bench
