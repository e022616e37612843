#include "shell/threads.h"

#include <chrono>

#include "platform/quit.h"

std::unique_ptr<LongLivedThread> g_heartbeatThread;
std::unique_ptr<LongLivedThread> g_autoBackupThread;
std::unique_ptr<LongLivedThread> g_debugEventThread;
std::unique_ptr<LongLivedThread> g_updateCheckThread;

std::function<void()> g_heartbeatPass;
std::function<void()> g_autoBackupPass;
std::function<void()> g_updateCheckPass;
std::function<bool(int ms)> g_debugEventWait;
std::function<void()> g_debugEventPass;

LongLivedThread::LongLivedThread(std::string name, std::function<void()> body) : name_(std::move(name)) {
  std::packaged_task<void()> task(std::move(body));
  done_ = task.get_future();
  thread_ = std::thread(std::move(task));
}

LongLivedThread::~LongLivedThread() {
  if (thread_.joinable()) thread_.join();
}

void LongLivedThread::Detach() {
  if (thread_.joinable()) thread_.detach();
}

bool LongLivedThread::finished() const {
  return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool LongLivedThread::WaitFor(int ms) {
  if (done_.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) return false;
  if (thread_.joinable()) thread_.join();
  return true;
}

namespace {
// Runs `pass` about once a second until quitting.
void PollLoop(const std::function<void()>& pass) {
  while (!g_appQuitting.load()) {
    if (pass) pass();
    if (qk::SleepUnlessQuitting(1000)) break;
  }
}
}  // namespace

void DeviceHeartbeatThread() { PollLoop(g_heartbeatPass); }
void AutoBackupThread() { PollLoop(g_autoBackupPass); }
void UpdateCheckThread() { PollLoop(g_updateCheckPass); }

void DebugEventThread() {
  // The pause signal is waited for in slices so the thread sees the quit flag.
  while (!g_appQuitting.load()) {
    if (g_debugEventWait) {
      if (g_debugEventWait(200) && !g_appQuitting.load() && g_debugEventPass) g_debugEventPass();
    } else if (qk::SleepUnlessQuitting(200)) {
      break;
    }
  }
}

void StartLongLivedThreads() {
  if (!g_heartbeatThread) g_heartbeatThread = std::make_unique<LongLivedThread>("heartbeat", DeviceHeartbeatThread);
  if (!g_autoBackupThread) g_autoBackupThread = std::make_unique<LongLivedThread>("autobackup", AutoBackupThread);
  if (!g_debugEventThread) g_debugEventThread = std::make_unique<LongLivedThread>("debugevent", DebugEventThread);
  if (!g_updateCheckThread) g_updateCheckThread = std::make_unique<LongLivedThread>("updatecheck", UpdateCheckThread);
}

int StopLongLivedThreads(int waitMs) {
  qk::SignalQuit();
  int late = 0;
  for (auto* t : {&g_heartbeatThread, &g_autoBackupThread, &g_debugEventThread, &g_updateCheckThread}) {
    if (!*t) continue;
    if ((*t)->WaitFor(waitMs)) {
      t->reset();
    } else {
      // Shutdown is bounded: a thread that overran its wait is let go. It can no
      // longer reach the frame, because every report to the UI thread checks the
      // quit flag before it touches a window.
      ++late;
      (*t)->Detach();
      t->reset();
    }
  }
  return late;
}
