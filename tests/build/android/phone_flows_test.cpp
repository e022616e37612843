// The phone flows against the fake adb and the fake phone: the device
// connect worker, the debug start on the phone, the script and debug-app
// installs' search for a phone, the app list reader and the Wi-Fi history.
// Waits go to the recording host, which moves nothing and returns at once.
#include "build_android/phone_flows.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "build_android/adb_output.h"
#include "build_android/android_debug.h"
#include "build_android/device_protocol.h"
#include "build_fixture.h"
#include "link_fixture.h"
#include "loopback.h"
#include "platform/text.h"

namespace qk::android::test {
namespace {

using Lines = std::vector<std::string>;

class FlowHost : public IPhoneFlowHost {
 public:
  void Output(const std::string& line, bool error) override {
    std::lock_guard<std::mutex> lock(mutex);
    rows.push_back(error ? "!" + line : line);
  }
  void Progress(int position) override { progress.push_back(position); }
  void Status(const std::string& text) override { status.push_back(text); }
  void MessageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back(caption.empty() ? text : caption + "|" + text);
  }
  void SetTitleDevice(const std::string& device) override { titles.push_back(device); }
  bool ChooseDevice() override {
    ++chooses;
    if (chooseSerial.empty()) return false;
    SetSelectedDeviceSerial(chooseSerial);
    return true;
  }
  bool Wait(int ms) override {
    waits.push_back(ms);
    return true;
  }
  std::mutex mutex;
  Lines rows, status, boxes, titles;
  std::vector<int> progress, waits;
  int chooses = 0;
  std::string chooseSerial;
};

// Writes the script package and the APK the steps expect.
class FakePackager : public IAndroidPackager {
 public:
  bool BuildQapRC(const qk::build::BuildProject& p, uint8_t, qk::build::IBuildHost&) override {
    ++packages;
    return ok && WriteFile(p.buildFolder + "/qap.rc", "PACKAGE");
  }
  bool GenerateApk(const qk::build::BuildProject& p, uint8_t, qk::build::IBuildHost&) override {
    ++apks;
    return ok && WriteFile(p.buildFolder + "/" + ::WideToUtf8(p.projectName) + ".apk", "APK");
  }
  static bool WriteFile(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return true;
  }
  bool ok = true;
  int packages = 0, apks = 0;
};

std::string Getprop(const std::string& serial, const std::string& prop) {
  return "-s " + serial + " shell getprop " + prop;
}

void AddPhone(fakephone::AdbScenario& s, const std::string& serial, const std::string& version = "3.1") {
  s.Rule(Getprop(serial, "ro.product.brand"), {"Brand"});
  s.Rule(Getprop(serial, "ro.product.model"), {serial + "-model"});
  s.Rule(Getprop(serial, "ro.build.version.release"), {"12"});
  s.Rule("-s " + serial + " shell dumpsys package app.test.dev", {"  versionName=" + version});
}

bool Logged(const Lines& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }
bool LoggedPrefix(const Lines& log, const std::string& prefix) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

bool AcceptAll(const std::string& package) { return !package.empty(); }

class FlowTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    scenario->Phone(phone.controlPort());
    SetLastDevice("", "");
    g_DeviceDialogSelectOnly = false;
  }
  FlowHost flow;
};

TEST(AppListTest, Records) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::string>> apps;  // name, package, start, others...
  } cases[] = {
      {"{A,a.b,.Main,.S1,.S2}{B,c.d,.M,}", {{"A", "a.b", ".Main", ".S1", ".S2"}, {"B", "c.d", ".M"}}},
      {"{X,p.q}", {{"X", "", "", "p.q"}}},
      {"-1", {}},
      {"", {}},
      {"{}{}", {}},
      {"{{A,{b,c}", {{"A", "b", "", "c"}}},
      {"junk{A,b,c,d}tail", {{"junkA", "b", "c", "d"}}},
      {"{solo}", {{"", "", "", "solo"}}},
      {"{A,b,c}}", {{"A", "b", "", "c"}}}, {"{A,b,c,}", {{"A", "b", "c"}}},
  };
  for (const Case& c : cases) {
    const std::vector<PHONE_APP_RECORD> got = ParseAppList(c.text);
    ASSERT_EQ(got.size(), c.apps.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      std::vector<std::string> flat{got[i].name, got[i].package, got[i].startActivity};
      flat.insert(flat.end(), got[i].others.begin(), got[i].others.end());
      EXPECT_EQ(flat, c.apps[i]) << c.text << " #" << i;
    }
  }
}

