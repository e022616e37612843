// The heartbeat and the phone requests against the fake phone debug app.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/threads.h"
#include "build_android/device_protocol.h"
#include "link_fixture.h"
#include "platform/quit.h"

namespace qk::android::test {
namespace {

using namespace fakephone;

TEST_F(LinkTest, HeartbeatReplies) {
  SetSelectedDeviceSerial("S1");
  struct {
    const char* reply;
    bool connected;
  } cases[] = {{"OK", true}, {"OKmore bytes", true}, {"ok", false}, {"O", false}, {"", false}, {"NO", false}};
  for (const auto& c : cases) {
    phone.SetHeartbeat(c.reply);
    g_DebugAppConnected = !c.connected;
    EXPECT_EQ(PingDebugApp(), c.connected) << c.reply;
    EXPECT_EQ(g_DebugAppConnected.load(), c.connected) << c.reply;
  }
  for (const std::string& request : phone.HeartbeatRequests()) EXPECT_EQ(request, "heart");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(LinkTest, AHeartbeatToNobodyFailsSilently) {
  SetSelectedDeviceSerial("S1");
  DeviceLinkSetup setup = GetDeviceLinkSetup();
  {
    FakePhone gone;
    setup.heartbeatPort = gone.heartbeatPort();
  }
  SetDeviceLinkSetup(setup);
  g_DebugAppConnected = true;
  EXPECT_FALSE(PingDebugApp());
  EXPECT_FALSE(g_DebugAppConnected.load());
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(LinkTest, NoHeartbeatWithoutADevice) {
  g_DebugAppConnected = true;
  EXPECT_FALSE(PingDebugApp());
  EXPECT_FALSE(g_DebugAppConnected.load());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(phone.heartbeatConnections(), 0);
}

TEST_F(LinkTest, UnforwardingEndsTheHeartbeat) {
  scenario->Phone(phone.controlPort());
  SetSelectedDeviceSerial("S1");
  ASSERT_TRUE(ForwardDevicePorts());
  EXPECT_TRUE(PingDebugApp());
  UnforwardDevicePorts("");
  EXPECT_FALSE(g_DebugAppConnected.load());
  const std::vector<std::string> expected = {
      "-s S1 forward tcp:12580 tcp:10086",   "-s S1 forward tcp:12581 tcp:10087",
      "-s S1 forward --remove tcp:12580",    "-s S1 forward tcp:12580 tcp:20000",
      "-s S1 forward --remove tcp:12581",    "-s S1 forward tcp:12581 tcp:20001"};
  EXPECT_EQ(scenario->Log(), expected);
  EXPECT_EQ(phone.ControlLines(), expected);
  EXPECT_FALSE(PingDebugApp());
}

TEST_F(LinkTest, QuitEndsAStalledHeartbeat) {
  SetSelectedDeviceSerial("S1");
  phone.SetHeartbeat("OK", true);
  SetDeviceLinkSetup([&] {
    DeviceLinkSetup s = GetDeviceLinkSetup();
    s.clock = nullptr;  // the real clock: the ping would wait its full 3 s
    return s;
  }());
  RegisterWorkerPass(WorkerThread::Heartbeat, [] { PingDebugApp(); });
  StartLongLivedThreads();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (phone.heartbeatConnections() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(phone.heartbeatConnections(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopLongLivedThreads(2000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  RegisterWorkerPass(WorkerThread::Heartbeat, {});
  qk::ResetQuitForTests();
}

std::string Bytes(size_t n) {
  std::string b(n, '\0');
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  return b;
}

TEST_F(LinkTest, ASnapshotInSegmentsIsWrittenWhole) {
  const std::string image = Bytes(100000);
  g_SnapshotModeA = 1;
  g_SnapshotModeB = 0;
  phone.ScriptRequest({Read(6), Send("OK"), Read(3), SendLength(100000), Send(image, 7)});
  const std::string path = dir.str() + "/screen.png";
  ASSERT_TRUE(FetchPhoneScreen(path));
  EXPECT_EQ(phone.RequestBytes(), "screen1|0");
  EXPECT_EQ(qk::test::ReadBytes(path), image);
}

TEST_F(LinkTest, ASnapshotThatFailsLeavesTheOldFile) {
  const std::string path = dir.str() + "/screen.png";
  struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"length 0", {Read(6), Send("OK"), Read(3), SendLength(0)}},
      {"negative", {Read(6), Send("OK"), Read(3), SendLength(-5)}},
      {"above 64 MiB", {Read(6), Send("OK"), Read(3), SendLength(64 * 1024 * 1024 + 1)}},
      {"short body", {Read(6), Send("OK"), Read(3), SendLength(1000), Send(Bytes(999)), Close()}},
      {"no ack", {Read(6), Close()}},
      {"split length then close", {Read(6), Send("OK"), Read(3), Send(std::string("\x10\x00", 2)), Close()}},
  };
  for (auto& c : cases) {
    dir.Write("screen.png", "old picture");
    phone.ScriptRequest(c.steps);
    EXPECT_FALSE(FetchPhoneScreen(path)) << c.what;
    EXPECT_EQ(qk::test::ReadBytes(path), "old picture") << c.what;
  }
  EXPECT_TRUE(host.Boxes().empty());
  std::filesystem::remove(path);
  phone.ScriptRequest({Read(6), Send("OK"), Read(3), SendLength(0)});
  EXPECT_FALSE(FetchPhoneScreen(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(LinkTest, ALengthSplitOverTwoSegmentsIsRead) {
  const std::string image = Bytes(300);
  phone.ScriptRequest({Read(6), Send("OK"), Read(3), Send(std::string("\x2c\x01\x00\x00", 4), 2), Send(image)});
  ASSERT_TRUE(FetchPhoneScreen(dir.str() + "/s.png"));
  EXPECT_EQ(qk::test::ReadBytes(dir / "s.png"), image);
}

TEST_F(LinkTest, RequestsToAPhoneThatIsNotThere) {
  DeviceLinkSetup setup = GetDeviceLinkSetup();
  {
    FakePhone gone;
    setup.requestPort = gone.requestPort();
  }
  SetDeviceLinkSetup(setup);
  dir.Write("dict.txt", "abc");
  EXPECT_FALSE(FetchPhoneScreen(dir.str() + "/x.png"));
  EXPECT_EQ(PhoneOcr(dir.str() + "/dict.txt", "0,0,1,1", "000000-000000", "0.9"), "");
  EXPECT_EQ(GetPhoneAppList(), "-1");
  ASSERT_EQ(host.Boxes().size(), 3u);
  for (const Box& b : host.Boxes()) EXPECT_EQ(b.text, "连接服务失败,请确认手机中的QK已经打开!");
}

TEST_F(LinkTest, RecognitionDialogue) {
  const std::string dictionary = Bytes(5000);
  dir.Write("dict.txt", dictionary);
  phone.ScriptRequest({Read(3), Send("OK"), Read(4), Send("OK"), Read(5000), Send("OK"), ReadSome(),
                       Send("识别结果")});
  EXPECT_EQ(PhoneOcr(dir.str() + "/dict.txt", "0,0,2000,2000", " FF0000-000000 ", "0.9 "), "识别结果");
  std::string expected = "ocr";
  expected += std::string("\x88\x13\x00\x00", 4);
  expected += dictionary;
  expected += "ocr,0,0,2000,2000,FF0000-000000,0.9";
  EXPECT_EQ(phone.RequestBytes(), expected);
}

TEST_F(LinkTest, SearchDialogueAndALongReply) {
  dir.Write("dict.txt", "d");
  std::string reply(2999, 'r');
  for (int i = 0; i < 334; ++i) reply += "中";  // 4001 bytes; byte 3072 falls inside a character
  phone.ScriptRequest({Read(7), Send("OK"), Read(4), Send("OK"), Read(1), Send("OK"), ReadSome(), Send(reply)});
  const std::string got = PhoneFindString(dir.str() + "/dict.txt", "0,0,2000,2000", "FF0000-000000", "0.9", "中 ");
  EXPECT_EQ(got, reply.substr(0, 2999 + 72));
  const std::string sent = phone.RequestBytes();
  EXPECT_EQ(sent.substr(0, 7), "findstr");
  EXPECT_EQ(sent.substr(sent.size() - 38), "ft,0,0,2000,2000,中,FF0000-000000,0.9");
}

TEST_F(LinkTest, AnUnreadableDictionaryIsTold) {
  phone.ScriptRequest({Read(3), Send("OK"), Stall()});
  EXPECT_EQ(PhoneOcr(dir.str() + "/missing.txt", "0,0,1,1", "0-0", "0.9"), "");
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "字库文件打开失败!");
}

TEST_F(LinkTest, TheAppList) {
  phone.ScriptRequest({Read(13), SendLength(13), Send("名称|包名", 3)});
  EXPECT_EQ(GetPhoneAppList(), "名称|包名");
  EXPECT_EQ(phone.RequestBytes(), "getallapkinfo");
  struct {
    const char* what;
    std::vector<Step> steps;
  } failures[] = {
      {"early close", {Read(13), Close()}},
      {"short body", {Read(13), SendLength(100), Send("abc"), Close()}},
      {"zero", {Read(13), SendLength(0)}},
      {"above 16 MiB", {Read(13), SendLength(16 * 1024 * 1024 + 1)}},
      {"negative", {Read(13), SendLength(-1)}},
  };
  for (auto& f : failures) {
    phone.ScriptRequest(f.steps);
    EXPECT_EQ(GetPhoneAppList(), "-1") << f.what;
  }
}

TEST_F(LinkTest, AnAppListThatNeverComesEndsAtItsDeadline) {
  phone.ScriptRequest({Read(13), Stall()});
  std::thread advance([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clock.Advance(29000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clock.Advance(1001);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetPhoneAppList(), "-1");
  const auto spent = std::chrono::steady_clock::now() - start;
  advance.join();
  EXPECT_GE(spent, std::chrono::milliseconds(550));
  EXPECT_LT(spent, std::chrono::seconds(3));
}

}  // namespace
}  // namespace qk::android::test
