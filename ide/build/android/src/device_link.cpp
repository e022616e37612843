#include "build_android/device_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <mutex>

#include "build_android/adb_output.h"
#include "platform/process.h"

namespace qk::android {

std::atomic<bool> g_DebugAppConnected{false};
std::atomic<int> g_DeviceConnectMode{0};
std::atomic<bool> g_InstallSucceeded{false};
std::atomic<int> g_SnapshotModeA{1};
std::atomic<int> g_SnapshotModeB{0};

namespace {

struct LinkState {
  std::mutex mutex;
  DeviceLinkSetup setup;
  std::string serial;
  std::vector<DEVICE_RECORD> table;
  std::string localVersion;
  std::future<void> versionRead;
};

LinkState& State() {
  static LinkState state;
  return state;
}

const qk::Clock& LinkClock(const DeviceLinkSetup& setup) { return setup.clock ? *setup.clock : qk::SystemClock(); }

void Tell(const std::string& text, const std::string& caption = {}, bool errorIcon = false) {
  if (IDeviceLinkHost* host = GetDeviceLinkSetup().host) host->MessageBox(text, caption, errorIcon);
}

std::string AdbPath() { return GetDeviceLinkSetup().adbPath; }

// The first `maxChars` characters of a UTF-8 text.
std::string CutChars(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == maxChars) return text.substr(0, i);
    ++chars;
  }
  return text;
}

// adb with "-s <serial>" and the rest.
std::vector<std::string> OnDevice(const std::string& serial, std::initializer_list<std::string> rest) {
  std::vector<std::string> argv{AdbPath(), "-s", serial};
  argv.insert(argv.end(), rest);
  return argv;
}

std::vector<std::string> ArgsOnDevice(const std::string& serial, std::initializer_list<std::string> rest) {
  std::vector<std::string> args{"-s", serial};
  args.insert(args.end(), rest);
  return args;
}

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// The first line of a getprop that ended well; false otherwise.
bool QueryProperty(const std::string& serial, const char* property, std::string& value) {
  AdbOutput out = RunAdbCommand(OnDevice(serial, {"shell", "getprop", property}), 127);
  if (!out.started || out.exitCode != 0) return false;
  return FirstOutputLine(out.text, value);
}

// The start of an activity ends badly when am says so.
bool StartCommandFailed(const AdbOutput& out) {
  return Contains(out.text, "Error type") || Contains(out.text, "usage: am [subcommand] [options]");
}

// Why a serial, package or activity may not go into an am or pm command line
// (they run in the phone's shell); empty when all three may.
std::string RefusedValue(const std::string& serial, const std::string& package, const std::string& activity,
                         const std::function<bool(const std::string&)>& packageAccepted) {
  if (!IsSafeSerial(serial)) return kNoDeviceText;
  if (!packageAccepted || !packageAccepted(package)) return "包名无效: " + package;
  if (!IsSafeActivity(activity)) return "Activity名无效: " + activity;
  return {};
}

bool RunStart(const std::vector<std::string>& argv) {
  AdbOutput out = RunAdbCommand(argv, 2048);
  if (StartCommandFailed(out)) {
    Tell(kStartFailedText + TrimSpaces(out.text), "错误提示:", true);
    return false;
  }
  return true;
}

}  // namespace

void SetDeviceLinkSetup(const DeviceLinkSetup& setup) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().setup = setup;
}

DeviceLinkSetup GetDeviceLinkSetup() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().setup;
}

std::string ResolveTool(const std::string& setting, const std::string& fallback) {
  const std::string& path = setting.empty() ? fallback : setting;
  if (path.empty()) return {};
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return {};
  return path;
}

std::string GetSelectedDeviceSerial() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().serial;
}

void SetSelectedDeviceSerial(const std::string& serial) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().serial = serial;
}

std::vector<DEVICE_RECORD> GetDeviceTable() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().table;
}

std::string GetLocalDebugAppVersion() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().localVersion;
}

bool RunProgramAndWait(const std::vector<std::string>& args) {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  if (setup.adbPath.empty()) return false;
  std::vector<std::string> argv{setup.adbPath};
  argv.insert(argv.end(), args.begin(), args.end());
  // Nothing is kept of the output, but it must not reach the IDE's terminal.
  return qk::process::RunAndCapture(argv, 1, kWaitProgramMs, LinkClock(setup)).started;
}

