// Debian's own adb, with no phone attached, on a server port of its own (so
// that no adb server of the machine is touched): the device list is empty and
// no message shows; the server it started is stopped afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "build_android/device_link.h"
#include "link_fixture.h"
#include "platform/loopback.h"
#include "platform/process.h"

namespace qk::android::test {
namespace {

constexpr char kDebianAdb[] = "/usr/bin/adb";

uint16_t FreePort() {
  for (uint16_t port = 15037; port < 15137; ++port)
    if (qk::net::IsLocalPortFree(port)) return port;
  return 0;
}

TEST(DebianAdb, ListsNoDeviceOnAServerPortOfItsOwn) {
  ASSERT_EQ(::access(kDebianAdb, X_OK), 0) << "scripts/install-deps.sh installs adb";
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  ASSERT_EQ(::setenv("ANDROID_ADB_SERVER_PORT", std::to_string(port).c_str(), 1), 0);
  RecordingHost host;
  DeviceLinkSetup setup;
  setup.adbPath = kDebianAdb;
  setup.host = &host;
  SetDeviceLinkSetup(setup);
  SetSelectedDeviceSerial("");

  EXPECT_EQ(ListDevices(), 0);
  EXPECT_TRUE(GetDeviceTable().empty());
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  EXPECT_EQ(GetSelectedDeviceSerial(), "");
  EXPECT_FALSE(qk::net::IsLocalPortFree(port)) << "the server listens on the port it was given";

  const qk::process::CaptureResult stop = qk::process::RunAndCapture({kDebianAdb, "kill-server"}, 4096, 10000);
  EXPECT_TRUE(stop.started);
  EXPECT_FALSE(stop.timedOut);
  EXPECT_EQ(stop.exitCode, 0) << stop.output;
  SetDeviceLinkSetup(DeviceLinkSetup{});
  ::unsetenv("ANDROID_ADB_SERVER_PORT");
}

}  // namespace
}  // namespace qk::android::test
