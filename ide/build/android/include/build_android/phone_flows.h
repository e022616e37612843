// The phone commands of the environment without their windows: choosing and
// connecting a device, the Wi-Fi address history, the debug start on the
// phone, the script install, the debug-app install's search for a device and
// the phone's app list. Each flow reports through an IPhoneFlowHost, which
// the UI half points at the frame and its dialogs; the flows run on workers
// and take every project value by copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "build/compile.h"
#include "build/debug_mapping.h"

namespace qk::android {

class AndroidDebugSession;

// ---- State shared by the dialogs and the flows ----

// Set by the debug-app install before it may open the device list: choosing
// a device then only selects it.
extern std::atomic<bool> g_DeviceDialogSelectOnly;
// Set by the update worker once the install returned.
extern std::atomic<bool> g_DebugAppUpdateDone;
// The device the device list connected last (under the link's lock).
std::string GetLastDeviceSerial();
std::string GetLastDeviceName();
void SetLastDevice(const std::string& serial, const std::string& name);

// What a flow tells and asks of the environment.
class IPhoneFlowHost {
 public:
  virtual ~IPhoneFlowHost() = default;
  // One output-pane row; error rows are marked.
  virtual void Output(const std::string& line, bool error) = 0;
  // The frame's progress display: -1 shows it, 0 removes it, 1..100 a position.
  virtual void Progress(int position) = 0;
  virtual void Status(const std::string& text) = 0;
  // A modal box; an empty caption is the environment's own.
  virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
  // The device text of the main title (empty: none).
  virtual void SetTitleDevice(const std::string& device) = 0;
  // Shows the device list dialog modally; true when it closed with OK.
  virtual bool ChooseDevice() = 0;
  // Waits `ms`; false when the program is quitting.
  virtual bool Wait(int ms) = 0;
};

// Makes the phone's packages of a compiled Android project: the script
// package qap.rc in the build folder, and the installable APK
// "<build folder>/<project name>.apk". The build commands give the flows one
// over the Android build driver; without one, both fail.
class IAndroidPackager {
 public:
  virtual ~IAndroidPackager() = default;
  virtual bool BuildQapRC(const qk::build::BuildProject& project, uint8_t buildByte, qk::build::IBuildHost& host) = 0;
  virtual bool GenerateApk(const qk::build::BuildProject& project, uint8_t buildByte, qk::build::IBuildHost& host) = 0;
};

// The checks a package name passes before adb sees it (the project file's rule).
using PackageCheck = std::function<bool(const std::string&)>;

// ---- Texts ----
constexpr char kNoDeviceFoundText[] = "没有找到设备，请插入设备或者是打开USB调试。";
constexpr char kChooseRowFirstText[] = "请先选择要连接的设备,再点击连接!";
constexpr char kDebugAppStartFailedText[] = "调试QKAPP启动异常!";
constexpr char kNoPhoneText[] = "未检测到手机设备.";
constexpr char kDebugFailedEnd[] = ">出现错误，已退出调试。";
constexpr char kWifiEnterAddressText[] = "请输入远端设备的IP地址";
constexpr char kAppListFailedText[] = "获取APP信息失败";
constexpr char kConnectPhoneFirstText[] = "请先连接手机设备再操作!";
constexpr char kBreakpointResendFailedText[] = "错误:发送断点内容失败。";

// ---- Device connect (the device list's worker) ----

struct DeviceConnectJob {
  std::string serial;                     // the chosen row's
  std::string name;
  std::vector<std::string> otherSerials;  // every other listed row's
};
// Re-points the other devices' forwards (unless the chosen one was connected
// last), forwards the chosen one and waits for its debug app, starting it
// when it does not answer: 20 heartbeats 1 s apart.
void DeviceConnectWorker(const DeviceConnectJob& job, IPhoneFlowHost& host);

// ---- Finding a phone ----

// The value of "LASTCONNECT"/"IP" when it is a dotted quad, else empty.
std::string UsableAddress(const std::string& setting);
// USB devices, then the last Wi-Fi address: the number of devices found,
// with the output rows of the search. Progress positions: `listPos` before
// the USB search, `wifiPos` (0: none) before the Wi-Fi attempt.
int DetectPhone(const std::string& lastConnectIp, IPhoneFlowHost& host, int listPos, int wifiPos);
// The rows and the box of a search that found nothing (after ">WIFI连接失败...").
void TellNoPhone(IPhoneFlowHost& host);
// With `count` devices found: true when one is selected and forwarded
// (several: the one already selected, else the user's choice).
bool SelectPhone(int count, IPhoneFlowHost& host);

// ---- Debugging on the phone ----

// The debug start after a phone is connected: the debug app started when it
// does not answer (10 heartbeats 500 ms apart), the session opened, the
// package, the breakpoints and the start command sent. False after a
// failure row; the session flag is then clear.
bool SendAndroidDebugData(const qk::build::BuildProject& project, const qk::build::DEBUG_MAPPING& breakpoints,
                          AndroidDebugSession& session, std::atomic<bool>& sessionFlag, IPhoneFlowHost& host,
                          const PackageCheck& packageAccepted);
// The whole start: compile, script package, the phone found and
// SendAndroidDebugData. True while the phone debugs.
bool RunAndroidDebug(const qk::build::BuildProject& project, const std::string& lastConnectIp,
                     const qk::build::DEBUG_MAPPING& breakpoints, AndroidDebugSession& session,
                     std::atomic<bool>& sessionFlag, IPhoneFlowHost& host, qk::build::IBuildHost& buildHost,
                     IAndroidPackager* packager, const PackageCheck& packageAccepted);

// ---- Installs ----

// The script install: compile, the APK, a phone found, the APK installed and
// its UserActivity started. Does nothing for a project of another platform.
void InstallScript(const qk::build::BuildProject& project, const std::string& packageName,
                   const std::string& lastConnectIp, IPhoneFlowHost& host, qk::build::IBuildHost& buildHost,
                   IAndroidPackager* packager, const PackageCheck& packageAccepted);
// The device the debug-app install goes to: the answering one, the only one
// found (USB, then the last Wi-Fi address) or the user's choice; false when
// there is none (said) or the choice was cancelled.
bool FindDebugAppTarget(const std::string& lastConnectIp, IPhoneFlowHost& host);

// ---- The app list ----

struct PHONE_APP_RECORD {
  std::string name, package, startActivity;
  std::vector<std::string> others;  // the other activities
};
// The records of an app list text in the order received: each record ends
// at a "}" (every "{" inside removed), its fields are separated by ","; the
// text after the last "}" is no record. "-1" gives none; empty other
// activities are left out.
std::vector<PHONE_APP_RECORD> ParseAppList(std::string_view text);

// ---- The Wi-Fi address history ----

constexpr size_t kIpHistoryMax = 5;
// Appends `ip` unless it is listed already; a full list drops its first entry
// to make room.
void AddToIpHistory(std::vector<std::string>& history, const std::string& ip);
// The reasons shown after a failed Wi-Fi connect, blanks and tabs removed.
std::string WifiFailureText();

}  // namespace qk::android
