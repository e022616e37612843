#include "base/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/quit.h"

TEST(LongLivedThreadsTest, AllFourEndPromptlyWhenQuitting) {
  qk::ResetQuitForTests();
  std::atomic<int> passes{0};
  RegisterWorkerPass(WorkerThread::Heartbeat, [&] { ++passes; });
  StartLongLivedThreads();
  ASSERT_TRUE(g_heartbeatThread && g_autoBackupThread && g_debugEventThread && g_updateCheckThread);
  while (passes.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopLongLivedThreads(2000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_FALSE(g_heartbeatThread || g_autoBackupThread || g_debugEventThread || g_updateCheckThread);
  EXPECT_EQ(g_appQuitting.load(), 1);
  RegisterWorkerPass(WorkerThread::Heartbeat, {});
  qk::ResetQuitForTests();
}

TEST(LongLivedThreadsTest, AThreadThatOverrunsDelaysShutdownOnlyByItsWait) {
  qk::ResetQuitForTests();
  std::atomic<bool> release{false};
  // One pass that ignores the quit flag for a while.
  RegisterWorkerPass(WorkerThread::AutoBackup, [&] {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  StartLongLivedThreads();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopLongLivedThreads(200), 1);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  release = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the let-go thread ends by itself
  RegisterWorkerPass(WorkerThread::AutoBackup, {});
  qk::ResetQuitForTests();
}
