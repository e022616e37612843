// The heartbeat and the automatic reconnection of the receive thread.
#include "cloud_fixture.h"

namespace {

using fakecloud::kLogin;
using fakecloud::kSession;

class CloudReconnectTest : public CloudTest {};

TEST_F(CloudReconnectTest, PeerCloseTriggersOneReconnectionAtOnce) {
  msgcallback_login(&OnLoginA);
  RegisterAndLogin();
  uint32_t number = TheSession().loginNumber;
  auto closedAt = std::chrono::steady_clock::now();
  cloud.CloseSessions();
  ASSERT_TRUE(cloud.WaitForCount(0x1A, 2, 5000));
  auto r = cloud.Requests(0x1A).at(1);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(r.at - closedAt).count(), 2000);
  EXPECT_EQ(r.U32(260), 1u);                // reconnect flag
  EXPECT_EQ(r.Field(228, 32), "token-1");   // the held token
  EXPECT_EQ(r.U32(264), number);            // the held login number
  EXPECT_EQ(r.Field(132, 64), "alice");
  EXPECT_EQ(r.Rest(268), "hello");          // the held login text
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("loginA", 2, 5000, &e));
  EXPECT_EQ(e.text, "自动连接服务器成功");
  EXPECT_EQ(getstatus(), 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(cloud.Count(0x1A), 2u);  // one reconnection only
  EXPECT_EQ(cloud.OpenSessions(), 1u);
}

TEST_F(CloudReconnectTest, FailedReconnectionNotifiesAndRetries) {
  msgcallback_loginW(&OnLoginW);
  RegisterAndLogin();
  cloud.RefuseService(kLogin, true);
  cloud.CloseSessions();
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("loginW", 3, 5000, &e));
  EXPECT_EQ(e.text, "连接服务器失败");
  EXPECT_EQ(getstatus(), 3);
  // Between attempts nothing holds the login lock.
  EXPECT_TRUE(LoginLockIsFree());
  // Another attempt after the reconnect wait.
  ASSERT_TRUE(cloud.WaitFor([] { return CallbackLog::Get().Count("loginW", 3) >= 2; }, 5000));
  cloud.RefuseService(kLogin, false);
  ASSERT_TRUE(CallbackLog::Get().WaitFor("loginW", 2, 5000, &e));
  EXPECT_EQ(e.text, "自动连接服务器成功");
  EXPECT_EQ(getstatus(), 2);
  EXPECT_EQ(cloud.Requests(0x1A).back().U32(260), 1u);
}

TEST_F(CloudReconnectTest, PushModeReconnectsWithPushLogin) {
  msgcallback_push(&OnPushA);
  RegisterAndPushConnect();
  cloud.CloseSessions();
  ASSERT_TRUE(cloud.WaitForCount(0x70, 2, 5000));
  EXPECT_EQ(cloud.Requests(0x70).at(1).U32(260), 1u);
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 2, 5000, &e));
  EXPECT_EQ(e.text, "自动连接服务器成功");  // fixed code page 936 bytes, read back
  EXPECT_EQ(getstatus(), 4);
  EXPECT_EQ(cloud.Count(0x1A), 0u);
}

TEST_F(CloudReconnectTest, FailedPushReconnectionEndsThePushSession) {
  msgcallback_push(&OnPushA);
  RegisterAndPushConnect();
  cloud.QueueResult(0x70, 0x20007582);
  cloud.CloseSessions();
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 3, 5000));
  EXPECT_EQ(getstatus(), 5);
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 2, 5000));
  EXPECT_EQ(getstatus(), 4);
}

TEST_F(CloudReconnectTest, SilentSessionReconnectsAfterTheIdlePasses) {
  CloudTimings t = Timings();
  t.idleThreshold = 5;
  t.heartbeatRetryMs = 10000;  // keep the heartbeat out of it
  CloudTimings::Set(t);
  RegisterAndLogin();
  ASSERT_TRUE(cloud.WaitForCount(0x1A, 2, 5000));
  EXPECT_EQ(cloud.Requests(0x1A).at(1).U32(260), 1u);
}

TEST_F(CloudReconnectTest, HeartbeatCarriesTokenAndMode) {
  RegisterAndLogin();
  ASSERT_TRUE(cloud.WaitForCount(0x1C, 2, 5000, kSession));
  auto h = cloud.Requests(0x1C, kSession).at(0);
  EXPECT_TRUE(h.opened);
  EXPECT_EQ(h.body.size(), 36u);
  EXPECT_EQ(h.Field(0, 32), "token-1");
  EXPECT_EQ(h.U32(32), 0u);
  EXPECT_EQ(cloud.Count(0x1C, kLogin), 0u);
}

TEST_F(CloudReconnectTest, NoReconnectionLoopAfterAFailedLogout) {
  msgcallback_login(&OnLoginA);
  RegisterAndLogin();
  fakecloud::Behaviour drop;
  drop.closeWithoutReply = true;
  cloud.SetBehaviour(0x79, drop);
  EXPECT_EQ(logout(), -5);
  EXPECT_EQ(TheSession().loginMode, kModeNone);
  EXPECT_EQ(getstatus(), 2);
  cloud.CloseSessions();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(cloud.Count(0x1A), 1u);
  EXPECT_EQ(CallbackLog::Get().Events().size(), 0u);
}

TEST_F(CloudReconnectTest, NewLoginDoesNotLookLikeALostSession) {
  msgcallback_login(&OnLoginA);
  RegisterAndLogin();
  char out[8];
  ASSERT_EQ(login("bob", "again", out, sizeof out), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(cloud.Count(0x1A), 2u);
  EXPECT_EQ(CallbackLog::Get().Events().size(), 0u);
  EXPECT_EQ(TheSession().Account(), "bob");
}

}  // namespace
