// The device link: the IDE's own copy of adb, started once per operation,
// lists the phones, forwards the two local ports the debug app is reached
// through, installs and starts apps, connects phones over Wi-Fi and restarts
// the adb server; aapt reads the version of the debug app the IDE ships.
//
// Display-free: message boxes leave through the host (IDeviceLinkHost), which
// the application points at the frame. Every child runs with an argument
// vector (never through a shell), and every value from outside (serials,
// package and activity names, addresses) is checked before it goes into a
// command line. Every wait is bounded and measured on the configured clock.
// Safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace qk::android {

// What the device link tells the user.
class IDeviceLinkHost {
 public:
  virtual ~IDeviceLinkHost() = default;
  // A modal message box owned by the main window; an empty caption is the
  // environment's own; errorIcon asks for the error icon.
  virtual void MessageBox(const std::string& text, const std::string& caption, bool errorIcon) = 0;
};

struct DEVICE_RECORD {
  std::string serial;           // at most 127 characters
  std::string name;             // "<brand> - <model>" or "未知品牌-<n><model>"
  std::string osVersion;        // ro.build.version.release, at most 31 characters
  std::string debugAppVersion;  // versionName of the debug app on the phone, or "未知"
};

// The local ports of the two forwards and where they lead on the phone.
constexpr uint16_t kRequestPort = 12580;
constexpr uint16_t kHeartbeatPort = 12581;
constexpr uint16_t kPhoneRequestPort = 10086;
constexpr uint16_t kPhoneHeartbeatPort = 10087;
constexpr uint16_t kParkedRequestPort = 20000;
constexpr uint16_t kParkedHeartbeatPort = 20001;
constexpr char kDebugAppPackage[] = "app.test.dev";
constexpr char kDebugAppActivity[] = ".StartActivity";

// Deadlines of the runners, in ms.
constexpr int kWaitProgramMs = 30000;
constexpr int kDeviceListMs = 10000;
constexpr int kUsbCommandMs = 60000;
constexpr int kWifiCommandMs = 120000;

// How the link is set up; InitDeviceLink fills the tool paths.
struct DeviceLinkSetup {
  std::string adbPath;       // the adb program that is run
  std::string aaptPath;      // the aapt program that reads the shipped package
  std::string debugAppApk;   // <install>/apk/QTestApp.apk
  IDeviceLinkHost* host = nullptr;      // null: messages are dropped
  const qk::Clock* clock = nullptr;     // null: the system's clock
  // The local ports connected to; the forwards always name the fixed ports.
  // Tests point these at the fake phone's own ports.
  uint16_t requestPort = kRequestPort;
  uint16_t heartbeatPort = kHeartbeatPort;
};
void SetDeviceLinkSetup(const DeviceLinkSetup& setup);
DeviceLinkSetup GetDeviceLinkSetup();

// The tool to run: `setting` when it is not empty, else `fallback`; empty
// when that is not an existing regular executable file (links resolved).
std::string ResolveTool(const std::string& setting, const std::string& fallback);

// State of the link. The serial, the table and the local version are handed
// out by copy.
extern std::atomic<bool> g_DebugAppConnected;
extern std::atomic<int> g_DeviceConnectMode;  // 0 USB, 1 Wi-Fi
extern std::atomic<bool> g_InstallSucceeded;
std::string GetSelectedDeviceSerial();
void SetSelectedDeviceSerial(const std::string& serial);
std::vector<DEVICE_RECORD> GetDeviceTable();
std::string GetLocalDebugAppVersion();

// The snapshot modes chosen in the image assistant, sent to the phone as
// they are (first 0-2, second 0-3).
extern std::atomic<int> g_SnapshotModeA;
extern std::atomic<int> g_SnapshotModeB;

// Runs adb with `args` and waits up to 30 s; a child still running then is
// killed and reaped. Nothing is captured; false when adb could not be run.
bool RunProgramAndWait(const std::vector<std::string>& args);

struct AdbOutput {
  bool started = false;
  int exitCode = -1;
  std::string text;  // output and error, at most capacity - 1 bytes (UTF-8)
};
// Runs `argv` (argv[0] the program) capturing its output; a time-out of 0 is
// 60 s for a USB device and 120 s over Wi-Fi. A child hung past its deadline
// is killed and its output until then is used.
AdbOutput RunAdbCommand(const std::vector<std::string>& argv, size_t capacity, int timeoutMs = 0);

// Start-up: sets the tool paths from the install folder and the two
// settings (empty: <install>/android/qadb and android/aapt). True.
bool InitDeviceLink(const std::string& installFolder, const std::string& adbSetting, const std::string& aaptSetting,
                    IDeviceLinkHost* host);
// Reads the local debug-app version on a worker.
void StartReadingLocalDebugAppVersion();
// Waits for the version read (shutdown, tests).
void EndDeviceLink();
// Reads the version of the shipped debug app with aapt; an output without a
// version leaves the old value.
void ReadLocalDebugAppVersion();

// Rebuilds the device table from the usable devices (those whose release
// begins with a digit); with exactly one it is selected and its ports are
// forwarded. The number of devices listed.
int ListDevices();
// The debug app's version on the phone, or "未知".
std::string GetPhoneDebugAppVersion(const std::string& serial);
// Forwards 12580 and 12581 to the debug app on the selected device.
bool ForwardDevicePorts();
// Re-points both forwards of `serial` (empty: the selected device) to
// 20000/20001 and clears g_DebugAppConnected.
void UnforwardDevicePorts(const std::string& serial = {});
void StartDebugApp();
// Reinstalls the shipped debug app; the outcome is in g_InstallSucceeded.
void InstallDebugApp();
// Reinstalls a built APK and starts "<package>/.<activity>". The package is
// checked by `packageAccepted` (the project file's rule) before adb sees it.
bool InstallAndStartUserApk(const std::string& package, const std::string& activity, const std::string& apkPath,
                            const std::function<bool(const std::string&)>& packageAccepted);
// Starts "<package>/<activity>" (the activity given in full).
bool StartActivity(const std::string& package, const std::string& activity,
                   const std::function<bool(const std::string&)>& packageAccepted);
// Asks adb to connect to "<ip>:5555"; on success that becomes the selected
// device. False for an address that is not a dotted quad.
bool ConnectWifiDevice(const std::string& ip);
// Restarts the adb server and says so.
void RestartAdbServer();

// The texts the link shows.
constexpr char kAdbOutOfDateText[] =
    "adb服务端口被占用,解决办法参照帮助文档：\n Android平台 --> 常见问题 --> 无法连接设备";
constexpr char kNoDeviceText[] = "未选择设备，请选择设备！";
constexpr char kInstallFailedText[] = "安装APK失败，原因如下:\n";
constexpr char kStartFailedText[] = "启动指定的Activity失败，原因如下:\n";
constexpr char kAdbRestartedText[] = "完成服务重启!";

}  // namespace qk::android
