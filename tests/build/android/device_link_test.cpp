// The device link's adb commands against the fake adb: the device list, the
// forwards, installs and starts, Wi-Fi connects, the server restart, and the
// runners' deadlines on the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "build_android/device_link.h"
#include "link_fixture.h"
#include "platform/text.h"

namespace qk::android::test {
namespace {

using Lines = std::vector<std::string>;

std::string Getprop(const std::string& serial, const std::string& prop) {
  return "-s " + serial + " shell getprop " + prop;
}

// A phone answering the three property queries and the package dump.
void AddPhone(fakephone::AdbScenario& s, const std::string& serial, const std::string& brand,
              const std::string& model, const std::string& release, const std::string& appVersion = "3.1") {
  s.Rule(Getprop(serial, "ro.product.brand"), {brand});
  s.Rule(Getprop(serial, "ro.product.model"), {model});
  s.Rule(Getprop(serial, "ro.build.version.release"), {release});
  s.Rule("-s " + serial + " shell dumpsys package app.test.dev", {"  versionCode=31", "  versionName=" + appVersion});
}

bool Logged(const Lines& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

class DeviceListTest : public LinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceListTest, TheOneUsableDeviceIsSelectedAndForwarded) {
  scenario->CrLf(GetParam());
  scenario->Rule("devices", {"List of devices attached", "GOOD1\tdevice", "BAD2\tdevice", ""});
  AddPhone(*scenario, "GOOD1", "Xiaomi", "MI 9", "11");
  scenario->Rule("-s BAD2 shell*", {"error: device unauthorized."});
  EXPECT_EQ(ListDevices(), 1);
  std::vector<DEVICE_RECORD> table = GetDeviceTable();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].serial, "GOOD1");
  EXPECT_EQ(table[0].name, "Xiaomi - MI 9");
  EXPECT_EQ(table[0].osVersion, "11");
  EXPECT_EQ(table[0].debugAppVersion, "3.1");
  EXPECT_EQ(GetSelectedDeviceSerial(), "GOOD1");
  Lines log = scenario->Log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "-s GOOD1 forward tcp:12580 tcp:10086");
  EXPECT_EQ(log[log.size() - 1], "-s GOOD1 forward tcp:12581 tcp:10087");
  EXPECT_FALSE(Logged(log, "-s BAD2 forward tcp:12580 tcp:10086"));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_P(DeviceListTest, AFailingBrandQueryNamesTheDeviceByItsNumber) {
  scenario->CrLf(GetParam());
  scenario->Rule("devices", {"List of devices attached", "P1\tdevice", ""});
  scenario->Rule(Getprop("P1", "ro.product.brand"), {"error: closed"}, 1);
  scenario->Rule(Getprop("P1", "ro.product.model"), {"Pixel 7"});
  scenario->Rule(Getprop("P1", "ro.build.version.release"), {"14"});
  EXPECT_EQ(ListDevices(), 1);
  ASSERT_EQ(GetDeviceTable().size(), 1u);
  EXPECT_EQ(GetDeviceTable()[0].name, "未知品牌-0Pixel 7");
  EXPECT_EQ(GetDeviceTable()[0].debugAppVersion, "未知");
}

TEST_P(DeviceListTest, ALongSerialIsCutTo127Characters) {
  scenario->CrLf(GetParam());
  const std::string serial(200, 'S');
  scenario->Rule("devices", {"List of devices attached", serial + "\tdevice", ""});
  AddPhone(*scenario, serial, "B", "M", "10");
  EXPECT_EQ(ListDevices(), 1);
  ASSERT_EQ(GetDeviceTable().size(), 1u);
  EXPECT_EQ(GetDeviceTable()[0].serial, std::string(127, 'S'));
}

