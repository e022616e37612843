// Registration, login, push login, logout, status and callbacks.
#include "cloud_fixture.h"
#include "protocol/QLogin.h"
#include "protocol/WireCodec.h"

namespace {

using fakecloud::kLogin;

class CloudSessionTest : public CloudTest {};

TEST_F(CloudSessionTest, CallsBeforeRegistrationAreRefused) {
  char out[16];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(login("alice", "t", out, sizeof out), -9);
  EXPECT_EQ(LastErrorCode(), -9);
  EXPECT_EQ(LastErrorText(), "接口未注册");
  EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '\0'));
  char16_t wide[8];
  EXPECT_EQ(pushconnectW(u"alice", u"t", wide, 8), -9);
  EXPECT_EQ(cloud.TotalConnections(), 0u);
  EXPECT_EQ(getstatus(), 0);
}

TEST_F(CloudSessionTest, StatusGoesFromRegisteredToLoggedInToEnded) {
  EXPECT_EQ(getstatus(), 0);
  Register();
  EXPECT_EQ(getstatus(), 1);
  char out[64];
  EXPECT_EQ(login("alice", "hello", out, sizeof out), 0);
  EXPECT_EQ(getstatus(), 2);
  EXPECT_STREQ(out, "welcome");
  EXPECT_EQ(logout(), 0);
  EXPECT_EQ(getstatus(), 3);
  EXPECT_EQ(TheSession().loginMode, kModeNone);
  EXPECT_EQ(TheSession().connected, 0);
  // A registration never lowers a status above 1.
  EXPECT_EQ(reg("first-id", "app-key-1"), 0);
  EXPECT_EQ(getstatus(), 3);
}

TEST_F(CloudSessionTest, LoginRequestCarriesTheSessionFields) {
  cloud.SetRouteServiceName(6, "login-north");
  Register();
  char out[8];
  ASSERT_EQ(login("alice", "login text", out, sizeof out), 0);
  auto r = cloud.Requests(0x1A, kLogin).at(0);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.SessionKey().size(), 16u);
  EXPECT_EQ(r.Field(32, 64), "first-id");
  EXPECT_EQ(r.Field(96, 36), "app-key-1");
  EXPECT_EQ(r.Field(132, 64), "alice");
  EXPECT_EQ(r.Field(196, 32), "login-north");
  EXPECT_EQ(r.Field(228, 32), "");
  EXPECT_EQ(r.U32(260), 0u);
  EXPECT_LT(r.U32(264), 200000000u);
  EXPECT_EQ(r.U32(264), TheSession().loginNumber.load());
  EXPECT_EQ(r.Rest(268), "login text");
  EXPECT_EQ(r.head.wordA, 0u);
  EXPECT_EQ(r.head.wordB, 0u);
  EXPECT_EQ(TheSession().Token(), "token-1");
  EXPECT_EQ(TheSession().Account(), "alice");
}

TEST_F(CloudSessionTest, ReplyTextIsCutAtTheBuffer) {
  cloud.SetLoginReplyText("欢迎 you");
  Register();
  char out[5];
  std::memset(out, 'x', sizeof out);
  ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
  // GBK: two bytes a character; cut at five bytes, no terminator.
  EXPECT_EQ(std::string(out, 5), std::string("\xBB\xB6\xD3\xAD ", 5));
  ASSERT_EQ(logout(), 0);
  char16_t wide[16];
  std::fill(std::begin(wide), std::end(wide), u'x');
  ASSERT_EQ(loginW(u"alice", u"t", wide, 16), 0);
  EXPECT_EQ(std::u16string(wide), u"欢迎 you");
  EXPECT_EQ(wide[15], 0);
}

TEST_F(CloudSessionTest, NullReplyBufferWithSizeIsAFault) {
  Register();
  EXPECT_EQ(login("alice", "t", nullptr, 10), 1);
  EXPECT_EQ(LastErrorText(), "无效的指针");
  ASSERT_EQ(logout(), 0);
  EXPECT_EQ(login("alice", "t", nullptr, 0), 0);
}

