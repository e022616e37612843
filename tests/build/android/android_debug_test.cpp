// The Android debug session against the fake phone: the session dialogue,
// the channel's forward and connection, the packets sent byte for byte, the
// receiver's framing and faults, and the session's close.
#include "build_android/android_debug.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <regex>
#include <thread>

#include "build_android/device_protocol.h"
#include "link_fixture.h"
#include "loopback.h"
#include "platform/text.h"

namespace qk::android::test {
namespace {

using namespace std::chrono_literals;

class RecordingSessionHost : public IDebugSessionHost {
 public:
  void DebugPaused(int line, const std::u16string& path) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back("paused " + std::to_string(line) + " " + ::WideToUtf8(path) +
                     (session && session->paused() ? " (flag already set)" : ""));
    changed.notify_all();
  }
  void DeviceDump(const std::string& dump) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back("dump " + dump + (session && session->paused() ? " (flag already set)" : ""));
    changed.notify_all();
  }
  void PrintLines(const std::vector<std::u16string>& lines) override {
    std::lock_guard<std::mutex> lock(mutex);
    std::string joined = "print";
    for (const std::u16string& l : lines) joined += "[" + ::WideToUtf8(l) + "]";
    events.push_back(joined);
    changed.notify_all();
  }
  bool WaitEvents(size_t n, std::chrono::milliseconds limit = 5000ms) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, limit, [&] { return events.size() >= n; });
  }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
  const AndroidDebugSession* session = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
};

std::string Le32(int32_t v) { return fakephone::PacketHeader(v, 0, 0).substr(0, 4); }

std::string Header(int32_t type, int32_t length, int32_t session) {
  return fakephone::PacketHeader(type, length, session);
}

// Tests running beside each other each search their own stretch of ports,
// starting at one the system just handed out, so two fake channels never
// meet; the default range is tested once on its own.
uint16_t OwnPortBase() {
  const int fd = fakecloud::ListenOn(0);
  const uint16_t port = fakecloud::PortOf(fd);
  close(fd);
  return port > 65000 ? 40000 : port;
}

class DebugSessionTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    scenario->Phone(phone.controlPort());
    SetSelectedDeviceSerial("emu1");
    sessionHost.session = &session;
  }
  void ScriptOpen(const std::string& reply = "x:30123") {
    phone.ScriptRequest({fakephone::Read(11), fakephone::Send("ok"), fakephone::ReadSome(), fakephone::Send(reply)});
  }
  void Open() {
    ScriptOpen();
    ASSERT_TRUE(session.OpenDebugSession());
    ASSERT_TRUE(phone.WaitChannel(5000));
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Box& b : host.Boxes()) texts.push_back(b.text);
    return texts;
  }

  RecordingSessionHost sessionHost;
  const uint16_t base = OwnPortBase();
  AndroidDebugSession session{DebugSessionSetup{&sessionHost, base, static_cast<uint16_t>(base + 200)}};
};

TEST_F(DebugSessionTest, OpenTellsThePhoneTheIdAndForwardsTheFirstFreePort) {
  const int held = fakecloud::ListenOn(kFirstChannelPort);  // -1 when someone else holds it already
  AndroidDebugSession session{DebugSessionSetup{&sessionHost}};
  ScriptOpen();
  ASSERT_TRUE(session.OpenDebugSession());
  ASSERT_TRUE(phone.WaitChannel(5000));
  const std::string bytes = phone.RequestBytes();
  ASSERT_EQ(bytes.substr(0, 11), "qkdebugdata");
  std::smatch m;
  const std::string text = bytes.substr(11);
  ASSERT_TRUE(std::regex_match(text, m, std::regex(R"(((\d+\.){3}\d+)?:10080\|(\d+))"))) << text;
  const int id = std::stoi(m[3]);
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 99);
  EXPECT_EQ(session.sessionId(), id);
  EXPECT_EQ(session.channelText(), "x");
  EXPECT_EQ(session.phonePort(), 30123);
  const int local = session.localPort();
  EXPECT_GT(local, kFirstChannelPort - 1);
  EXPECT_LE(local, kLastChannelPort);
  EXPECT_NE(local, kFirstChannelPort) << "the held port is skipped";
  const auto log = scenario->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "-s emu1 forward tcp:" + std::to_string(local) + " tcp:30123");
  EXPECT_TRUE(session.receiverRunning());
  EXPECT_TRUE(host.Boxes().empty());
  if (held >= 0) close(held);
}