AdbOutput RunAdbCommand(const std::vector<std::string>& argv, size_t capacity, int timeoutMs) {
  AdbOutput result;
  if (argv.empty() || argv[0].empty()) return result;
  if (timeoutMs == 0) timeoutMs = g_DeviceConnectMode.load() == 0 ? kUsbCommandMs : kWifiCommandMs;
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  qk::process::CaptureResult run = qk::process::RunAndCapture(argv, capacity, timeoutMs, LinkClock(setup));
  result.started = run.started;
  result.exitCode = run.exitCode;
  result.text = std::move(run.output);
  return result;
}

void ReadLocalDebugAppVersion() {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  if (setup.aaptPath.empty()) return;
  AdbOutput out = RunAdbCommand({setup.aaptPath, "d", "badging", setup.debugAppApk}, 1024);
  std::string version;
  if (!ParseBadgingVersion(out.text, version)) return;
  std::lock_guard<std::mutex> lock(State().mutex);
  State().localVersion = version;
}

bool InitDeviceLink(const std::string& installFolder, const std::string& adbSetting, const std::string& aaptSetting,
                    IDeviceLinkHost* host) {
  DeviceLinkSetup setup = GetDeviceLinkSetup();
  setup.adbPath = ResolveTool(adbSetting, installFolder + "/android/qadb");
  setup.aaptPath = ResolveTool(aaptSetting, installFolder + "/android/aapt");
  setup.debugAppApk = installFolder + "/apk/QTestApp.apk";
  setup.host = host;
  SetDeviceLinkSetup(setup);
  return true;
}

void StartReadingLocalDebugAppVersion() {
  // aapt may take its time; nothing waits for it.
  std::future<void> read = std::async(std::launch::async, ReadLocalDebugAppVersion);
  // An earlier read is waited for as `earlier` goes, after the lock: it takes
  // the lock itself to store what it read.
  std::future<void> earlier;
  std::lock_guard<std::mutex> lock(State().mutex);
  earlier = std::move(State().versionRead);
  State().versionRead = std::move(read);
}

void EndDeviceLink() {
  std::future<void> read;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    read = std::move(State().versionRead);
  }
  if (read.valid()) read.wait();
}

std::string GetPhoneDebugAppVersion(const std::string& serial) {
  if (!IsSafeSerial(serial)) return "未知";
  AdbOutput out = RunAdbCommand(OnDevice(serial, {"shell", "dumpsys", "package", kDebugAppPackage}), 3072);
  std::string version;
  if (!ParseDumpsysVersion(out.text, version)) return "未知";
  return version;
}

int ListDevices() {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().table.clear();
  }
  const std::string adb = AdbPath();
  if (adb.empty()) return 0;
  AdbOutput out = RunAdbCommand({adb, "devices"}, 1024, kDeviceListMs);
  if (out.text.empty()) return 0;
  if (Contains(out.text, "adb server is out of date")) {
    Tell(kAdbOutOfDateText);
    return 0;
  }
  std::vector<DEVICE_RECORD> table;
  for (const AdbDeviceLine& line : ParseDeviceList(out.text)) {
    if (!IsSafeSerial(line.serial)) continue;
    DEVICE_RECORD record;
    record.serial = CutChars(line.serial, 127);
    std::string brand, model, release;
    if (QueryProperty(line.serial, "ro.product.brand", brand) && !TrimSpaces(brand).empty()) {
      record.name = brand + " - ";
    } else {
      record.name = "未知品牌-" + std::to_string(table.size());
    }
    if (QueryProperty(line.serial, "ro.product.model", model)) record.name += model;
    record.name = CutChars(record.name, 127);
    if (!QueryProperty(line.serial, "ro.build.version.release", release)) continue;
    release = TrimSpaces(release);
    // Android's release is "4.4", "9", "14", ...: a number first.
    if (release.empty() || release[0] < '0' || release[0] > '9') continue;
    record.osVersion = CutChars(release, 31);
    record.debugAppVersion = CutChars(GetPhoneDebugAppVersion(line.serial), 31);
    table.push_back(std::move(record));
  }
  const int count = static_cast<int>(table.size());
  std::string only = count == 1 ? table[0].serial : std::string();
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().table = std::move(table);
  }
  if (count == 1) {
    SetSelectedDeviceSerial(only);
    ForwardDevicePorts();
  }
  return count;
}