TEST_F(CloudSessionTest, LoginModesExcludeEachOther) {
  RegisterAndLogin();
  size_t connections = cloud.Connections(kLogin);
  char out[8];
  EXPECT_EQ(pushconnect("alice", "t", out, sizeof out), -29);
  EXPECT_EQ(LastErrorText(), "普通登录模式状态下,无法调用push登录,请先调用登出方法");
  EXPECT_EQ(cloud.Connections(kLogin), connections);
  ASSERT_EQ(logout(), 0);
  EXPECT_EQ(pushconnect("alice", "t", out, sizeof out), 0);
  EXPECT_EQ(getstatus(), 4);
  EXPECT_EQ(cloud.Count(0x70, kLogin), 1u);
  EXPECT_EQ(login("alice", "t", out, sizeof out), -30);
  EXPECT_EQ(LastErrorText(), "push登录模式状态下,无法调用普通登录,请先调用登出方法");
  ASSERT_EQ(logout(), 0);
  EXPECT_EQ(getstatus(), 5);
  EXPECT_EQ(cloud.Requests(0x79).back().U32(128), 1u);  // the login mode it ended
}

TEST_F(CloudSessionTest, PushLoginBodyHasNoLoginNumber) {
  RegisterAndPushConnect();
  auto r = cloud.Requests(0x70).at(0);
  EXPECT_EQ(r.Field(132, 64), "alice");
  EXPECT_EQ(r.U32(260), 0u);
  EXPECT_EQ(r.Rest(264), "hello");
}

TEST_F(CloudSessionTest, FailedLoginLeavesNoLoginMode) {
  Register();
  cloud.QueueResult(0x1A, 0x2000757C);
  char out[8];
  EXPECT_EQ(login("alice", "t", out, sizeof out), -8);
  EXPECT_EQ(LastErrorText(), "token不正确,权限不匹配");
  EXPECT_EQ(TheSession().loginMode, kModeNone);
  EXPECT_EQ(getstatus(), 1);
  EXPECT_EQ(pushconnect("alice", "t", out, sizeof out), 0);
  EXPECT_EQ(getstatus(), 4);
}

TEST_F(CloudSessionTest, RefusedLoginServiceIsRetried) {
  Register();
  cloud.RefuseService(kLogin, true);
  char out[8];
  EXPECT_EQ(login("alice", "t", out, sizeof out), -3);
  EXPECT_EQ(cloud.Count(0x81), 4u);  // one for kind 5, three for kind 6
  EXPECT_TRUE(LoginLockIsFree());
  EXPECT_EQ(TheSession().busy, 0);
}

TEST_F(CloudSessionTest, SilentLoginServiceTimesOut) {
  CloudTimings t = Timings();
  t.socketTimeoutMs = 300;
  CloudTimings::Set(t);
  Register();
  fakecloud::Behaviour silent;
  silent.silent = true;
  cloud.SetBehaviour(0x1A, silent);
  auto start = std::chrono::steady_clock::now();
  char out[8];
  EXPECT_EQ(login("alice", "t", out, sizeof out), -4);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 10000);
  EXPECT_TRUE(LoginLockIsFree());
}

TEST_F(CloudSessionTest, LogoutThatCannotReachTheServiceKeepsTheStatus) {
  RegisterAndLogin();
  cloud.RefuseService(kLogin, true);
  EXPECT_EQ(logout(), -3);
  EXPECT_EQ(getstatus(), 2);
  EXPECT_EQ(TheSession().Token(), "token-1");
  EXPECT_EQ(LastErrorCode(), -3);
}

TEST_F(CloudSessionTest, LogoutWithoutSessionDoesNoExchange) {
  Register();
  EXPECT_EQ(logout(), 0);
  EXPECT_EQ(cloud.Count(0x79), 0u);
  EXPECT_EQ(LastErrorCode(), 0);
}

TEST_F(CloudSessionTest, LogoutRequestCarriesFirstIdTokenAndMode) {
  RegisterAndLogin();
  ASSERT_EQ(logout(), 0);
  auto r = cloud.Requests(0x79, kLogin).at(0);
  EXPECT_EQ(r.Field(32, 64), "first-id");
  EXPECT_EQ(r.Field(96, 32), "token-1");
  EXPECT_EQ(r.U32(128), 0u);
  EXPECT_TRUE(TheSession().Token().empty());
  EXPECT_TRUE(cloud.WaitFor([&] { return cloud.OpenSessions() == 0; }, 2000));
}

