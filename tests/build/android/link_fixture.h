// A device link pointed at the fake adb and the fake phone, with the
// message boxes recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "adb_scenario.h"
#include "build_android/device_link.h"
#include "fake_phone.h"
#include "temp_dir.h"

namespace qk::android::test {

struct Box {
  std::string text, caption;
  bool errorIcon;
};

class RecordingHost : public IDeviceLinkHost {
 public:
  void MessageBox(const std::string& text, const std::string& caption, bool errorIcon) override {
    std::lock_guard<std::mutex> lock(mutex);
    boxes.push_back({text, caption, errorIcon});
  }
  std::vector<Box> Boxes() {
    std::lock_guard<std::mutex> lock(mutex);
    return boxes;
  }
  std::mutex mutex;
  std::vector<Box> boxes;
};

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario = std::make_unique<fakephone::AdbScenario>(dir.str());
    DeviceLinkSetup setup;
    setup.adbPath = scenario->adbPath();
    setup.aaptPath = scenario->adbPath();
    setup.debugAppApk = dir.str() + "/apk/QTestApp.apk";
    setup.host = &host;
    setup.clock = &clock;
    setup.requestPort = phone.requestPort();
    setup.heartbeatPort = phone.heartbeatPort();
    SetDeviceLinkSetup(setup);
    SetSelectedDeviceSerial("");
    g_DebugAppConnected = false;
    g_DeviceConnectMode = 0;
  }
  void TearDown() override { SetDeviceLinkSetup(DeviceLinkSetup{}); }

  qk::test::TempDir dir;
  fakephone::FakePhone phone;
  std::unique_ptr<fakephone::AdbScenario> scenario;
  RecordingHost host;
  qk::ManualClock clock;
};

}  // namespace qk::android::test
