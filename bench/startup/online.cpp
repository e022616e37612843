// Start-up and shutdown with the update and news addresses pointing at a
// silent server on loopback (it accepts and never answers), against the same
// install folder without addresses, interleaved round by round. Each run
// waits until the update check has asked the server, then ends the program
// and closes its main window as the window manager does, timing its
// shutdown. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/startup/bench_startup_online
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "window_pid.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A server that accepts connections and keeps them open without a word.
struct SilentServer {
  int fd = -1;
  uint16_t port = 0;
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::vector<int> held;
  std::thread thread;
  SilentServer() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(fd, 64);
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    port = ntohs(sa.sin_port);
    thread = std::thread([this] {
      while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
          int c = ::accept(fd, nullptr, nullptr);
          if (c >= 0) {
            held.push_back(c);
            ++accepted;
          }
        }
      }
    });
  }
  ~SilentServer() {
    stop = true;
    thread.join();
    for (int c : held) ::close(c);
    ::close(fd);
  }
};

std::string Utf16(const std::u16string& s) {
  std::string out("\xFF\xFE", 2);
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

fs::path MakeInstall(const fs::path& root, const std::string& onlineUrl) {
  const fs::path stage = QK_STAGE_DIR;
  fs::create_directories(root / "home/.config");
  for (const char* f : {"api.xml", "win32api.xml", "control.xml", "exebak.bak"})
    fs::copy_file(stage / f, root / f, fs::copy_options::overwrite_existing);
  std::error_code ec;
  fs::create_hard_link(stage / "qk", root / "qk", ec);
  if (ec) fs::copy_file(stage / "qk", root / "qk", fs::copy_options::overwrite_existing);
  std::u16string ini = u"[OPEN]\r\nFRIST=FALSE\r\n[StartPage]\r\nShow=False\r\n";
  if (!onlineUrl.empty())
    ini += u"[Online]\r\nUpdateUrl=" + Ascii(onlineUrl) + u"\r\nNewsUrl=" + Ascii(onlineUrl) + u"\r\n";
  std::ofstream(root / "MainSettings.ini", std::ios::binary) << Utf16(ini);
  return root / "qk";
}

struct Times {
  double map = -1, shutdown = -1;
};

Times Run(Display* d, const fs::path& program, const SilentServer* server) {
  Times t;
  XSync(d, True);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string home = (program.parent_path() / "home").string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = start + std::chrono::seconds(20);
  Window main = 0;
  while (t.map < 0 && Clock::now() < deadline) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d) && !e.xmap.override_redirect &&
          WindowPid(d, e.xmap.window) == pid) {
        t.map = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        main = e.xmap.window;
      }
    }
    if (t.map < 0) usleep(200);
  }
  // The update check asks 3 s after the start; wait until it hangs on the
  // silent server (or as long without addresses).
  const int before = server ? server->accepted.load() : 0;
  const auto waitUntil = Clock::now() + std::chrono::seconds(6);
  while (Clock::now() < waitUntil) {
    if (server && server->accepted.load() > before) break;
    usleep(10000);
  }
  if (!server) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Closed as the author closes it: the window manager's close request.
  const auto quit = Clock::now();
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = main;
  close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, main, False, NoEventMask, &close);
  XFlush(d);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - quit < std::chrono::seconds(10)) usleep(2000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else {
    t.shutdown = std::chrono::duration<double, std::milli>(Clock::now() - quit).count();
  }
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X server (run under xvfb-run)\n");
    return 1;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  SilentServer server;
  const fs::path root = fs::temp_directory_path() / ("qk-bench-online-" + std::to_string(getpid()));
  const fs::path plain = MakeInstall(root / "plain", "");
  const fs::path online = MakeInstall(root / "online", "http://127.0.0.1:" + std::to_string(server.port) + "/");
  Run(d, plain, nullptr);  // warm the file cache
  std::vector<double> mapPlain, mapOnline, downPlain, downOnline;
  const int rounds = 7;
  for (int i = 0; i < rounds; ++i) {
    Times a = Run(d, plain, nullptr), b = Run(d, online, &server);
    if (a.map < 0 || b.map < 0 || a.shutdown < 0 || b.shutdown < 0) {
      std::fprintf(stderr, "a run mapped no window or did not end: %.1f %.1f %.1f %.1f\n", a.map, b.map, a.shutdown, b.shutdown);
      return 2;
    }
    mapPlain.push_back(a.map);
    mapOnline.push_back(b.map);
    downPlain.push_back(a.shutdown);
    downOnline.push_back(b.shutdown);
  }
  std::printf("median of %d rounds: start-up %.1f ms without addresses, %.1f ms with a silent server (ratio %.3f); "
              "shutdown %.1f ms and %.1f ms (bound 2000 ms per thread); requests seen %d\n",
              rounds, Median(mapPlain), Median(mapOnline), Median(mapOnline) / Median(mapPlain), Median(downPlain),
              Median(downOnline), server.accepted.load());
  std::error_code ec;
  fs::remove_all(root, ec);
  XCloseDisplay(d);
  return 0;
}
