#include "Lifecycle.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "network/QSocket.h"

namespace {

std::mutex g_stopLock;
std::condition_variable g_stopSignal;
bool g_stopping = false;

// Built at the first thread start, that is after every other static object
// of the library, and so destroyed before them: the threads are joined while
// everything they use still exists.
class SessionThreads {
 public:
  ~SessionThreads() { Stop(); }

  void Launch(std::function<void()> heartbeat, std::function<void()> receiver) {
    heartbeat_ = std::thread(std::move(heartbeat));
    receiver_ = std::thread(std::move(receiver));
    // Named so that a look at the process shows whose threads they are.
    pthread_setname_np(heartbeat_.native_handle(), "qn-heartbeat");
    pthread_setname_np(receiver_.native_handle(), "qn-receiver");
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(g_stopLock);
      g_stopping = true;
    }
    g_stopSignal.notify_all();
    QSocket::CancelAllWaits();
    Join(heartbeat_);
    Join(receiver_);
  }

 private:
  static void Join(std::thread& t) {
    if (!t.joinable()) return;
    // A callback that ends the process runs on the receive thread itself.
    if (t.get_id() == std::this_thread::get_id())
      t.detach();
    else
      t.join();
  }

  std::thread heartbeat_;
  std::thread receiver_;
};

std::mutex g_startLock;
std::atomic<bool> g_started{false};

SessionThreads& Threads() {
  static SessionThreads threads;
  return threads;
}

}  // namespace

bool WaitOrStop(int ms) {
  std::unique_lock<std::mutex> lock(g_stopLock);
  if (ms > 0) g_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [] { return g_stopping; });
  return !g_stopping;
}

bool LibraryStopping() {
  std::lock_guard<std::mutex> lock(g_stopLock);
  return g_stopping;
}

void StartSessionThreads(std::function<void()> heartbeat, std::function<void()> receiver) {
  std::lock_guard<std::mutex> lock(g_startLock);
  if (g_started.load() || LibraryStopping()) return;
  Threads().Launch(std::move(heartbeat), std::move(receiver));
  g_started.store(true);
}

bool SessionThreadsStarted() { return g_started.load(); }

void StopSessionThreads() {
  if (g_started.load()) Threads().Stop();
}
