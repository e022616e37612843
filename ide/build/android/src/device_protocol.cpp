#include "build_android/device_protocol.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "build_android/adb_output.h"
#include "build_android/device_link.h"
#include "platform/fileio.h"
#include "platform/loopback.h"
#include "platform/text.h"

namespace qk::android {

namespace {

const qk::Clock& ClockOf(const DeviceLinkSetup& setup) { return setup.clock ? *setup.clock : qk::SystemClock(); }

void Tell(const DeviceLinkSetup& setup, const char* text) {
  if (setup.host) setup.host->MessageBox(text, {}, false);
}

// Connects to the debug app's request port; says so when it does not answer.
bool ConnectRequest(const DeviceLinkSetup& setup, qk::net::LoopbackSocket& socket) {
  if (socket.Connect(setup.requestPort, kConnectLimitMs)) return true;
  Tell(setup, kConnectFailedText);
  return false;
}

bool ReceiveAck(qk::net::LoopbackSocket& socket, int timeoutMs) {
  char ack[2];
  return socket.ReceiveOnce(ack, sizeof ack, timeoutMs) > 0;
}

// A length from the phone within 1..cap; false otherwise.
bool ReceiveLength(qk::net::LoopbackSocket& socket, int timeoutMs, int32_t cap, int32_t& length) {
  unsigned char bytes[4];
  if (!socket.ReceiveExact(bytes, sizeof bytes, timeoutMs)) return false;
  length = DecodeLength(bytes);
  return length > 0 && length <= cap;
}

std::string Recognise(const char* word, const std::string& dictionaryPath, const std::string& parameters) {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  qk::net::LoopbackSocket socket(ClockOf(setup));
  if (!ConnectRequest(setup, socket)) return {};
  if (!socket.SendAll(word, kRequestTimeoutMs) || !ReceiveAck(socket, kRequestTimeoutMs)) return {};
  std::string dictionary;
  if (!qk::ReadWholeFile(dictionaryPath, dictionary) || dictionary.size() > 0x7FFFFFFFu) {
    Tell(setup, kDictionaryOpenFailedText);
    return {};
  }
  unsigned char length[4];
  EncodeLength(static_cast<uint32_t>(dictionary.size()), length);
  if (!socket.SendAll(length, sizeof length, kRequestTimeoutMs) || !ReceiveAck(socket, kRequestTimeoutMs) ||
      !socket.SendAll(dictionary, kRequestTimeoutMs) || !ReceiveAck(socket, kRequestTimeoutMs)) {
    return {};
  }
  if (!socket.SendAll(parameters, kRequestTimeoutMs)) return {};
  std::vector<char> reply(kRecognitionReplyBytes);
  const long got = socket.ReceiveOnce(reply.data(), reply.size(), kRequestTimeoutMs);
  if (got <= 0) return {};
  return RecognitionReplyText(std::string_view(reply.data(), static_cast<size_t>(got)));
}

}  // namespace

int32_t DecodeLength(const unsigned char bytes[4]) {
  const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return static_cast<int32_t>(value);
}

void EncodeLength(uint32_t value, unsigned char bytes[4]) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::string RecognitionReplyText(std::string_view received) {
  return std::string(received.substr(0, ::Utf8CutLength(received, kRecognitionReplyBytes)));
}

bool IsHeartbeatAnswer(std::string_view received) { return received.size() == 2 && received == "OK"; }

bool PingDebugApp() {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  if (GetSelectedDeviceSerial().empty()) {
    g_DebugAppConnected = false;
    return false;
  }
  qk::net::LoopbackSocket socket(ClockOf(setup));
  bool answered = false;
  if (socket.Connect(setup.heartbeatPort, kConnectLimitMs) && socket.SendAll("heart", kHeartbeatTimeoutMs)) {
    char reply[2];
    const long got = socket.ReceiveOnce(reply, sizeof reply, kHeartbeatTimeoutMs);
    answered = got == 2 && IsHeartbeatAnswer(std::string_view(reply, 2));
  }
  g_DebugAppConnected = answered;
  return answered;
}

bool FetchPhoneScreen(const std::string& path) {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  qk::net::LoopbackSocket socket(ClockOf(setup));
  if (!ConnectRequest(setup, socket)) return false;
  if (!socket.SendAll("screen", kRequestTimeoutMs)) {
    Tell(setup, kSnapshotSendFailedText);
    return false;
  }
  if (!ReceiveAck(socket, kRequestTimeoutMs)) return false;
  const std::string modes = std::to_string(g_SnapshotModeA.load()) + "|" + std::to_string(g_SnapshotModeB.load());
  if (!socket.SendAll(modes, kRequestTimeoutMs)) return false;
  int32_t length = 0;
  if (!ReceiveLength(socket, kRequestTimeoutMs, kMaxSnapshotBytes, length)) return false;
  // Left uninitialised: the receive fills every byte before it is used.
  std::unique_ptr<char[]> image(new char[static_cast<size_t>(length)]);
  if (!socket.ReceiveExact(image.get(), static_cast<size_t>(length), kRequestTimeoutMs)) return false;
  socket.Close();
  return qk::WriteFileAtomic(path, std::string_view(image.get(), static_cast<size_t>(length)));
}

std::string PhoneOcr(const std::string& dictionaryPath, const std::string& range, const std::string& colours,
                     const std::string& similarity) {
  return Recognise("ocr", dictionaryPath, "ocr," + range + "," + TrimSpaces(colours) + "," + TrimSpaces(similarity));
}

std::string PhoneFindString(const std::string& dictionaryPath, const std::string& range, const std::string& colours,
                            const std::string& similarity, const std::string& text) {
  return Recognise("findstr", dictionaryPath,
                   "ft," + range + "," + TrimSpaces(text) + "," + TrimSpaces(colours) + "," + TrimSpaces(similarity));
}

std::string GetPhoneAppList() {
  const DeviceLinkSetup setup = GetDeviceLinkSetup();
  qk::net::LoopbackSocket socket(ClockOf(setup));
  if (!ConnectRequest(setup, socket)) return "-1";
  if (!socket.SendAll("getallapkinfo", kRequestTimeoutMs)) {
    Tell(setup, kAppListSendFailedText);
    return "-1";
  }
  int32_t length = 0;
  if (!ReceiveLength(socket, kRequestTimeoutMs, kMaxAppListBytes, length)) return "-1";
  std::string list(static_cast<size_t>(length), '\0');
  if (!socket.ReceiveExact(list.data(), list.size(), kRequestTimeoutMs)) return "-1";
  return list;
}

}  // namespace qk::android
