#include "platform/process.h"

#include "platform/quit.h"
#include "platform/text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace qk::process {
namespace {

// What the child reports through its report pipe before it gives up.
enum ChildStage : int { kStageFolder = 1, kStageExec = 2 };

// How long Resume waits for the child to reach the program.
constexpr int kExecReportMs = 10000;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

int PidFdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#endif
  (void)pid;
  return -1;
}

// In the child between fork and exec only async-signal-safe calls are made.
[[noreturn]] void ChildReport(int fd, int stage) {
  int report[2] = {stage, errno};
  [[maybe_unused]] ssize_t n = write(fd, report, sizeof report);
  _exit(127);
}

[[noreturn]] void RunChild(int nullFd, int outFd, int gateFd, int reportFd, const char* folder,
                           const char* program, char* const* argv, char* const* envp) {
  dup2(nullFd, 0);
  if (outFd >= 0) {
    dup2(outFd, 1);
    dup2(outFd, 2);
  }
  char go = 0;
  ssize_t n;
  do {
    n = read(gateFd, &go, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) _exit(127);  // the gate was closed without a resume
  if (folder && chdir(folder) != 0) ChildReport(reportFd, kStageFolder);
  // Keep only the standard descriptors and the report pipe (closed by exec).
  if (reportFd != 3) {
    if (dup3(reportFd, 3, O_CLOEXEC) < 0) ChildReport(reportFd, kStageExec);
    reportFd = 3;
  }
  if (syscall(SYS_close_range, 4u, ~0u, 0u) != 0) {
    // Kernels before 5.9: close them one by one.
    const long most = sysconf(_SC_OPEN_MAX);
    for (int fd = 4; fd < (most > 0 && most < 65536 ? most : 65536); ++fd) close(fd);
  }
  execve(program, argv, envp);
  ChildReport(reportFd, kStageExec);
}

}  // namespace

Process::~Process() {
  CloseFd(gateFd_);  // a child still at the gate ends there
  if (started() && !ended()) {
    Kill();
    Wait(5000);
  }
  JoinReader();
  CloseFd(errorFd_);
  CloseFd(pidfd_);
}

bool Process::Start(const StartOptions& options, std::string& error) {
  if (started()) {
    error = "进程已经启动";
    return false;
  }
  struct stat st {};
  const char* why = nullptr;
  if (stat(options.program.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && access(options.program.c_str(), X_OK) != 0))
    why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    why = "不是程序文件";
  if (why) {
    error = "无法启动程序 " + options.program + ": " + why;
    return false;
  }
  // Everything the child needs is prepared before the fork.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(options.program.c_str()));
  for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const char* folder = options.workingFolder.empty() ? nullptr : options.workingFolder.c_str();
  // The child's environment: the caller's, with the given entries in place
  // of those of the same name.
  std::vector<std::string> envStrings;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& o : options.environment)
      if (o.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
    if (!replaced) envStrings.push_back(entry);
  }
  for (const std::string& o : options.environment)
    if (o.find('=') != std::string::npos && o[0] != '=') envStrings.push_back(o);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  int gate[2] = {-1, -1}, report[2] = {-1, -1}, out[2] = {-1, -1};
  int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  auto closeAll = [&] {
    for (int* p : {gate, report, out}) {
      CloseFd(p[0]);
      CloseFd(p[1]);
    }
    CloseFd(nullFd);
  };
  if (nullFd < 0 || pipe2(gate, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0 ||
      (options.onOutput && pipe2(out, O_CLOEXEC) != 0)) {
    error = std::string("无法准备进程: ") + std::strerror(errno);
    closeAll();
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("无法创建进程: ") + std::strerror(errno);
    closeAll();
    return false;
  }
  if (pid == 0) RunChild(nullFd, out[1], gate[0], report[1], folder, argv[0], argv.data(), envp.data());

  pid_ = pid;
  pidfd_ = PidFdOpen(pid);
  gateFd_ = gate[1];
  gate[1] = -1;
  errorFd_ = report[0];
  report[0] = -1;
  if (options.onOutput) {
    const int fd = out[0];
    out[0] = -1;
    auto onOutput = options.onOutput;
    reader_ = std::thread([this, fd, onOutput] {
      char buf[4096];
      for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 100);
        if (r < 0 && errno != EINTR) break;
        if (r == 0) {
          // The program has ended and a descendant holds the pipe open.
          if (ended_.load()) break;
          continue;
        }
        if (r < 0) continue;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        onOutput(std::string(buf, static_cast<size_t>(n)));
      }
      close(fd);
    });
  }
  closeAll();
  return true;
}