TEST_P(DeviceListTest, ReleasesThatBeginWithADigitAreListed) {
  scenario->CrLf(GetParam());
  struct {
    const char* serial;
    const char* release;
    bool listed;
  } cases[] = {{"R9", "9", true},     {"R10", "10", true},   {"R14", "14", true}, {"R44", "4.4.2", true},
               {"RQ", "Q", false},    {"RE", "", false},     {"RB", "  ", false}, {"RX", "error: closed", false}};
  Lines devices{"List of devices attached"};
  for (const auto& c : cases) {
    devices.push_back(std::string(c.serial) + "\tdevice");
    AddPhone(*scenario, c.serial, "B", "M", c.release);
  }
  scenario->Rule("devices", devices);
  EXPECT_EQ(ListDevices(), 4);
  std::vector<DEVICE_RECORD> table = GetDeviceTable();
  std::vector<std::string> listed;
  for (const DEVICE_RECORD& r : table) listed.push_back(r.serial);
  EXPECT_EQ(listed, (Lines{"R9", "R10", "R14", "R44"}));
  // More than one: nothing is selected or forwarded.
  EXPECT_EQ(GetSelectedDeviceSerial(), "");
  for (const std::string& l : scenario->Log()) EXPECT_EQ(l.find("forward"), std::string::npos) << l;
}

TEST_P(DeviceListTest, AnOutdatedServerIsTold) {
  scenario->CrLf(GetParam());
  scenario->Rule("devices", {"adb server is out of date.  killing...", "List of devices attached", "A\tdevice"});
  EXPECT_EQ(ListDevices(), 0);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "adb服务端口被占用,解决办法参照帮助文档：\n Android平台 --> 常见问题 --> 无法连接设备");
  EXPECT_EQ(scenario->Log().size(), 1u);
}

TEST_P(DeviceListTest, TheDaemonsStartNotesAreNoDevices) {
  scenario->CrLf(GetParam());
  scenario->Rule("devices", {"* daemon not running; starting now at tcp:5037", "* daemon started successfully",
                             "List of devices attached", "D1\tdevice", ""});
  AddPhone(*scenario, "D1", "B", "M", "12");
  EXPECT_EQ(ListDevices(), 1);
  EXPECT_EQ(GetSelectedDeviceSerial(), "D1");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DeviceListTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "CrLf" : "Lf"; });

TEST_F(LinkTest, UnsafeSerialsFromTheListAreNeverRun) {
  scenario->Rule("devices", {"List of devices attached", "a;reboot\tdevice", "$(id)\tdevice", ""});
  EXPECT_EQ(ListDevices(), 0);
  EXPECT_EQ(scenario->Log(), (Lines{"devices"}));
}

TEST_F(LinkTest, TheLocalDebugAppVersionComesFromTheBadging) {
  scenario->Rule("d badging*", {"package: name='app.test.dev' versionCode='4'"});
  ReadLocalDebugAppVersion();
  EXPECT_EQ(GetLocalDebugAppVersion(), "");
  scenario->ClearRules().Rule("d badging " + dir.str() + "/apk/QTestApp.apk", {"package: name='app.test.dev' versionName='5.2'"});
  ReadLocalDebugAppVersion();
  EXPECT_EQ(GetLocalDebugAppVersion(), "5.2");
}

TEST_F(LinkTest, ForwardingWithoutADeviceIsRefused) {
  g_DebugAppConnected = true;
  EXPECT_FALSE(ForwardDevicePorts());
  EXPECT_FALSE(g_DebugAppConnected.load());
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "未选择设备，请选择设备！");
  EXPECT_TRUE(scenario->Log().empty());
}

TEST_F(LinkTest, AFailedInstallShowsAdbsWords) {
  SetSelectedDeviceSerial("S1");
  scenario->Rule("-s S1 install -r*", {"Performing Streamed Install", "adb: failed to install: Failure [X]", ""});
  g_InstallSucceeded = true;
  InstallDebugApp();
  EXPECT_FALSE(g_InstallSucceeded.load());
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "安装APK失败，原因如下:\nPerforming Streamed Install\nadb: failed to install: Failure [X]");
  EXPECT_EQ(host.Boxes()[0].caption, "错误提示");
  EXPECT_EQ(scenario->Log(), (Lines{"-s S1 shell pm uninstall -k app.test.dev",
                                    "-s S1 install -r " + dir.str() + "/apk/QTestApp.apk"}));
}

