#include "platform/quit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(QuitTest, SleepWakesAtOnceWhenQuitIsSignalled) {
  qk::ResetQuitForTests();
  auto start = std::chrono::steady_clock::now();
  std::thread t([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); qk::SignalQuit(); });
  EXPECT_TRUE(qk::SleepUnlessQuitting(10000));
  t.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(g_appQuitting.load(), 1);
  EXPECT_TRUE(qk::SleepUnlessQuitting(10000));  // already quitting: no wait
  qk::ResetQuitForTests();
  EXPECT_FALSE(qk::SleepUnlessQuitting(1));
}