TEST(AppListTest, SixteenMegabytesOfCommas) {
  const std::string text = "{" + std::string(16 * 1024 * 1024, ',') + "}{" + std::string(1000, '{') + "A";
  const std::vector<PHONE_APP_RECORD> got = ParseAppList(text);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].name.empty());
  EXPECT_TRUE(got[0].others.empty());
  EXPECT_EQ(ParseAppList("{A,b,c,,x,,}")[0].others, Lines{"x"});
}

TEST(IpHistoryTest, AddsDropsAndKeeps) {
  struct Case {
    Lines before;
    std::string ip;
    Lines after;
  } cases[] = {
      {{}, "1.1.1.1", {"1.1.1.1"}},
      {{"1", "2", "3", "4", "5"}, "6", {"2", "3", "4", "5", "6"}},
      // A reconnect to a listed address keeps all five.
      {{"1", "2", "3", "4", "5"}, "3", {"1", "2", "3", "4", "5"}},
      {{"1", "1"}, "1", {"1", "1"}},
      {{"1", "2"}, "3", {"1", "2", "3"}},
  };
  for (Case c : cases) {
    AddToIpHistory(c.before, c.ip);
    EXPECT_EQ(c.before, c.after) << c.ip;
  }
}

TEST(IpHistoryTest, OnlyDottedQuadsAreUsed) {
  for (const char* bad : {"", "1.2.3", "1.2.3.256", "a.b.c.d", "1.2.3.4;reboot", "1.2.3.4 ", "\x01\xff"})
    EXPECT_EQ(UsableAddress(bad), "") << bad;
  EXPECT_EQ(UsableAddress("10.0.0.7"), "10.0.0.7");
  const std::string text = WifiFailureText();
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);
  EXPECT_NE(text.find("\n1、未勾选【USB调试】选项。"), std::string::npos);
  EXPECT_NE(text.find("若以上原因都排除了,还是连接不是,那么建议使用USB连接。"), std::string::npos);
}

TEST_F(FlowTest, ConnectingAnotherDeviceRepointsTheOthersFirst) {
  DeviceConnectJob job{"S2", "Brand - two", {"S1", "S3"}};
  SetLastDevice("S1", "one");
  DeviceConnectWorker(job, flow);
  const Lines log = scenario->Log();
  for (const char* other : {"S1", "S3"}) {
    EXPECT_TRUE(Logged(log, std::string("-s ") + other + " forward tcp:12580 tcp:20000")) << other;
    EXPECT_TRUE(Logged(log, std::string("-s ") + other + " forward tcp:12581 tcp:20001")) << other;
  }
  EXPECT_FALSE(LoggedPrefix(log, "-s S2 forward --remove"));
  EXPECT_EQ(flow.titles, Lines{"Brand - two"});
  // The heartbeat answered at once: nothing forwarded for the chosen one.
  EXPECT_TRUE(flow.waits.empty());
}

TEST_F(FlowTest, ChoosingTheLastDeviceAgainRepointsNothing) {
  SetLastDevice("s2", "two");  // case-blind
  DeviceConnectWorker({"S2", "two", {"S1"}}, flow);
  EXPECT_FALSE(LoggedPrefix(scenario->Log(), "-s S1"));
}

TEST_F(FlowTest, TwentyFailedHeartbeatsTellTheStartFailed) {
  phone.SetHeartbeat("no");
  DeviceConnectWorker({"S1", "one", {}}, flow);
  const Lines log = scenario->Log();
  EXPECT_TRUE(Logged(log, "-s S1 shell am start -n app.test.dev/.StartActivity"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "-s S1 forward tcp:12580 tcp:10086"), 2);
  EXPECT_EQ(flow.waits, std::vector<int>(21, 1000));
  EXPECT_EQ(flow.boxes, Lines{kDebugAppStartFailedText});
  EXPECT_EQ(flow.titles, Lines{""});
  EXPECT_EQ(GetSelectedDeviceSerial(), "S1");
  EXPECT_GE(phone.heartbeatConnections(), 20);
}

class DebugFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    fixture.WriteGoodSources();
    fixture.project.platform = 1;
    mapping.breakpointCount = 1;
    mapping.breakpoints[0].setLineNum(7);
    mapping.breakpoints[0].setFielName(u"/p/demo.q");
    const int fd = fakecloud::ListenOn(0);
    base = fakecloud::PortOf(fd);
    close(fd);
    if (base > 65000) base = 40000;
  }
  void ScriptOpen() {
    phone.ScriptRequest({fakephone::Read(11), fakephone::Send("ok"), fakephone::ReadSome(),
                         fakephone::Send("x:30123")});
  }
  bool Run() {
    return RunAndroidDebug(fixture.project, lastIp, mapping, session, sessionFlag, flow, build.host, &packager,
                           AcceptAll);
  }
  qk::buildtest::FixtureProject fixture;
  qk::buildtest::RecordingHost build;
  FakePackager packager;
  qk::build::DEBUG_MAPPING mapping{};
  std::string lastIp;
  uint16_t base = 40000;
  AndroidDebugSession session{DebugSessionSetup{nullptr, base, static_cast<uint16_t>(base + 200)}};
  std::atomic<bool> sessionFlag{false};
};

TEST_F(DebugFlowTest, F5SendsTheFileTheTableAndTheStart) {
  AndroidDebugSession own{DebugSessionSetup{nullptr, base, static_cast<uint16_t>(base + 200)}};
  g_DebugAppConnected = true;
  SetSelectedDeviceSerial("S1");
  ScriptOpen();
  ASSERT_TRUE(RunAndroidDebug(fixture.project, lastIp, mapping, own, sessionFlag, flow, build.host, &packager,
                              AcceptAll));
  EXPECT_EQ(flow.rows, (Lines{"代码编译成功。", ">开始发送调试数据...", ">调试数据发送成功...", ">正在调试中..."}));
  EXPECT_TRUE(sessionFlag.load());
  const size_t fileBytes = 12 + 260 + 7;
  const size_t all = fileBytes + 12 + kBreakpointTableBytes + 12;
  ASSERT_TRUE(phone.WaitChannelBytes(all, 5000));
  const std::string bytes = phone.ChannelBytes();
  const int id = own.sessionId();
  EXPECT_EQ(bytes.substr(0, 12), fakephone::PacketHeader(kPacketFile, 7, id));
  EXPECT_EQ(bytes.substr(12, 4), std::string("qa\0\0", 4));
  EXPECT_EQ(bytes.substr(12 + 260, 7), "PACKAGE");
  EXPECT_EQ(bytes.substr(fileBytes, 12), fakephone::PacketHeader(kPacketBreakpoints, kBreakpointTableBytes, 0));
  EXPECT_EQ(bytes.substr(fileBytes + 12, 4), std::string("\1\0\0\0", 4));
  EXPECT_EQ(bytes.substr(all - 12), fakephone::PacketHeader(kPacketStart, 0, 0));
}

TEST_F(DebugFlowTest, F5WithoutAPhone) {
  scenario->Rule("devices", {"List of devices attached", ""});
  for (const std::string& last : {std::string(), std::string("10.0.0.9")}) {
    flow.rows.clear();
    flow.boxes.clear();
    lastIp = last;
    scenario->Rule("connect 10.0.0.9", {"unable to connect to 10.0.0.9:5555"});
    EXPECT_FALSE(Run());
    EXPECT_EQ(flow.rows, (Lines{"代码编译成功。", ">检测USB连接的设备...", ">未检测到USB连接的设备...",
                                ">尝试连接上次WIFI连接设备...", ">WIFI连接失败...",
                                ">未检测到手机设备，程序已退出..."}))
        << last;
    EXPECT_EQ(flow.boxes, Lines{kNoPhoneText});
  }
  EXPECT_TRUE(Logged(scenario->Log(), "connect 10.0.0.9"));
}

TEST_F(DebugFlowTest, F5WithTwoPhonesAndTheChoiceCancelled) {
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  AddPhone(*scenario, "S1");
  AddPhone(*scenario, "S2");
  EXPECT_FALSE(Run());
  EXPECT_EQ(flow.chooses, 1);
  EXPECT_FALSE(sessionFlag.load());
  EXPECT_EQ(flow.rows.back(), ">检测USB连接的设备...");
}

TEST_F(DebugFlowTest, F5WhenTheDebugAppNeverAnswers) {
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", ""});
  AddPhone(*scenario, "S1");
  scenario->Rule("-s S1 shell am start*", {"Starting: Intent { cmp=app.test.dev/.StartActivity }"});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Logged(scenario->Log(), "-s S1 shell am start -n app.test.dev/app.test.dev.StartActivity"));
  EXPECT_EQ(flow.waits, std::vector<int>(10, 500));
  ASSERT_GE(flow.rows.size(), 2u);
  EXPECT_EQ(flow.rows[flow.rows.size() - 2], "错误:启动调试APP失败。");
  EXPECT_EQ(flow.rows.back(), kDebugFailedEnd);
  EXPECT_FALSE(sessionFlag.load());
}

