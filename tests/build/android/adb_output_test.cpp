// The readers of adb's and aapt's output and the checks of values that go
// into adb command lines.
#include <gtest/gtest.h>

#include "build_android/adb_output.h"
#include "build_android/device_protocol.h"

namespace qk::android {
namespace {

TEST(AdbOutput, DeviceListTakesOnlyTheLinesAfterTheHeading) {
  struct Case {
    const char* output;
    std::vector<std::pair<std::string, std::string>> devices;
  } cases[] = {
      {"List of devices attached\nA1\tdevice\nB2\toffline\n\n", {{"A1", "device"}, {"B2", "offline"}}},
      {"List of devices attached\r\nA1\tdevice\r\nB2\tunauthorized\r\n\r\n", {{"A1", "device"}, {"B2", "unauthorized"}}},
      {"* daemon not running; starting now at tcp:5037\n* daemon started successfully\nList of devices attached\n"
       "X\tdevice\n",
       {{"X", "device"}}},
      {"* daemon not running; starting now at tcp:5037\tx\nA\tdevice\n", {}},
      {"List of devices attached\nno tab here\n\tdevice\nC3\tdevice", {{"C3", "device"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<AdbDeviceLine> got = ParseDeviceList(c.output);
    ASSERT_EQ(got.size(), c.devices.size()) << c.output;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].serial, c.devices[i].first);
      EXPECT_EQ(got[i].state, c.devices[i].second);
    }
  }
}

TEST(AdbOutput, FirstLineNeedsALineEnd) {
  std::string line;
  EXPECT_TRUE(FirstOutputLine("Xiaomi\r\n", line));
  EXPECT_EQ(line, "Xiaomi");
  EXPECT_TRUE(FirstOutputLine("Pixel 7\nmore\n", line));
  EXPECT_EQ(line, "Pixel 7");
  EXPECT_TRUE(FirstOutputLine("\n", line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(FirstOutputLine("no end", line));
  EXPECT_FALSE(FirstOutputLine("", line));
}

TEST(AdbOutput, VersionsOfBadgingAndPackageDump) {
  std::string v = "old";
  EXPECT_TRUE(ParseBadgingVersion("package: name='app.test.dev' versionCode='7' versionName='2.3.1' x\n", v));
  EXPECT_EQ(v, "2.3.1");
  v = "old";
  EXPECT_FALSE(ParseBadgingVersion("package: name='app.test.dev' versionCode='7'\n", v));
  EXPECT_FALSE(ParseBadgingVersion("versionName='unterminated", v));
  EXPECT_EQ(v, "old");
  EXPECT_TRUE(ParseDumpsysVersion("    versionCode=7\r\n    versionName=1.9\r\n", v));
  EXPECT_EQ(v, "1.9");
  EXPECT_TRUE(ParseDumpsysVersion("versionName=2.0\n", v));
  EXPECT_EQ(v, "2.0");
  EXPECT_TRUE(ParseDumpsysVersion("versionName=", v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(ParseDumpsysVersion("Unable to find package\n", v));
}

TEST(AdbOutput, ValuesForCommandLines) {
  for (const char* s : {"emulator-5554", "192.168.1.5:5555", "R58M_1.a"}) EXPECT_TRUE(IsSafeSerial(s)) << s;
  for (const char* s : {"", "a b", "x;rm -rf /", "$(id)", "a\tb", "序列"}) EXPECT_FALSE(IsSafeSerial(s)) << s;
  for (const char* s : {"MainActivity", "ui.Main$Inner", "a_b"}) EXPECT_TRUE(IsSafeActivity(s)) << s;
  for (const char* s : {"", "Main;reboot", "a/b", "a b", "a'b"}) EXPECT_FALSE(IsSafeActivity(s)) << s;
  for (const char* s : {"192.168.1.5", "0.0.0.0", "255.255.255.255"}) EXPECT_TRUE(IsDottedQuad(s)) << s;
  for (const char* s : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.4 ", "1..2.3", "a.b.c.d", "1.2.3.4;x", "0001.2.3.4"})
    EXPECT_FALSE(IsDottedQuad(s)) << s;
}

TEST(DeviceReplies, LengthsAreLittleEndian) {
  unsigned char b[4];
  EncodeLength(100000, b);
  EXPECT_EQ(b[0], 0xA0);
  EXPECT_EQ(b[1], 0x86);
  EXPECT_EQ(b[2], 0x01);
  EXPECT_EQ(b[3], 0x00);
  EXPECT_EQ(DecodeLength(b), 100000);
  const unsigned char negative[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(DecodeLength(negative), -1);
}

TEST(DeviceReplies, HeartbeatAndRecognitionReplies) {
  EXPECT_TRUE(IsHeartbeatAnswer("OK"));
  for (const char* s : {"ok", "O", "", "OKK", "KO"}) EXPECT_FALSE(IsHeartbeatAnswer(s)) << s;
  // 3071 ASCII bytes and a three-byte character across the cut.
  std::string reply(3071, 'a');
  reply += "中中";
  EXPECT_EQ(RecognitionReplyText(reply), std::string(3071, 'a'));
  std::string exact(3069, 'b');
  exact += "中x";
  EXPECT_EQ(RecognitionReplyText(exact), exact.substr(0, 3072));
}

}  // namespace
}  // namespace qk::android
