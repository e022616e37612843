// The push stream: cutting frames out of the session socket's bytes, and the
// handlers of the server's pushes.
#include "cloud_fixture.h"
#include "protocol/QLogin.h"

namespace {

using fakecloud::Bytes;
using fakecloud::FakeCloud;

std::vector<Bytes> g_handled;

int RecordPayload(const uint8_t* payload, uint32_t length) {
  g_handled.emplace_back(payload, payload + length);
  return 0;
}

Bytes FrameOf(const Bytes& payload) { return fakecloud::Frame(payload); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class PushStreamBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_handled.clear();
    buffer = std::make_unique<PushStreamBuffer>();
    buffer->Init(&RecordPayload);
  }
  void Feed(const Bytes& b) { buffer->Feed(uint32_t(b.size()), b.data()); }
  std::unique_ptr<PushStreamBuffer> buffer;
};

TEST_F(PushStreamBufferTest, TwoFramesInOneReceive) {
  Feed(Concat({FrameOf({1, 2, 3}), FrameOf({4, 5})}));
  ASSERT_EQ(g_handled.size(), 2u);
  EXPECT_EQ(g_handled[0], (Bytes{1, 2, 3}));
  EXPECT_EQ(g_handled[1], (Bytes{4, 5}));
  EXPECT_EQ(buffer->WritePos(), 0u);  // nothing left: reset
}

TEST_F(PushStreamBufferTest, FrameSplitOverReceives) {
  Bytes f = FrameOf({9, 8, 7, 6});
  for (size_t cut : {1, 2, 3, 5, 6, 9, 11}) {
    g_handled.clear();
    Feed(Bytes(f.begin(), f.begin() + long(cut)));
    EXPECT_TRUE(g_handled.empty()) << cut;
    Feed(Bytes(f.begin() + long(cut), f.end()));
    ASSERT_EQ(g_handled.size(), 1u) << cut;
    EXPECT_EQ(g_handled[0], (Bytes{9, 8, 7, 6}));
  }
}

TEST_F(PushStreamBufferTest, GarbageIsSkippedToTheNextStart) {
  Bytes overlong = {0xA5, 0xA6, 0x01, 0x48, 0x00, 0x00};  // length 18433
  Bytes wrongEnd = {0xA5, 0xA6, 2, 0, 0, 0, 0x11, 0x22, 0xB1, 0xB3};
  struct Case {
    const char* what;
    Bytes before;
  } cases[] = {
      {"garbage", {0x00, 0x13, 0xA5, 0x00, 0xA6, 0xFF}},
      {"over-long length", overlong},
      {"wrong end pair", wrongEnd},
  };
  for (const Case& c : cases) {
    g_handled.clear();
    buffer->Reset();
    Feed(Concat({c.before, FrameOf({0x42})}));
    ASSERT_EQ(g_handled.size(), 1u) << c.what;
    EXPECT_EQ(g_handled[0], (Bytes{0x42})) << c.what;
  }
}

TEST_F(PushStreamBufferTest, LongStreamOfSplitFramesLosesNothing) {
  // Every receive ends inside a frame, so the buffer is never empty; far more
  // than its 40960 bytes pass through it.
  Bytes stream;
  const int frames = 400;
  for (int i = 0; i < frames; ++i) {
    Bytes payload(300, uint8_t(i));
    Bytes f = FrameOf(payload);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  for (size_t off = 0; off < stream.size(); off += 1000) {
    Bytes chunk(stream.begin() + long(off), stream.begin() + long(std::min(stream.size(), off + 1000)));
    Feed(chunk);
  }
  ASSERT_EQ(g_handled.size(), size_t(frames));
  for (int i = 0; i < frames; ++i) EXPECT_EQ(g_handled[size_t(i)][0], uint8_t(i));
}

TEST_F(PushStreamBufferTest, OverflowResetsTheBuffer) {
  Bytes start = {0xA5, 0xA6, 0x00, 0x40, 0x00, 0x00};  // a frame of 16384 bytes, never completed
  Feed(start);
  Feed(Bytes(16000, 0));
  Feed(Bytes(30000, 0));  // would pass 40960: everything is dropped
  EXPECT_EQ(buffer->WritePos(), 0u);
  Feed(FrameOf({1}));
  EXPECT_EQ(g_handled.size(), 1u);
}

class CloudPushTest : public CloudTest {};

TEST_F(CloudPushTest, PushMessageReachesTheSelectedForm) {
  msgcallback_pushW(&OnPushW);
  msgcallback_push(&OnPushA);  // the last registration decides: ANSI
  RegisterAndLogin();
  ASSERT_TRUE(cloud.Push(116, FakeCloud::MessageBody(7, "hi")));
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 7, 5000, &e));
  EXPECT_EQ(e.text, "hi");
  msgcallback_pushW(&OnPushW);
  ASSERT_TRUE(cloud.Push(116, FakeCloud::MessageBody(8, "你好")));
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushW", 8, 5000, &e));
  EXPECT_EQ(e.text, "你好");
  EXPECT_EQ(CallbackLog::Get().Count("pushA", 8), 0u);
}