TEST_F(DebugFlowTest, F5FailuresEachEndTheRun) {
  g_DebugAppConnected = true;
  SetSelectedDeviceSerial("S1");
  {  // The compile fails.
    fixture.WriteEntry("这不是脚本(((");
    EXPECT_FALSE(Run());
    EXPECT_EQ(flow.rows, (Lines{"错误:CompileProcess失败。", kDebugFailedEnd}));
    fixture.WriteGoodSources();
  }
  {  // The package fails.
    flow.rows.clear();
    packager.ok = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(flow.rows, (Lines{"错误:QKBuildAndroidQapRC失败。", kDebugFailedEnd}));
    packager.ok = true;
  }
  {  // The session cannot be opened.
    flow.rows.clear();
    const int gone = fakecloud::ListenOn(0);
    DeviceLinkSetup setup = GetDeviceLinkSetup();
    setup.requestPort = fakecloud::PortOf(gone);
    close(gone);
    SetDeviceLinkSetup(setup);
    EXPECT_FALSE(Run());
    EXPECT_EQ(flow.rows.back(), kDebugFailedEnd);
    EXPECT_EQ(flow.rows[flow.rows.size() - 2], "错误:交互通信数据失败。");
    EXPECT_FALSE(sessionFlag.load());
  }
}

TEST_F(DebugFlowTest, ScriptInstallOnTheAnsweringPhone) {
  g_DebugAppConnected = true;
  SetSelectedDeviceSerial("S1");
  scenario->Rule("-s S1 install -r*", {"Success"});
  scenario->Rule("-s S1 shell am start*", {"Starting: Intent"});
  InstallScript(fixture.project, "com.qk.demo", lastIp, flow, build.host, &packager, AcceptAll);
  EXPECT_EQ(flow.rows, (Lines{">开始安装APK...", ">安装APK成功..."}));
  EXPECT_EQ(flow.boxes, Lines{"脚本安装|脚本 demo 安装成功"});
  const Lines log = scenario->Log();
  EXPECT_TRUE(Logged(log, "-s S1 shell am start -n com.qk.demo/.UserActivity"));
  EXPECT_FALSE(Logged(log, "devices"));
  // A failed install.
  flow.rows.clear();
  flow.boxes.clear();
  scenario->ClearRules().Rule("-s S1 install -r*", {"Failure [INSTALL_FAILED]"});
  InstallScript(fixture.project, "com.qk.demo", lastIp, flow, build.host, &packager, AcceptAll);
  const std::string apk = fixture.project.buildFolder + "/demo.apk";
  EXPECT_EQ(flow.rows, (Lines{">开始安装APK...", "!脚本安装失败:" + apk, ">安装APK失败..."}));
}

TEST_F(DebugFlowTest, ScriptInstallWithTwoPhonesCancelledAndOnWindows) {
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  AddPhone(*scenario, "S1");
  AddPhone(*scenario, "S2");
  InstallScript(fixture.project, "com.qk.demo", lastIp, flow, build.host, &packager, AcceptAll);
  EXPECT_EQ(flow.chooses, 1);
  EXPECT_EQ(flow.rows.back(), ">安装APK失败...");
  EXPECT_FALSE(LoggedPrefix(scenario->Log(), "-s S1 install"));
  EXPECT_FALSE(LoggedPrefix(scenario->Log(), "-s S2 install"));
  flow.rows.clear();
  fixture.project.platform = 0;
  InstallScript(fixture.project, "com.qk.demo", lastIp, flow, build.host, &packager, AcceptAll);
  EXPECT_TRUE(flow.rows.empty());
  EXPECT_EQ(packager.apks, 1);
}

TEST_F(FlowTest, DebugAppInstallTarget) {
  g_DebugAppConnected = true;
  EXPECT_TRUE(FindDebugAppTarget("", flow));
  EXPECT_TRUE(scenario->Log().empty());
  g_DebugAppConnected = false;
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  AddPhone(*scenario, "S1");
  AddPhone(*scenario, "S2");
  EXPECT_FALSE(FindDebugAppTarget("", flow));
  EXPECT_EQ(flow.chooses, 1);
  flow.chooseSerial = "S2";
  EXPECT_TRUE(FindDebugAppTarget("", flow));
  EXPECT_EQ(GetSelectedDeviceSerial(), "S2");
  scenario->ClearRules().Rule("devices", {"List of devices attached", ""});
  EXPECT_FALSE(FindDebugAppTarget("bogus", flow));
  EXPECT_EQ(flow.boxes, Lines{kNoDeviceFoundText});
}

}  // namespace
}  // namespace qk::android::test
