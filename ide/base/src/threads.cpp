#include "base/threads.h"

#include <array>
#include <chrono>
#include <mutex>

#include "platform/quit.h"

std::unique_ptr<LongLivedThread> g_heartbeatThread;
std::unique_ptr<LongLivedThread> g_autoBackupThread;
std::unique_ptr<LongLivedThread> g_debugEventThread;
std::unique_ptr<LongLivedThread> g_updateCheckThread;
std::unique_ptr<LongLivedThread> g_findInFilesThread;

namespace {
std::mutex g_passMutex;
std::array<std::function<void()>, 4> g_passes;
std::function<bool(int ms)> g_debugEventWait;

std::function<void()> PassOf(WorkerThread thread) {
  std::lock_guard<std::mutex> lock(g_passMutex);
  return g_passes[static_cast<size_t>(thread)];
}

std::function<bool(int ms)> DebugEventWait() {
  std::lock_guard<std::mutex> lock(g_passMutex);
  return g_debugEventWait;
}
}  // namespace

void RegisterWorkerPass(WorkerThread thread, std::function<void()> pass) {
  std::lock_guard<std::mutex> lock(g_passMutex);
  g_passes[static_cast<size_t>(thread)] = std::move(pass);
}

void RegisterDebugEventWait(std::function<bool(int ms)> wait) {
  std::lock_guard<std::mutex> lock(g_passMutex);
  g_debugEventWait = std::move(wait);
}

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
// Runs the thread's registered pass about once a second until quitting.
void PollLoop(WorkerThread thread) {
  while (!g_appQuitting.load()) {
    if (std::function<void()> pass = PassOf(thread)) pass();
    if (qk::SleepUnlessQuitting(1000)) break;
  }
}
}  // namespace

void DeviceHeartbeatThread() { PollLoop(WorkerThread::Heartbeat); }
void AutoBackupThread() { PollLoop(WorkerThread::AutoBackup); }
void UpdateCheckThread() { PollLoop(WorkerThread::UpdateCheck); }

void DebugEventThread() {
  // The pause signal is waited for in slices so the thread sees the quit flag.
  while (!g_appQuitting.load()) {
    if (std::function<bool(int ms)> wait = DebugEventWait()) {
      if (wait(200) && !g_appQuitting.load()) {
        if (std::function<void()> pass = PassOf(WorkerThread::DebugEvent)) pass();
      }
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
  for (auto* t : {&g_heartbeatThread, &g_autoBackupThread, &g_debugEventThread, &g_updateCheckThread,
                  &g_findInFilesThread}) {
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
