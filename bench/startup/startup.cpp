// Times QK from exec until its main frame is shown (the program reports it and
// closes itself), 10 runs, and the same for the floor program. Run under Xvfb:
//   xvfb-run -a build/bench/startup/bench_startup [other-qk]
// With another QK program (an older build, say), that one is timed in the same
// rounds, interleaved, and its median is compared with this build's.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static double TimeRun(const std::string& program, const std::string& report) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (!report.empty()) {
      setenv("QK_TEST_REPORT", report.c_str(), 1);
      setenv("QK_TEST_EXIT_AFTER_START", "1", 1);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

static double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int main(int argc, char** argv) {
  const std::string qk = std::string(QK_STAGE_DIR) + "/qk";
  const std::string other = argc > 1 ? argv[1] : "";
  const std::string report = (fs::temp_directory_path() / "qk-bench-startup.txt").string();
  std::vector<double> qkTimes, floorTimes, otherTimes;
  TimeRun(qk, report);  // warm the file cache
  TimeRun(FLOOR_PROGRAM, "");
  if (!other.empty()) TimeRun(other, report);
  const int rounds = other.empty() ? 10 : 15;
  for (int i = 0; i < rounds; ++i) {
    qkTimes.push_back(TimeRun(qk, report));
    if (!other.empty()) otherTimes.push_back(TimeRun(other, report));
    floorTimes.push_back(TimeRun(FLOOR_PROGRAM, ""));
  }
  double q = Median(qkTimes), f = Median(floorTimes);
  std::printf("start-up to frame shown and closed, median of %d: qk %.1f ms, floor %.1f ms, ratio %.2f\n", rounds,
              q, f, q / f);
  if (!other.empty()) {
    const double o = Median(otherTimes);
    std::printf("the other qk (%s): %.1f ms, ratio to the floor %.2f; this build / the other %.3f\n", other.c_str(), o,
                o / f, q / o);
  }
  std::remove(report.c_str());
  return 0;
}
