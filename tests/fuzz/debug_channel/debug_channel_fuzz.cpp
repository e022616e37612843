// The debug channel's receiver fed any byte stream, and the reader of the
// phone's session reply: neither may read past its input or take a body
// longer than the cap, whatever the phone sends.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "build_android/android_debug.h"

namespace {

class StreamSource : public qk::android::IPacketSource {
 public:
  StreamSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool ReadExact(void* out, size_t n) override {
    if (size_ - at_ < n) return false;
    std::memcpy(out, data_ + at_, n);
    at_ += n;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

class CheckingHost : public qk::android::IDebugSessionHost {
 public:
  explicit CheckingHost(size_t limit) : limit_(limit) {}
  void DebugPaused(int, const std::u16string& path) override { Check(path.size()); }
  void DeviceDump(const std::string& dump) override { Check(dump.size()); }
  void PrintLines(const std::vector<std::u16string>& lines) override {
    if (lines.empty()) __builtin_trap();
    for (const std::u16string& l : lines) Check(l.size());
  }

 private:
  void Check(size_t n) const {
    if (n > limit_) __builtin_trap();
  }
  size_t limit_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the session id the packets are checked against.
  const int id = size > 0 ? data[0] % 100 : 0;
  std::atomic<int> session{id};
  std::atomic<bool> paused{false};
  StreamSource source(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  CheckingHost host(size);
  qk::android::ReceivePackets(source, host, session, paused);

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qk::android::SessionReply reply = qk::android::ParseSessionReply(bytes);
  if (reply.text.size() > qk::android::kSessionReplyBytes || reply.port < 0 || reply.port > 65535) __builtin_trap();
  return 0;
}