bool ForwardDevicePorts() {
  const std::string serial = GetSelectedDeviceSerial();
  if (!IsSafeSerial(serial)) {
    g_DebugAppConnected = false;
    Tell(kNoDeviceText);
    return false;
  }
  RunProgramAndWait(ArgsOnDevice(serial, {"forward", "tcp:12580", "tcp:10086"}));
  RunProgramAndWait(ArgsOnDevice(serial, {"forward", "tcp:12581", "tcp:10087"}));
  return true;
}

void UnforwardDevicePorts(const std::string& serialArg) {
  const std::string serial = serialArg.empty() ? GetSelectedDeviceSerial() : serialArg;
  if (IsSafeSerial(serial)) {
    RunProgramAndWait(ArgsOnDevice(serial, {"forward", "--remove", "tcp:12580"}));
    RunProgramAndWait(ArgsOnDevice(serial, {"forward", "tcp:12580", "tcp:20000"}));
    RunProgramAndWait(ArgsOnDevice(serial, {"forward", "--remove", "tcp:12581"}));
    RunProgramAndWait(ArgsOnDevice(serial, {"forward", "tcp:12581", "tcp:20001"}));
  }
  g_DebugAppConnected = false;
}

void StartDebugApp() {
  const std::string serial = GetSelectedDeviceSerial();
  if (!IsSafeSerial(serial)) return;
  RunProgramAndWait(ArgsOnDevice(serial, {"shell", "am", "start", "-n", std::string(kDebugAppPackage) + "/" + kDebugAppActivity}));
}

void InstallDebugApp() {
  g_InstallSucceeded = false;
  const std::string serial = GetSelectedDeviceSerial();
  if (!IsSafeSerial(serial)) {
    Tell(kInstallFailedText + std::string(kNoDeviceText), "错误提示", false);
    return;
  }
  RunProgramAndWait(ArgsOnDevice(serial, {"shell", "pm", "uninstall", "-k", kDebugAppPackage}));
  AdbOutput out = RunAdbCommand(OnDevice(serial, {"install", "-r", GetDeviceLinkSetup().debugAppApk}), 2048);
  if (Contains(out.text, "Success")) {
    g_InstallSucceeded = true;
  } else {
    Tell(kInstallFailedText + TrimSpaces(out.text), "错误提示", false);
  }
}

bool InstallAndStartUserApk(const std::string& package, const std::string& activity, const std::string& apkPath,
                            const std::function<bool(const std::string&)>& packageAccepted) {
  g_InstallSucceeded = false;
  const std::string serial = GetSelectedDeviceSerial();
  const std::string refused = RefusedValue(serial, package, activity, packageAccepted);
  if (!refused.empty()) {
    Tell(kInstallFailedText + refused, "错误提示", false);
    return false;
  }
  RunProgramAndWait(ArgsOnDevice(serial, {"shell", "pm", "uninstall", "-k", package}));
  AdbOutput out = RunAdbCommand(OnDevice(serial, {"install", "-r", apkPath}), 2048);
  if (!Contains(out.text, "Success")) {
    Tell(kInstallFailedText + TrimSpaces(out.text), "错误提示", false);
    return false;
  }
  g_InstallSucceeded = true;
  return RunStart(OnDevice(serial, {"shell", "am", "start", "-n", package + "/." + activity}));
}

bool StartActivity(const std::string& package, const std::string& activity,
                   const std::function<bool(const std::string&)>& packageAccepted) {
  const std::string serial = GetSelectedDeviceSerial();
  const std::string refused = RefusedValue(serial, package, activity, packageAccepted);
  if (!refused.empty()) {
    Tell(kStartFailedText + refused, "错误提示:", true);
    return false;
  }
  return RunStart(OnDevice(serial, {"shell", "am", "start", "-n", package + "/" + activity}));
}

bool ConnectWifiDevice(const std::string& ip) {
  if (!IsDottedQuad(ip)) return false;
  const std::string adb = AdbPath();
  if (adb.empty()) return false;
  AdbOutput out = RunAdbCommand({adb, "connect", ip}, 1024);
  if (out.text.empty() || Contains(out.text, "unable ")) return false;
  SetSelectedDeviceSerial(ip + ":5555");
  return true;
}

void RestartAdbServer() {
  RunProgramAndWait({"kill-server"});
  RunProgramAndWait({"start-server"});
  Tell(kAdbRestartedText);
}

}  // namespace qk::android
