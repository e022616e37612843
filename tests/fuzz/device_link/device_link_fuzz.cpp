// The readers of adb and aapt output and of the phone's short replies must
// never read past their text, whatever bytes they get.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "build_android/adb_output.h"
#include "build_android/device_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so a read past the end is caught by the sanitizer.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view text(bytes);
  for (const qk::android::AdbDeviceLine& line : qk::android::ParseDeviceList(text)) {
    if (line.serial.empty() || line.serial.find('\t') != std::string::npos) __builtin_trap();
    qk::android::IsSafeSerial(line.serial);
  }
  std::string value;
  if (qk::android::FirstOutputLine(text, value) && value.find('\n') != std::string::npos) __builtin_trap();
  qk::android::ParseBadgingVersion(text, value);
  qk::android::ParseDumpsysVersion(text, value);
  qk::android::TrimSpaces(text);
  qk::android::IsDottedQuad(text);
  qk::android::IsSafeActivity(text);
  if (qk::android::RecognitionReplyText(text).size() > qk::android::kRecognitionReplyBytes) __builtin_trap();
  qk::android::IsHeartbeatAnswer(text);
  if (size >= 4) qk::android::DecodeLength(data);
  return 0;
}
