// Cloud-function calls.
#include "cloud_fixture.h"

namespace {

using fakecloud::kApp;

class CloudCallTest : public CloudTest {};

std::u16string TextOf(const QnDllStringW* s) {
  if (s->capacity <= 7) return std::u16string(reinterpret_cast<const char16_t*>(s->text), s->length);
  const char16_t* block = nullptr;
  std::memcpy(&block, s->text, sizeof block);
  return std::u16string(block, s->length);
}

TEST_F(CloudCallTest, CallBeforeRegistrationIsRefusedWithAZeroedBuffer) {
  char out[32];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(commoninterface("f()", out, sizeof out, 5), -9);
  EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '\0'));
  EXPECT_EQ(LastErrorText(), "接口未注册");
  int32_t code = 0;
  QnDllStringW* s = commoninterfaceStringW(u"f()", &code, 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(code, -9);
  EXPECT_EQ(s->length, 0u);
  ReleaseDllStringW(s);
  EXPECT_EQ(cloud.TotalConnections(), 0u);
}

TEST_F(CloudCallTest, CallRequestAndReply) {
  Register();
  char out[64];
  EXPECT_EQ(commoninterface("sum(1,2)", out, sizeof out, 5), 0);
  EXPECT_STREQ(out, "echo:sum(1,2)");
  auto r = cloud.Requests(0x5C, kApp).at(0);
  EXPECT_EQ(r.Field(32, 64), "first-id");
  EXPECT_EQ(r.Field(96, 36), "app-key-1");
  EXPECT_EQ(r.U32(132), 0u);
  EXPECT_EQ(r.Rest(136), "sum(1,2)");
  char16_t wide[8];
  EXPECT_EQ(commoninterfaceW(u"中文", wide, 8, 5), 0);
  EXPECT_EQ(std::u16string(wide, 7), u"echo:中文");
  EXPECT_EQ(wide[7], 0);
}

TEST_F(CloudCallTest, LongReplyArrivesWholeThroughTheStringObject) {
  Register();
  std::string big(20000, 'r');
  big[19999] = 'z';
  cloud.SetCallHandler([&](const std::string&) { return big; });
  int32_t code = 1;
  QnDllStringW* s = commoninterfaceStringW(u"big()", &code, 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s->length, 20000u);
  EXPECT_GE(s->capacity, 20000u);
  EXPECT_EQ(TextOf(s), std::u16string(big.begin(), big.end()));
  ReleaseDllStringW(s);
  // The ANSI form cuts it at the buffer without notice.
  std::vector<char> out(100, 'x');
  EXPECT_EQ(commoninterface("big()", out.data(), uint32_t(out.size()), 5), 0);
  EXPECT_EQ(std::string(out.data(), out.size()), big.substr(0, 100));
}

TEST_F(CloudCallTest, ShortReplyIsHeldInPlace) {
  Register();
  cloud.SetCallHandler([](const std::string&) { return "ok"; });
  int32_t code = 1;
  QnDllStringW* s = commoninterfaceStringW(u"f", &code, 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->capacity, 7u);
  EXPECT_EQ(TextOf(s), u"ok");
  ReleaseDllStringW(s);
  ReleaseDllStringW(nullptr);  // ignored
}

TEST_F(CloudCallTest, RepliesAboveTheCapAreRefused) {
  Register();
  cloud.SetCallHandler([](const std::string&) { return std::string((16u << 20) + 1, 'a'); });
  char out[8];
  EXPECT_EQ(commoninterface("huge()", out, sizeof out, 10), -4);
  cloud.SetCallHandler([](const std::string&) { return std::string(1u << 20, 'a'); });
  int32_t code = 1;
  QnDllStringW* s = commoninterfaceStringW(u"large()", &code, 10);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s->length, 1u << 20);
  ReleaseDllStringW(s);
}

TEST_F(CloudCallTest, ErrorReplyIsMapped) {
  Register();
  fakecloud::Behaviour b;
  b.errorReply = 0x2000755C;
  cloud.SetBehaviour(0x5C, b);
  char out[8] = "xxxxxxx";
  EXPECT_EQ(commoninterface("f", out, sizeof out, 5), -33);
  EXPECT_EQ(LastErrorText(), "文件不存在");
  EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '\0'));
}

TEST_F(CloudCallTest, ServerResultIsMapped) {
  Register();
  cloud.QueueResult(0x5C, 0x2000FDFD);
  char out[8];
  EXPECT_EQ(commoninterface("f", out, sizeof out, 5), -43);
  EXPECT_EQ(LastErrorText(), "执行云应用函数错误");
}

TEST_F(CloudCallTest, TimeOutBoundsTheWait) {
  Register();
  fakecloud::Behaviour silent;
  silent.silent = true;
  cloud.SetBehaviour(0x5C, silent);
  auto start = std::chrono::steady_clock::now();
  char out[8];
  EXPECT_EQ(commoninterface("f", out, sizeof out, 1), -4);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 900);
  EXPECT_LT(ms, 10000);
  // Without a time-out the library's default still bounds the call.
  CloudTimings t = Timings();
  t.socketTimeoutMs = 300;
  CloudTimings::Set(t);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(commoninterface("f", out, sizeof out, 0), -4);
  ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 10000);
}

TEST_F(CloudCallTest, PeerCloseDuringTheReply) {
  Register();
  fakecloud::Behaviour drop;
  drop.closeWithoutReply = true;
  cloud.SetBehaviour(0x5C, drop);
  char out[8];
  EXPECT_EQ(commoninterface("f", out, sizeof out, 5), -5);
}

TEST_F(CloudCallTest, RefusedApplicationServiceIsRetried) {
  Register();
  cloud.RefuseService(kApp, true);
  char out[8];
  EXPECT_EQ(commoninterface("f", out, sizeof out, 5), -3);
  EXPECT_EQ(cloud.Count(0x81), 3u);
}

}  // namespace