bool Process::Resume(std::string& error) {
  if (gateFd_ < 0) {
    error = started() ? "进程已经开始运行" : "进程没有启动";
    return false;
  }
  const char go = 1;
  const bool opened = write(gateFd_, &go, 1) == 1;
  CloseFd(gateFd_);
  if (!opened) {
    error = std::string("无法让进程开始运行: ") + std::strerror(errno);
    Wait(5000);
    return false;
  }
  // The report pipe closes with the exec; a report says what failed.
  int report[2] = {0, 0};
  size_t got = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExecReportMs);
  while (got < sizeof report) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{errorFd_, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      error = "进程没有及时开始运行程序";
      Kill();
      Wait(5000);
      return false;
    }
    const ssize_t n = read(errorFd_, reinterpret_cast<char*>(report) + got, sizeof report - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  CloseFd(errorFd_);
  if (got == 0) return true;
  error = std::string(report[0] == kStageFolder ? "无法进入工作文件夹: " : "无法执行程序: ") +
          std::strerror(report[1]);
  Wait(5000);
  return false;
}

bool Process::Reap(bool block) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_.load()) return true;
  if (!started()) return false;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    ended_ = true;
  } else if (r < 0 && errno == ECHILD) {
    ended_ = true;  // reaped elsewhere: the code is unknown
  }
  return ended_.load();
}

void Process::JoinReader() {
  std::lock_guard<std::mutex> lock(readerMutex_);
  if (reader_.joinable()) reader_.join();
}

bool Process::Wait(int ms) {
  if (!started()) return false;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (Reap(false)) {
      JoinReader();
      return true;
    }
    int slice = 2;
    if (ms >= 0) {
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      if (spent >= ms) return false;
      slice = static_cast<int>(std::min<long long>(ms - spent, pidfd_ >= 0 ? 1000 : 2));
    } else if (pidfd_ >= 0) {
      slice = 1000;
    }
    if (pidfd_ >= 0) {
      pollfd p{pidfd_, POLLIN, 0};
      poll(&p, 1, slice);
    } else {
      usleep(static_cast<useconds_t>(slice) * 1000);
    }
  }
}

bool Process::Kill() { return Signal(SIGKILL); }
bool Process::Terminate() { return Signal(SIGTERM); }

bool Process::Signal(int sig) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Under the lock the child is not reaped yet, so its id is still its own.
  if (!started() || ended_.load()) return false;
#ifdef SYS_pidfd_send_signal
  if (pidfd_ >= 0 && syscall(SYS_pidfd_send_signal, pidfd_, sig, nullptr, 0) == 0) return true;
#endif
  return kill(pid_, sig) == 0;
}

CaptureResult RunAndCapture(const std::vector<std::string>& argv, size_t capacity, int timeoutMs,
                            const qk::Clock& clock, const std::vector<std::string>& environment) {
  CaptureResult result;
  if (argv.empty() || capacity == 0) return result;
  std::mutex captureMutex;
  std::string captured;
  StartOptions options;
  options.program = argv[0];
  options.args.assign(argv.begin() + 1, argv.end());
  options.environment = environment;
  // Keep one byte more than is handed out, so the cut can see whether the
  // last kept character is complete; the rest is read and dropped.
  options.onOutput = [&](const std::string& chunk) {
    std::lock_guard<std::mutex> lock(captureMutex);
    if (captured.size() < capacity) captured.append(chunk, 0, std::min(chunk.size(), capacity - captured.size()));
  };
  Process child;
  std::string error;
  if (!child.Start(options, error) || !child.Resume(error)) return result;
  result.started = true;
  const int64_t deadline = clock.NowMs() + std::max(0, timeoutMs);
  while (!child.Wait(100)) {
    if (clock.NowMs() >= deadline || g_appQuitting.load()) {
      result.timedOut = true;
      child.Kill();
      child.Wait(-1);
      break;
    }
  }
  result.exitCode = child.exitCode();
  std::lock_guard<std::mutex> lock(captureMutex);
  captured.resize(::Utf8CutLength(captured, capacity - 1));
  result.output = std::move(captured);
  return result;
}

}  // namespace qk::process