TEST_F(CloudPushTest, AnsiFormGetsTheCodePage) {
  static std::string raw;
  msgcallback_push([](int, const char* text) {
    raw = text;
    CallbackLog::Get().Add({"pushA", 1, ""});
  });
  RegisterAndLogin();
  ASSERT_TRUE(cloud.Push(116, FakeCloud::MessageBody(1, "中")));
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 1, 5000));
  EXPECT_EQ(raw, "\xD6\xD0");
}

TEST_F(CloudPushTest, LoginMessageReachesTheLoginCallback) {
  msgcallback_loginW(&OnLoginW);
  RegisterAndLogin();
  ASSERT_TRUE(cloud.Push(117, FakeCloud::MessageBody(5, "notice")));
  CallbackEvent e;
  ASSERT_TRUE(CallbackLog::Get().WaitFor("loginW", 5, 5000, &e));
  EXPECT_EQ(e.text, "notice");
}

TEST_F(CloudPushTest, StreamOfFramesOverTheSocket) {
  msgcallback_push(&OnPushA);
  RegisterAndLogin();
  Bytes two = Concat({cloud.PushFrame(116, FakeCloud::MessageBody(1, "a")),
                      cloud.PushFrame(116, FakeCloud::MessageBody(2, "b"))});
  ASSERT_TRUE(cloud.SendToSession(two));
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 2, 5000));
  EXPECT_EQ(CallbackLog::Get().Count("pushA", 1), 1u);
  Bytes split = cloud.PushFrame(116, FakeCloud::MessageBody(3, "split"));
  ASSERT_TRUE(cloud.SendToSession(Bytes(split.begin(), split.begin() + 20)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(CallbackLog::Get().Count("pushA", 3), 0u);
  ASSERT_TRUE(cloud.SendToSession(Concat({Bytes(split.begin() + 20, split.end()), {0x00, 0x17},
                                          cloud.PushFrame(116, FakeCloud::MessageBody(4, "after garbage"))})));
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 4, 5000));
  EXPECT_EQ(CallbackLog::Get().Count("pushA", 3), 1u);
}

TEST_F(CloudPushTest, UnopenablePushesAreDropped) {
  msgcallback_push(&OnPushA);
  RegisterAndLogin();
  // A broken envelope, an unknown command and the ignored command 29 call
  // nothing; the push after them still arrives.
  Bytes broken = fakecloud::Payload(116, cloud.options().pushKey, FakeCloud::MessageBody(1, "x"));
  broken[20] = 0x07;  // cipher length no multiple of 16
  ASSERT_TRUE(cloud.SendToSession(fakecloud::Frame(broken)));
  Bytes unknown = cloud.PushFrame(77, FakeCloud::MessageBody(2, "x"));
  Bytes ignored = cloud.PushFrame(29, FakeCloud::MessageBody(3, "x"));
  ASSERT_TRUE(cloud.SendToSession(Concat({unknown, ignored})));
  ASSERT_TRUE(cloud.Push(116, FakeCloud::MessageBody(9, "last")));
  ASSERT_TRUE(CallbackLog::Get().WaitFor("pushA", 9, 5000));
  EXPECT_EQ(CallbackLog::Get().Events().size(), 1u);
}

TEST_F(CloudPushTest, LoginExRequestIsAnswered) {
  static std::string asked;
  msgcallback_loginex([](int value, const char* text, char* reply) {
    asked = std::to_string(value) + ":" + qn::AnsiToUtf8(text);
    std::strcpy(reply, "\xB4\xF0\xB8\xB4 ok");  // "答复 ok" in GBK
  });
  RegisterAndLogin();
  uint16_t port = cloud.OpenAnswerListener();
  ASSERT_TRUE(cloud.Push(118, FakeCloud::LoginExBody(42, port, "问题")));
  auto answer = cloud.WaitForAnswer(5000);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(std::string(answer->begin(), answer->end()), "\xA5\xA6" "答复 ok");
  EXPECT_EQ(asked, "42:问题");
}

TEST_F(CloudPushTest, LoginExWideForm) {
  msgcallback_loginexW([](int, const char16_t*, char16_t* reply) { std::u16string(u"宽").copy(reply, 1); });
  RegisterAndLogin();
  uint16_t port = cloud.OpenAnswerListener();
  ASSERT_TRUE(cloud.Push(118, FakeCloud::LoginExBody(1, port, "q")));
  auto answer = cloud.WaitForAnswer(5000);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(std::string(answer->begin(), answer->end()), "\xA5\xA6" "宽");
}

TEST_F(CloudPushTest, LoginExWithoutCallbackAnswersTheTwoBytes) {
  RegisterAndLogin();
  uint16_t port = cloud.OpenAnswerListener();
  ASSERT_TRUE(cloud.Push(118, FakeCloud::LoginExBody(1, port, "q")));
  auto answer = cloud.WaitForAnswer(5000);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, (Bytes{0xA5, 0xA6}));
}

}  // namespace
