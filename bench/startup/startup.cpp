// Start-up time: from exec until the program's main window is mapped on the X
// server, for QK and for the floor (a plain toolkit frame with the parts every
// IDE window has), interleaved round by round. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/startup/bench_startup [other-qk]
// Both run with GDK_GL=disable, so neither loads the OpenGL driver.
// With another QK program (an older build, say), that one is timed in the same
// rounds too and compared with this build's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "window_pid.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;


// The milliseconds the thread has run on a CPU so far (its schedstat), -1
// when unknown. Unlike the wall time, it hardly grows with the machine's load.
double CpuMs(pid_t pid, pid_t tid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  unsigned long long ns = 0;
  const bool read = std::fscanf(f, "%llu", &ns) == 1;
  std::fclose(f);
  return read ? ns / 1e6 : -1;
}

// Starts the program and returns the milliseconds until one of its top-level
// windows was mapped (negative when none was within 20 s); ends it then.
// `mainCpuMs` gets the time its main thread ran on a CPU until then.
double TimeToMap(Display* d, const std::string& program, const std::string& home, double* mainCpuMs = nullptr) {
  XSync(d, True);  // forget older events
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // Neither window draws with OpenGL. QK opens its display without it (a
    // GDK_GL already set is kept); the floor would otherwise load the GL
    // driver (libGL, the software rasteriser and its compiler, 15-25 ms)
    // before its window and so seem slower than a plain frame is. Both run
    // in the same environment, without it.
    setenv("GDK_GL", "disable", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  double ms = -1;
  const auto deadline = start + std::chrono::seconds(20);
  while (ms < 0 && Clock::now() < deadline) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d) && !e.xmap.override_redirect &&
          WindowPid(d, e.xmap.window) == pid) {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (mainCpuMs) *mainCpuMs = CpuMs(pid, pid);
        break;
      }
    }
    if (ms < 0) usleep(200);
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X server (run under xvfb-run)\n");
    return 1;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  const std::string qk = std::string(QK_STAGE_DIR) + "/qk";
  const std::string other = argc > 1 ? argv[1] : "";
  const fs::path home = fs::temp_directory_path() / ("qk-bench-startup-" + std::to_string(getpid()));
  fs::create_directories(home / ".config");

  struct Program {
    std::string path;
    std::vector<double> wall, cpu;
  };
  std::vector<Program> programs = {{qk, {}, {}}, {FLOOR_PROGRAM, {}, {}}};
  if (!other.empty()) programs.push_back({other, {}, {}});
  for (auto& p : programs) TimeToMap(d, p.path, home.string());  // warm the file cache
  const int rounds = 15;
  for (int i = 0; i < rounds; ++i)
    for (auto& p : programs) {
      double cpu = -1;
      const double ms = TimeToMap(d, p.path, home.string(), &cpu);
      if (ms < 0) {
        std::fprintf(stderr, "%s mapped no window\n", p.path.c_str());
        return 2;
      }
      p.wall.push_back(ms);
      p.cpu.push_back(cpu);
    }
  const double q = Median(programs[0].wall), f = Median(programs[1].wall);
  std::printf("start-up to the main window mapped, median of %d interleaved rounds: qk %.1f ms, floor %.1f ms, "
              "ratio %.2f\n",
              rounds, q, f, q / f);
  const double qc = Median(programs[0].cpu), fc = Median(programs[1].cpu);
  std::printf("main thread on a CPU until then: qk %.1f ms, floor %.1f ms, ratio %.2f\n", qc, fc, qc / fc);
  if (!other.empty()) {
    const double o = Median(programs[2].wall), oc = Median(programs[2].cpu);
    std::printf("the other qk (%s): %.1f ms, ratio to the floor %.2f; this build / the other %.3f\n", other.c_str(), o,
                o / f, q / o);
    std::printf("the other qk's main thread on a CPU: %.1f ms; this build / the other %.3f\n", oc, qc / oc);
  }
  std::error_code ec;
  fs::remove_all(home, ec);
  XCloseDisplay(d);
  return 0;
}
