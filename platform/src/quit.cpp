#include "platform/quit.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

std::atomic<int> g_appQuitting{0};

namespace qk {
namespace {
std::mutex g_quitMutex;
std::condition_variable g_quitCv;
}  // namespace

void SignalQuit() {
  {
    std::lock_guard<std::mutex> lock(g_quitMutex);
    g_appQuitting.store(1);
  }
  g_quitCv.notify_all();
}

void ResetQuitForTests() {
  std::lock_guard<std::mutex> lock(g_quitMutex);
  g_appQuitting.store(0);
}

bool SleepUnlessQuitting(int ms) {
  std::unique_lock<std::mutex> lock(g_quitMutex);
  return g_quitCv.wait_for(lock, std::chrono::milliseconds(ms), [] { return g_appQuitting.load() != 0; });
}

}  // namespace qk
