// The session threads inside the test program: started once, and a heartbeat
// that never writes into a socket another thread has closed.

#include <atomic>

#include "cloud_fixture.h"
#include "protocol/Lifecycle.h"
#include "thread_count.h"

namespace {

using fakecloud::kApp;
using fakecloud::kLogin;
using fakecloud::kSession;

class SessionThreadsTest : public CloudTest {};

TEST_F(SessionThreadsTest, FirstLoginStartsTwoThreadsOnce) {
  if (SessionThreadsStarted()) GTEST_SKIP() << "an earlier test of this process started them";
  Register();
  size_t before = SessionThreadCount();
  char out[8];
  ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
  EXPECT_TRUE(SessionThreadsStarted());
  EXPECT_EQ(SessionThreadCount(), before + 2);
  ASSERT_EQ(logout(), 0);
  ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
  EXPECT_EQ(SessionThreadCount(), before + 2);
}

TEST_F(SessionThreadsTest, HeartbeatNeverWritesIntoAnotherConnection) {
  CloudTimings t = Timings();
  t.heartbeatRetryMs = 1;
  t.heartbeatPeriodMs = 1;
  CloudTimings::Set(t);
  Register();
  std::atomic<bool> done{false};
  // Calls open and close sockets all the time, so a closed session socket's
  // number is soon reused; a heartbeat sent on a stale number would land on
  // one of these connections.
  std::thread caller([&] {
    char out[32];
    while (!done) commoninterface("f", out, sizeof out, 5);
  });
  char out[8];
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(logout(), 0);
  }
  done = true;
  caller.join();
  EXPECT_GT(cloud.Count(0x1C, kSession), 0u);
  EXPECT_EQ(cloud.Count(0x1C, kApp), 0u);
  EXPECT_EQ(cloud.Count(0x1C, kLogin), 0u);
  for (auto& r : cloud.Requests()) {
    if (r.service == kApp) {
      EXPECT_TRUE(r.command == 0x5C || r.command == 0x18) << int(r.command);
    }
  }
}

}  // namespace