TEST_F(LinkTest, ADebugAppInstallThatSucceeds) {
  SetSelectedDeviceSerial("S1");
  scenario->Rule("-s S1 install -r*", {"Success"});
  InstallDebugApp();
  EXPECT_TRUE(g_InstallSucceeded.load());
  EXPECT_TRUE(host.Boxes().empty());
  StartDebugApp();
  EXPECT_EQ(scenario->Log().back(), "-s S1 shell am start -n app.test.dev/.StartActivity");
}

TEST_F(LinkTest, AnActivityThatDoesNotStartShowsAmsWords) {
  SetSelectedDeviceSerial("S1");
  scenario->Rule("-s S1 install -r /tmp/my app.apk", {"Success"});
  scenario->Rule("-s S1 shell am start*", {"Starting: Intent { cmp=com.x.y/.Main }",
                                           "Error type 3", "Error: Activity class {com.x.y/.Main} does not exist."});
  auto accept = [](const std::string&) { return true; };
  EXPECT_FALSE(InstallAndStartUserApk("com.x.y", "Main", "/tmp/my app.apk", accept));
  EXPECT_TRUE(g_InstallSucceeded.load());
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text,
            "启动指定的Activity失败，原因如下:\nStarting: Intent { cmp=com.x.y/.Main }\nError type 3\n"
            "Error: Activity class {com.x.y/.Main} does not exist.");
  EXPECT_EQ(host.Boxes()[0].caption, "错误提示:");
  EXPECT_TRUE(host.Boxes()[0].errorIcon);
  EXPECT_EQ(scenario->Log(), (Lines{"-s S1 shell pm uninstall -k com.x.y", "-s S1 install -r /tmp/my app.apk",
                                    "-s S1 shell am start -n com.x.y/.Main"}));
}

TEST_F(LinkTest, AStartThatWorks) {
  SetSelectedDeviceSerial("S1");
  scenario->Rule("-s S1 shell am start*", {"Starting: Intent { cmp=com.x.y/com.x.y.ui.Main }"});
  EXPECT_TRUE(StartActivity("com.x.y", "com.x.y.ui.Main", [](const std::string&) { return true; }));
  EXPECT_EQ(scenario->Log(), (Lines{"-s S1 shell am start -n com.x.y/com.x.y.ui.Main"}));
  scenario->ClearRules().Rule("-s S1 shell am start -n com.x.y/bad", {"usage: am [subcommand] [options]"});
  EXPECT_FALSE(StartActivity("com.x.y", "bad", [](const std::string&) { return true; }));
}

TEST_F(LinkTest, RefusedValuesNeverReachAdb) {
  auto accept = [](const std::string&) { return true; };
  auto refuse = [](const std::string&) { return false; };
  SetSelectedDeviceSerial("S1");
  EXPECT_FALSE(InstallAndStartUserApk("com.x;reboot", "Main", "/tmp/a.apk", refuse));
  EXPECT_FALSE(InstallAndStartUserApk("com.x.y", "Main;reboot", "/tmp/a.apk", accept));
  EXPECT_FALSE(StartActivity("com.x.y", "a b", accept));
  EXPECT_FALSE(StartActivity("com x", "Main", refuse));
  EXPECT_FALSE(ConnectWifiDevice("1.2.3.4;reboot"));
  EXPECT_FALSE(ConnectWifiDevice("1.2.3.4 -s x"));
  SetSelectedDeviceSerial("S1 shell reboot");
  EXPECT_FALSE(ForwardDevicePorts());
  InstallDebugApp();
  StartDebugApp();
  UnforwardDevicePorts();
  EXPECT_TRUE(scenario->Log().empty());
  EXPECT_FALSE(g_InstallSucceeded.load());
}

TEST_F(LinkTest, AWifiConnectThatFailsKeepsTheSelectedDevice) {
  SetSelectedDeviceSerial("OLD");
  scenario->Rule("connect 10.0.0.9", {"failed to connect to '10.0.0.9:5555': Connection refused"});
  scenario->Rule("connect 10.0.0.8", {"unable to connect to 10.0.0.8:5555"});
  scenario->Rule("connect 10.0.0.7", {"connected to 10.0.0.7:5555"});
  EXPECT_FALSE(ConnectWifiDevice("10.0.0.8"));
  EXPECT_EQ(GetSelectedDeviceSerial(), "OLD");
  EXPECT_FALSE(ConnectWifiDevice("10.0.0.6"));  // no output at all
  EXPECT_EQ(GetSelectedDeviceSerial(), "OLD");
  EXPECT_TRUE(ConnectWifiDevice("10.0.0.7"));
  EXPECT_EQ(GetSelectedDeviceSerial(), "10.0.0.7:5555");
  EXPECT_EQ(scenario->Log(), (Lines{"connect 10.0.0.8", "connect 10.0.0.6", "connect 10.0.0.7"}));
}