TEST_F(CloudSessionTest, CallbackRegistration) {
  EXPECT_EQ(msgcallback_login(&OnLoginA), reinterpret_cast<intptr_t>(&OnLoginA));
  EXPECT_EQ(msgcallback_login(nullptr), 0);
  EXPECT_EQ(TheSession().loginA.load(), &OnLoginA);
  EXPECT_FALSE(TheSession().loginWide);
  EXPECT_EQ(msgcallback_loginW(&OnLoginW), reinterpret_cast<intptr_t>(&OnLoginW));
  EXPECT_TRUE(TheSession().loginWide);
  EXPECT_EQ(TheSession().loginA.load(), &OnLoginA);  // both forms stay stored
  EXPECT_EQ(msgcallback_push(&OnPushA), reinterpret_cast<intptr_t>(&OnPushA));
  EXPECT_EQ(msgcallback_pushW(nullptr), 0);
  EXPECT_FALSE(TheSession().pushWide);
}

TEST_F(CloudSessionTest, ForcedLogoutWithTheHeldToken) {
  msgcallback_login(&OnLoginA);
  RegisterAndLogin();
  // Another token: nothing happens.
  ASSERT_TRUE(cloud.Push(12, fakecloud::FakeCloud::KickBody("other", "token-9")));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(getstatus(), 2);
  EXPECT_EQ(CallbackLog::Get().Events().size(), 0u);
  ASSERT_TRUE(cloud.Push(12, fakecloud::FakeCloud::KickBody("在别处登录", "token-1")));
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("loginA", 4, 5000, &e));
  EXPECT_EQ(e.text, "在别处登录");
  EXPECT_EQ(getstatus(), 3);
  EXPECT_TRUE(TheSession().Token().empty());
  EXPECT_EQ(TheSession().connected, 0);
  EXPECT_EQ(TheSession().loginMode, kModeNone);
  EXPECT_TRUE(LoginLockIsFree());
}

TEST_F(CloudSessionTest, ReconnectionEarlyReturnsReleaseTheLoginLock) {
  Register();
  LoginRequest request{"alice", "", 0};
  LoginReply reply;
  EXPECT_FALSE(QLogin::SimpleLogin(request, reply, "t", true, 0));  // no session
  EXPECT_EQ(reply.result, kResultNoSession);
  EXPECT_TRUE(LoginLockIsFree());
  EXPECT_EQ(TheSession().busy, 0);
  EXPECT_FALSE(QLogin::PushConnect(request, "t", reply, true));
  EXPECT_EQ(reply.result, kResultNoSession);
  EXPECT_TRUE(LoginLockIsFree());
  TheSession().loginMode = kModeNone;  // the push attempt set push mode

  char out[8];
  ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
  uint32_t number = TheSession().loginNumber;
  size_t logins = cloud.Count(0x1A);
  // A reconnection for an older login number: success without a word sent.
  request.token = TheSession().Token();
  EXPECT_TRUE(QLogin::SimpleLogin(request, reply, "t", true, number + 1));
  EXPECT_EQ(reply.result, kResultOk);
  EXPECT_EQ(cloud.Count(0x1A), logins);
  EXPECT_TRUE(LoginLockIsFree());
  // The token has gone.
  TheSession().ClearToken();
  EXPECT_FALSE(QLogin::SimpleLogin(request, reply, "t", true, number));
  EXPECT_EQ(reply.result, kResultNoToken);
  EXPECT_TRUE(LoginLockIsFree());
  EXPECT_EQ(TheSession().busy, 0);
}

TEST_F(CloudSessionTest, NmbregRegistersWithAnEmptyFirstId) {
  EXPECT_EQ(nmbregW(u"app-key-2"), 0);
  auto r = cloud.Requests(0x18).at(0);
  EXPECT_EQ(r.Field(32, 64), "");
  EXPECT_EQ(r.Field(96, 36), "app-key-2");
  EXPECT_EQ(r.body.size(), 132u);
  EXPECT_EQ(TheSession().AppKey(), "app-key-2");
}

TEST_F(CloudSessionTest, RegistrationFailureIsMappedAndStored) {
  cloud.QueueResult(0x18, 0x2000FE01);
  EXPECT_EQ(reg("first", "key"), -6);
  EXPECT_EQ(LastErrorText(), "云应用未运行");
  EXPECT_FALSE(TheSession().Registered());
  cloud.QueueResult(0x18, 0x20001234);  // a code outside the table comes back unchanged
  EXPECT_EQ(reg("first", "key"), 0x20001234);
  EXPECT_EQ(getstatus(), 0);
}

}  // namespace