TEST_F(DebugSessionTest, AReplyWithoutColonIsReadWholeAsThePort) {
  ScriptOpen("30123");
  ASSERT_TRUE(session.OpenDebugSession());
  EXPECT_EQ(session.phonePort(), 30123);
  EXPECT_EQ(session.channelText(), "");
}

TEST(SessionReplyTest, Table) {
  struct Case {
    std::string in, text;
    int port;
  } cases[] = {
      {"x:30123", "x", 30123}, {"30123", "", 30123},  {"a:b:5", "a", 0},     {"ok: 77", "ok", 77},
      {"x:99999", "x", 0},     {"x:", "x", 0},        {"", "", 0},           {"x:12ab", "x", 12},
      {std::string(40, 'a') + ":1", std::string(32, 'a').substr(0, 32), 0},
  };
  for (const Case& c : cases) {
    const SessionReply r = ParseSessionReply(c.in);
    EXPECT_EQ(r.text, c.in.find(':') < 32 ? c.text : "") << c.in;
    EXPECT_EQ(r.port, c.port) << c.in;
  }
}

TEST_F(DebugSessionTest, OpenFailuresSayWhy) {
  {  // No device selected.
    SetSelectedDeviceSerial("");
    g_DebugAppConnected = true;
    ScriptOpen();
    EXPECT_FALSE(session.OpenDebugSession());
    EXPECT_FALSE(g_DebugAppConnected.load());
    EXPECT_EQ(Texts(), std::vector<std::string>{kNoDeviceText});
    SetSelectedDeviceSerial("emu1");
    host.boxes.clear();
  }
  {  // Every port of the range held.
    const int held = fakecloud::ListenOn(0);
    const uint16_t port = fakecloud::PortOf(held);
    AndroidDebugSession narrow(DebugSessionSetup{&sessionHost, port, port});
    ScriptOpen();
    EXPECT_FALSE(narrow.OpenDebugSession());
    EXPECT_EQ(Texts(), std::vector<std::string>{kNoFreePortText});
    close(held);
    host.boxes.clear();
  }
  {  // Nothing listens behind the forward.
    phone.SetChannelPhonePort(30999);
    ScriptOpen();
    EXPECT_FALSE(session.OpenDebugSession());
    EXPECT_EQ(Texts(), std::vector<std::string>{kChannelConnectFailedText});
    EXPECT_FALSE(session.receiverRunning());
    phone.SetChannelPhonePort(30123);
    host.boxes.clear();
  }
  {  // The request port refuses.
    const int gone = fakecloud::ListenOn(0);
    DeviceLinkSetup setup = GetDeviceLinkSetup();
    setup.requestPort = fakecloud::PortOf(gone);
    close(gone);
    SetDeviceLinkSetup(setup);
    EXPECT_FALSE(session.OpenDebugSession());
    EXPECT_EQ(Texts(), std::vector<std::string>{kConnectFailedText});
  }
}