TEST_F(LinkTest, RestartingTheServer) {
  RestartAdbServer();
  EXPECT_EQ(scenario->Log(), (Lines{"kill-server", "start-server"}));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text, "完成服务重启!");
}

// Moves the test clock on by `ms` after `afterMs` of real time.
std::thread AdvanceLater(qk::ManualClock& clock, int afterMs, int64_t ms) {
  return std::thread([&clock, afterMs, ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    clock.Advance(ms);
  });
}

TEST_F(LinkTest, AHungChildIsKilledAtItsDeadlineAndItsOutputUsed) {
  struct {
    int mode;
    int timeoutMs;
    int64_t notYet, deadline;
  } cases[] = {{0, 0, 59000, 60000}, {1, 0, 119000, 120000}, {0, 10000, 9000, 10000}};
  for (const auto& c : cases) {
    g_DeviceConnectMode = c.mode;
    scenario->ClearRules().Rule("hang", {"partial"}, 0, 600000);
    std::thread early = AdvanceLater(clock, 200, c.notYet);
    std::thread late = AdvanceLater(clock, 700, c.deadline - c.notYet);
    const auto start = std::chrono::steady_clock::now();
    AdbOutput out = RunAdbCommand({scenario->adbPath(), "hang"}, 1024, c.timeoutMs);
    const auto spent = std::chrono::steady_clock::now() - start;
    early.join();
    late.join();
    EXPECT_TRUE(out.started);
    EXPECT_EQ(out.text, "partial\n");
    EXPECT_GE(spent, std::chrono::milliseconds(650)) << "killed before its deadline";
    EXPECT_LT(spent, std::chrono::seconds(5));
  }
}

TEST_F(LinkTest, AHungWaitedProgramIsKilledAfter30Seconds) {
  scenario->Rule("kill-server", {}, 0, 600000);
  std::thread early = AdvanceLater(clock, 200, 29000);
  std::thread late = AdvanceLater(clock, 700, 1000);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(RunProgramAndWait({"kill-server"}));
  const auto spent = std::chrono::steady_clock::now() - start;
  early.join();
  late.join();
  EXPECT_GE(spent, std::chrono::milliseconds(650)) << "killed before its deadline";
  EXPECT_LT(spent, std::chrono::seconds(5));
}

TEST_F(LinkTest, TheCaptureIsCutOnACharacterBoundary) {
  std::string wide;
  for (int i = 0; i < 400; ++i) wide += "中";  // 1200 bytes
  scenario->Rule("wide", {"a" + wide});
  AdbOutput out = RunAdbCommand({scenario->adbPath(), "wide"}, 1024, 10000);
  EXPECT_EQ(out.text.size(), 1021u);  // "a" and 340 characters; a 341st would pass 1023
  EXPECT_TRUE(::IsValidUtf8(out.text));
  out = RunAdbCommand({scenario->adbPath(), "wide"}, 1, 10000);
  EXPECT_EQ(out.text, "");
}

TEST_F(LinkTest, AProgramThatCannotRunLeavesNoOutput) {
  AdbOutput out = RunAdbCommand({dir.str() + "/missing"}, 1024, 1000);
  EXPECT_FALSE(out.started);
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(ResolveTool("", dir.str() + "/missing"), "");
  EXPECT_EQ(ResolveTool(dir.str(), "x"), "");  // a folder
  dir.Write("plain", "not a program");
  EXPECT_EQ(ResolveTool((dir / "plain").string(), "x"), "");
  EXPECT_EQ(ResolveTool("", scenario->adbPath()), scenario->adbPath());
}

}  // namespace
}  // namespace qk::android::test
