#include "build_android/phone_flows.h"

#include <mutex>

#include "build_android/adb_output.h"
#include "build_android/android_debug.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "platform/text.h"

namespace qk::android {

std::atomic<bool> g_DeviceDialogSelectOnly{false};
std::atomic<bool> g_DebugAppUpdateDone{false};

namespace {

struct LastDevice {
  std::mutex mutex;
  std::string serial, name;
};

LastDevice& Last() {
  static LastDevice last;
  return last;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A failure row of the debug start and the row that ends it.
void DebugFailed(IPhoneFlowHost& host, const std::string& row) {
  host.Output(row, false);
  host.Output(kDebugFailedEnd, false);
}

}  // namespace

std::string GetLastDeviceSerial() {
  std::lock_guard<std::mutex> lock(Last().mutex);
  return Last().serial;
}

std::string GetLastDeviceName() {
  std::lock_guard<std::mutex> lock(Last().mutex);
  return Last().name;
}

void SetLastDevice(const std::string& serial, const std::string& name) {
  std::lock_guard<std::mutex> lock(Last().mutex);
  Last().serial = serial;
  Last().name = name;
}

void DeviceConnectWorker(const DeviceConnectJob& job, IPhoneFlowHost& host) {
  if (!SameIgnoringCase(job.serial, GetLastDeviceSerial()))
    for (const std::string& other : job.otherSerials)
      if (!SameIgnoringCase(other, job.serial)) UnforwardDevicePorts(other);
  if (PingDebugApp()) {
    host.SetTitleDevice(job.name);
    return;
  }
  SetSelectedDeviceSerial(job.serial);
  ForwardDevicePorts();
  if (PingDebugApp()) {
    host.SetTitleDevice(job.name);
    return;
  }
  StartDebugApp();
  if (!host.Wait(1000)) return;
  ForwardDevicePorts();
  for (int i = 0; i < 20; ++i) {
    if (PingDebugApp()) {
      host.SetTitleDevice(job.name);
      return;
    }
    if (!host.Wait(1000)) return;
  }
  host.MessageBox(kDebugAppStartFailedText, {});
  host.SetTitleDevice({});
}

std::string UsableAddress(const std::string& setting) { return IsDottedQuad(setting) ? setting : std::string(); }

int DetectPhone(const std::string& lastConnectIp, IPhoneFlowHost& host, int listPos, int wifiPos) {
  host.Progress(listPos);
  host.Output(">检测USB连接的设备...", false);
  int n = ListDevices();
  if (n == 0) {
    if (wifiPos) host.Progress(wifiPos);
    host.Output(">未检测到USB连接的设备...", false);
    host.Output(">尝试连接上次WIFI连接设备...", false);
    const std::string ip = UsableAddress(lastConnectIp);
    if (!ip.empty() && ConnectWifiDevice(ip)) {
      g_DeviceConnectMode = 1;
      n = ListDevices();
    }
  }
  if (n == 0) host.Output(">WIFI连接失败...", false);
  return n;
}

void TellNoPhone(IPhoneFlowHost& host) {
  host.Output(">未检测到手机设备，程序已退出...", false);
  host.Status("就绪");
  host.MessageBox(kNoPhoneText, {});
}

bool SelectPhone(int count, IPhoneFlowHost& host) {
  if (count <= 0) return false;
  if (count == 1) return true;
  if (!GetSelectedDeviceSerial().empty()) return ForwardDevicePorts();
  return host.ChooseDevice();
}

bool SendAndroidDebugData(const qk::build::BuildProject& project, const qk::build::DEBUG_MAPPING& breakpoints,
                          AndroidDebugSession& session, std::atomic<bool>& sessionFlag, IPhoneFlowHost& host,
                          const PackageCheck& packageAccepted) {
  host.Output(">开始发送调试数据...", false);
  host.Progress(-1);
  host.Progress(30);
  auto fail = [&](const std::string& row) {
    host.Progress(0);
    sessionFlag = false;
    DebugFailed(host, row);
    return false;
  };
  if (!g_DebugAppConnected.load()) {
    if (!StartActivity(kDebugAppPackage, std::string(kDebugAppPackage) + kDebugAppActivity, packageAccepted))
      return fail("错误:启动调试APP失败。");
    bool answered = false;
    for (int i = 0; i < 10 && !answered; ++i) {
      if (!host.Wait(500)) break;
      answered = g_DebugAppConnected.load();
    }
    if (!answered) return fail("错误:启动调试APP失败。");
  }
  sessionFlag = true;
  if (!session.OpenDebugSession()) return fail("错误:交互通信数据失败。");
  if (!session.SendDebugFile(project.buildFolder + "/qap.rc")) return fail("错误:发送调试文件失败。");
  host.Progress(70);
  if (!session.SendBreakpointTable(breakpoints)) return fail(kBreakpointResendFailedText);
  host.Progress(90);
  if (!session.SendDebugCommand({kPacketStart, 0, 0})) return fail("错误:启动APP调试功能失败。");
  host.Output(">调试数据发送成功...", false);
  host.Output(">正在调试中...", false);
  host.Progress(0);
  return true;
}

bool RunAndroidDebug(const qk::build::BuildProject& project, const std::string& lastConnectIp,
                     const qk::build::DEBUG_MAPPING& breakpoints, AndroidDebugSession& session,
                     std::atomic<bool>& sessionFlag, IPhoneFlowHost& host, qk::build::IBuildHost& buildHost,
                     IAndroidPackager* packager, const PackageCheck& packageAccepted) {
  qk::build::CleanProject(project, buildHost);
  const uint8_t buildByte = qk::build::BuildByteNow();
  if (!qk::build::CompileProcess(project, buildByte, buildHost)) {
    DebugFailed(host, "错误:CompileProcess失败。");
    return false;
  }
  if (!packager || !packager->BuildQapRC(project, buildByte, buildHost)) {
    DebugFailed(host, "错误:QKBuildAndroidQapRC失败。");
    return false;
  }
  host.Output("代码编译成功。", false);
  if (g_DebugAppConnected.load())
    return SendAndroidDebugData(project, breakpoints, session, sessionFlag, host, packageAccepted);
  host.Progress(-1);
  host.Status("连接设备...");
  const int n = DetectPhone(lastConnectIp, host, 10, 50);
  host.Progress(0);
  if (n == 0) {
    TellNoPhone(host);
    return false;
  }
  bool running = false;
  if (SelectPhone(n, host)) {
    host.Status("连接成功");
    running = SendAndroidDebugData(project, breakpoints, session, sessionFlag, host, packageAccepted);
  }
  host.Progress(0);
  return running;
}

void InstallScript(const qk::build::BuildProject& project, const std::string& packageName,
                   const std::string& lastConnectIp, IPhoneFlowHost& host, qk::build::IBuildHost& buildHost,
                   IAndroidPackager* packager, const PackageCheck& packageAccepted) {
  const uint8_t buildByte = qk::build::BuildByteNow();
  if (!project.isOpen || project.platform != 1) return;
  if (!qk::build::CompileProcess(project, buildByte, buildHost)) return;
  host.Progress(0);
  if (!packager || !packager->GenerateApk(project, buildByte, buildHost)) return;
  const std::string name = ::WideToUtf8(project.projectName);
  const std::string apk = project.buildFolder + "/" + name + ".apk";
  auto install = [&] {
    const bool ok = InstallAndStartUserApk(packageName, "UserActivity", apk, packageAccepted);
    if (ok) {
      host.Progress(100);
      host.MessageBox("脚本 " + name + " 安装成功", "脚本安装");
    } else {
      host.Output("脚本安装失败:" + apk, true);
    }
    return ok;
  };
  if (g_DebugAppConnected.load()) {
    host.Output(">开始安装APK...", false);
    host.Progress(50);
    const bool ok = install();
    host.Output(ok ? ">安装APK成功..." : ">安装APK失败...", false);
    host.Progress(0);
    return;
  }
  const int n = DetectPhone(lastConnectIp, host, 10, 0);
  if (n == 0) {
    host.Progress(0);
    TellNoPhone(host);
    return;
  }
  host.Output(">开始安装APK...", false);
  host.Progress(50);
  const bool ok = SelectPhone(n, host) && install();
  host.Output(ok ? ">安装APK成功..." : ">安装APK失败...", false);
  host.Progress(0);
}

bool FindDebugAppTarget(const std::string& lastConnectIp, IPhoneFlowHost& host) {
  if (g_DebugAppConnected.load()) return true;
  int n = ListDevices();
  if (n == 0) {
    const std::string ip = UsableAddress(lastConnectIp);
    if (!ip.empty() && ConnectWifiDevice(ip)) {
      g_DeviceConnectMode = 1;
      n = ListDevices();
    }
  }
  if (n == 1) return true;
  if (n > 1) return host.ChooseDevice();
  host.MessageBox(kNoDeviceFoundText, {});
  return false;
}

namespace {

// The text before the first "," of `rest`, which moves behind it; without a
// "," the field is empty and the text stays for the next step.
std::string TakeField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return {};
  std::string field(rest.substr(0, comma));
  rest.remove_prefix(comma + 1);
  return field;
}

}  // namespace

std::vector<PHONE_APP_RECORD> ParseAppList(std::string_view text) {
  std::vector<PHONE_APP_RECORD> records;
  std::string record;
  while (!text.empty()) {
    const size_t close = text.find('}');
    if (close == std::string_view::npos) break;
    record.clear();
    for (char c : text.substr(0, close))
      if (c != '{') record += c;
    text.remove_prefix(close + 1);
    if (record.empty()) continue;
    std::string_view rest = record;
    PHONE_APP_RECORD app;
    app.name = TakeField(rest);
    app.package = TakeField(rest);
    app.startActivity = TakeField(rest);
    // An empty name between two commas is no activity (and a run of commas
    // costs no memory).
    for (size_t c = rest.find(','); c != std::string_view::npos; c = rest.find(',')) {
      if (c > 0) app.others.emplace_back(rest.substr(0, c));
      rest.remove_prefix(c + 1);
    }
    if (!rest.empty()) app.others.emplace_back(rest);
    records.push_back(std::move(app));
  }
  return records;
}

void AddToIpHistory(std::vector<std::string>& history, const std::string& ip) {
  for (const std::string& entry : history)
    if (entry == ip) return;
  while (history.size() >= kIpHistoryMax) history.erase(history.begin());
  history.push_back(ip);
}

std::string WifiFailureText() {
  const std::string text =
      "连接失败可能有以下原因：\n\t\t\t\t\t\t\t  1、未勾选【USB调试】选项。\n\t\t\t\t\t\t\t  2、设备中未安装【调试APK】。\n"
      "\t\t\t\t\t\t\t  3、设备中未启动【调试APK】。\n\t\t\t\t\t\t\t  4、输入的IP地址不对。\n\t\t\t\t\t\t\t  "
      "5、输入的IP地址和PC不在一个局域网内(同一个网关内)。\n\t\t\t\t\t\t\t  "
      "若以上原因都排除了,还是连接不是,那么建议使用USB连接。";
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

}  // namespace qk::android