TEST_F(DebugSessionTest, CommandsGoOutByteForByte) {
  Open();
  const int id = session.sessionId();
  EXPECT_TRUE(session.SendDebugCommand({kPacketStart, 0, 0}));
  EXPECT_TRUE(session.SendDebugCommand({kPacketSingleStep, 0, 0}));
  EXPECT_TRUE(session.SendDebugCommand({kPacketProcedureStep, 0, 0}));
  std::string expected = Header(2, 0, 0) + Header(3, 0, 0) + Header(4, 0, 0);

  const std::string content = std::string("script\0bytes", 12);
  for (const char* name : {"qap.rc", "QAP.RC"}) {
    const std::string path = dir.str() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_TRUE(session.SendDebugFile(path)) << name;
    std::string field(kFileNameFieldBytes, '\0');
    std::memcpy(field.data(), "qa", 2);
    if (name[0] == 'Q') std::memcpy(field.data(), "QA", 2);
    expected += Header(8, 12, id) + field + content;
  }
  std::ofstream(dir.str() + "/qap.rc.bak") << content;
  EXPECT_FALSE(session.SendDebugFile(dir.str() + "/qap.rc.bak"));
  EXPECT_FALSE(session.SendDebugFile(dir.str() + "/other.txt"));

  qk::build::DEBUG_MAPPING mapping{};
  mapping.breakpointCount = 2;
  mapping.breakpoints[0].setLineNum(7);
  mapping.breakpoints[0].setFielName(u"/p/主.q");
  mapping.breakpoints[1].setLineNum(12);
  mapping.breakpoints[1].setFielName(u"/p/b.q");
  EXPECT_TRUE(session.SendBreakpointTable(mapping));
  std::string table(kBreakpointTableBytes, '\0');
  table.replace(0, 4, Le32(2));
  table.replace(4, 4, Le32(7));
  const std::string p0 = ::WideToUtf8(u"/p/主.q");
  table.replace(8, p0.size(), p0);
  table.replace(4 + 524, 4, Le32(12));
  table.replace(8 + 524, 6, "/p/b.q");
  expected += Header(9, 134148, 0) + table;

  ASSERT_TRUE(phone.WaitChannelBytes(expected.size(), 5000));
  EXPECT_TRUE(phone.ChannelBytes() == expected) << phone.ChannelBytes().size() << " vs " << expected.size();
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(BreakpointTableTest, CountIsClampedAndLongPathsAreCutOnACharacter) {
  qk::build::DEBUG_MAPPING mapping{};
  std::u16string longPath(200, u'路');  // 600 bytes of UTF-8
  mapping.breakpoints[0].setLineNum(3);
  mapping.breakpoints[0].setFielName(longPath.c_str());
  for (int32_t count : {-5, 0, 1, 256, 300}) {
    mapping.breakpointCount = count;
    const std::vector<unsigned char> table = BuildBreakpointTable(mapping);
    ASSERT_EQ(table.size(), 134148u);
    const int expect = count < 0 ? 0 : count > 256 ? 256 : count;
    EXPECT_EQ(DecodeLength(table.data()), expect) << count;
    if (expect > 0) {
      const std::string path(reinterpret_cast<const char*>(table.data() + 8), 520);
      const std::string stored = path.substr(0, path.find('\0'));
      EXPECT_EQ(stored.size(), 519u);  // 173 whole characters
      EXPECT_TRUE(::IsValidUtf8(stored));
    }
  }
}

TEST_F(DebugSessionTest, SendsWithoutAChannelSaySo) {
  EXPECT_FALSE(session.SendDebugCommand({kPacketStart, 0, 0}));
  qk::build::DEBUG_MAPPING mapping{};
  EXPECT_FALSE(session.SendBreakpointTable(mapping));
  EXPECT_EQ(Texts(), (std::vector<std::string>{kInvalidSocketText, kInvalidSocketText}));
}

// A byte stream in memory, handed out in the pieces asked for.
class MemorySource : public IPacketSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ReadExact(void* data, size_t n) override {
    if (bytes_.size() - at_ < n) return false;
    std::memcpy(data, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

TEST(ReceivePacketsTest, Table) {
  auto paused6 = [](int32_t line, const std::string& path, int32_t id) {
    return fakephone::Packet(6, id, Le32(line) + path);
  };
  const std::string print = fakephone::Packet(10, 42, "a\nb");
  struct Case {
    const char* what;
    int id;
    std::string stream;
    std::vector<std::string> events;
    bool paused;
  } cases[] = {
      {"stop", 42, paused6(7, "/s/主.q", 42), {"paused 7 /s/主.q"}, true},
      {"foreign id skipped without its body", 42, Header(6, 0, 41) + print, {"print[a][b]"}, false},
      {"id 0 is valid", 0, paused6(1, "x", 0), {"paused 1 x"}, true},
      {"variables", 42, fakephone::Packet(7, 42, "dump"), {"dump dump"}, true},
      {"empty print is one empty row", 42, fakephone::Packet(10, 42, ""), {"print[]"}, false},
      {"no-op ignored", 42, Header(5, 0, 42) + print, {"print[a][b]"}, false},
      {"short stop body dropped", 42, fakephone::Packet(6, 42, "abc") + print, {"print[a][b]"}, false},
      {"negative length ends", 42, Header(10, -1, 42) + print, {}, false},
      {"length over 16 MiB ends", 42, Header(10, kMaxPacketBody + 1, 42) + print, {}, false},
      {"truncated body ends", 42, Header(10, 100, 42) + "abc", {}, false},
  };
  for (const Case& c : cases) {
    RecordingSessionHost host;
    std::atomic<int> id{c.id};
    std::atomic<bool> paused{false};
    MemorySource source(c.stream);
    ReceivePackets(source, host, id, paused);
    EXPECT_EQ(host.Events(), c.events) << c.what;
    EXPECT_EQ(paused.load(), c.paused) << c.what;
  }
}

TEST_F(DebugSessionTest, ReceiverShowsTheStopBeforeSettingTheFlagAndAssemblesSplitHeaders) {
  Open();
  const int id = session.sessionId();
  const int other = (id + 1) % 100;
  ASSERT_TRUE(phone.ChannelSend(Header(6, 0, other)));
  ASSERT_TRUE(phone.ChannelSend(fakephone::Packet(6, id, Le32(7) + "/s/a.q"), 3));
  ASSERT_TRUE(sessionHost.WaitEvents(1));
  EXPECT_EQ(sessionHost.Events()[0], "paused 7 /s/a.q");
  for (int i = 0; i < 500 && !session.paused(); ++i) std::this_thread::sleep_for(2ms);
  EXPECT_TRUE(session.paused());
  EXPECT_TRUE(session.SendDebugCommand({kPacketSingleStep, 0, 0}));
  EXPECT_FALSE(session.paused());
  ASSERT_TRUE(phone.ChannelSend(fakephone::Packet(7, id, "vars")));
  ASSERT_TRUE(phone.ChannelSend(fakephone::Packet(10, id, "hi")));
  ASSERT_TRUE(sessionHost.WaitEvents(3));
  EXPECT_EQ(sessionHost.Events()[1], "dump vars");
  EXPECT_EQ(sessionHost.Events()[2], "print[hi]");
}

TEST_F(DebugSessionTest, ReceiverWithoutASocketSaysSo) {
  session.DebugChannelReceive();
  EXPECT_EQ(Texts(), std::vector<std::string>{kReceiverNoSocketText});
}

TEST_F(DebugSessionTest, CloseTellsThePhoneAndJoinsTheReceiver) {
  Open();
  phone.ScriptRequest({fakephone::Read(10), fakephone::Send("ok")});
  EXPECT_TRUE(session.EndDebugSession());
  EXPECT_EQ(phone.RequestBytes().substr(phone.RequestBytes().size() - 10), "qkdebugend");
  EXPECT_EQ(session.sessionId(), -1);
  EXPECT_FALSE(session.receiverRunning());
  for (int i = 0; i < 500 && !phone.channelClosedByPeer(); ++i) std::this_thread::sleep_for(2ms);
  EXPECT_TRUE(phone.channelClosedByPeer());
  EXPECT_FALSE(session.SendDebugCommand({kPacketStart, 0, 0}));

  // The next session picks a port and forwards again, with one receiver.
  const size_t forwards = scenario->Log().size();
  Open();
  EXPECT_EQ(phone.channelConnections(), 2);
  EXPECT_EQ(scenario->Log().size(), forwards + 1);
  EXPECT_TRUE(session.receiverRunning());
  EXPECT_EQ(Texts(), std::vector<std::string>{kInvalidSocketText});  // the send after the close
}

TEST_F(DebugSessionTest, CloseWithThePhoneGoneStillEndsTheChannel) {
  Open();
  const int gone = fakecloud::ListenOn(0);
  DeviceLinkSetup setup = GetDeviceLinkSetup();
  setup.requestPort = fakecloud::PortOf(gone);
  close(gone);
  SetDeviceLinkSetup(setup);
  EXPECT_FALSE(session.EndDebugSession());
  EXPECT_EQ(Texts(), std::vector<std::string>{kConnectFailedText});
  EXPECT_EQ(session.sessionId(), -1);
  EXPECT_FALSE(session.receiverRunning());
  for (int i = 0; i < 500 && !phone.channelClosedByPeer(); ++i) std::this_thread::sleep_for(2ms);
  EXPECT_TRUE(phone.channelClosedByPeer());
}

TEST_F(DebugSessionTest, AReceiverWaitingOnASilentPhoneEndsAtOnceOnQuit) {
  auto own = std::make_unique<AndroidDebugSession>(
      DebugSessionSetup{&sessionHost, base, static_cast<uint16_t>(base + 200)});
  ScriptOpen();
  ASSERT_TRUE(own->OpenDebugSession());
  ASSERT_TRUE(phone.WaitChannel(5000));
  std::this_thread::sleep_for(50ms);
  const auto start = std::chrono::steady_clock::now();
  own.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
}

TEST_F(DebugSessionTest, ThePhoneClosingTheChannelEndsOnlyTheReceiver) {
  Open();
  const int id = session.sessionId();
  phone.CloseChannel();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(session.sessionId(), id);
  phone.ScriptRequest({fakephone::Read(10), fakephone::Send("ok")});
  EXPECT_TRUE(session.EndDebugSession());
}

}  // namespace
}  // namespace qk::android::test

namespace qk::android::test {
namespace {

TEST_F(DebugSessionTest, ACommandToAPhoneThatLeftSaysTheSendFailed) {
  Open();
  phone.CloseChannel();
  bool sent = true;
  for (int i = 0; i < 20 && sent; ++i) {
    std::this_thread::sleep_for(20ms);
    sent = session.SendDebugCommand({kPacketStart, 0, 0});
  }
  EXPECT_FALSE(sent);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), kCommandSendFailedText);
}

}  // namespace
}  // namespace qk::android::test
