#include "build_android/android_debug.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "platform/fileio.h"
#include "platform/quit.h"
#include "platform/text.h"

namespace qk::android {

namespace {

constexpr int kSessionTimeoutMs = 3000;
constexpr int kChannelSendTimeoutMs = 3000;
constexpr int kReceivePollMs = 1000;

const qk::Clock& ClockOf(const DeviceLinkSetup& setup) { return setup.clock ? *setup.clock : qk::SystemClock(); }

void Tell(const char* text) {
  if (IDeviceLinkHost* host = GetDeviceLinkSetup().host) host->MessageBox(text, {}, false);
}

int32_t ReadInt32(const unsigned char* p) { return DecodeLength(p); }
void WriteInt32(int32_t value, unsigned char* p) { EncodeLength(static_cast<uint32_t>(value), p); }

// The first IPv4 address of this computer's host name, dotted; empty when
// the name does not resolve. The phone expects it in the session text.
std::string HostAddress() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* list = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* addr = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
  const bool ok = inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(list);
  return ok ? text : std::string();
}

// The id is the only check on the phone's packets, so it is drawn from the
// system's random source rather than from the time.
int NewSessionId() {
  std::random_device source;
  return std::uniform_int_distribution<int>(0, 99)(source);
}

bool EndsWithPackageName(const std::string& path) {
  static constexpr char kName[] = "qap.rc";
  constexpr size_t n = sizeof kName - 1;
  if (path.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = path[path.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kName[i]) return false;
  }
  return true;
}

// Reads from the channel in slices, so a stop request is seen within the
// poll limit even when the phone is silent. What arrives is taken in large
// receives and handed out from a buffer, so a stream of small packets costs
// few system calls.
class ChannelSource : public IPacketSource {
 public:
  ChannelSource(qk::net::LoopbackSocket& socket, const std::atomic<bool>& stop)
      : socket_(socket), stop_(stop), buffer_(kBufferBytes) {}
  bool ReadExact(void* data, size_t n) override {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
      if (begin_ < end_) {
        const size_t take = std::min(n, end_ - begin_);
        std::memcpy(p, buffer_.data() + begin_, take);
        begin_ += take;
        p += take;
        n -= take;
        continue;
      }
      // A large body goes straight to its place; anything else refills.
      const bool direct = n >= kBufferBytes;
      const long got = Receive(direct ? p : buffer_.data(), direct ? n : kBufferBytes);
      if (got <= 0) return false;
      if (direct) {
        p += got;
        n -= static_cast<size_t>(got);
      } else {
        begin_ = 0;
        end_ = static_cast<size_t>(got);
      }
    }
    return true;
  }

 private:
  static constexpr size_t kBufferBytes = 64 * 1024;

  long Receive(char* into, size_t n) {
    for (;;) {
      if (stop_.load() || g_appQuitting.load()) return -1;
      const int ready = socket_.WaitReadable(kReceivePollMs);
      if (ready < 0) return -1;
      if (ready == 0) continue;
      return socket_.ReceiveOnce(into, n, 0);
    }
  }

  qk::net::LoopbackSocket& socket_;
  const std::atomic<bool>& stop_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
};

}  // namespace

void EncodeHeader(const DEBUG_PACKET_HEADER& header, unsigned char bytes[kPacketHeaderBytes]) {
  WriteInt32(header.type, bytes);
  WriteInt32(header.length, bytes + 4);
  WriteInt32(header.session, bytes + 8);
}

DEBUG_PACKET_HEADER DecodeHeader(const unsigned char bytes[kPacketHeaderBytes]) {
  return {ReadInt32(bytes), ReadInt32(bytes + 4), ReadInt32(bytes + 8)};
}

std::vector<unsigned char> BuildBreakpointTable(const qk::build::DEBUG_MAPPING& mapping) {
  std::vector<unsigned char> table(kBreakpointTableBytes, 0);
  const int count = std::clamp<int32_t>(mapping.breakpointCount, 0, qk::build::kDebugMaxBreakpoints);
  WriteInt32(count, table.data());
  for (int i = 0; i < count; ++i) {
    unsigned char* entry = table.data() + 4 + static_cast<size_t>(i) * kBreakpointEntryBytes;
    WriteInt32(mapping.breakpoints[i].getDebugLineNum(), entry);
    const std::string path = ::WideToUtf8(mapping.breakpoints[i].debugFileNameCopy());
    const size_t n = ::Utf8CutLength(path, kBreakpointPathBytes - 1);
    std::memcpy(entry + 4, path.data(), n);
  }
  return table;
}

SessionReply ParseSessionReply(std::string_view received) {
  received = received.substr(0, kSessionReplyBytes);
  SessionReply reply;
  std::string_view number = received;
  const size_t colon = received.find(':');
  if (colon != std::string_view::npos) {
    reply.text = std::string(received.substr(0, colon));
    number = received.substr(colon + 1);
  }
  // Read as a decimal number the way the phone writes it: leading blanks,
  // then digits up to the first other character.
  size_t i = 0;
  while (i < number.size() && (number[i] == ' ' || number[i] == '\t')) ++i;
  long value = 0;
  bool any = false;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
    value = value * 10 + (number[i] - '0');
    any = true;
    if (value > 65535) return {reply.text, 0};
  }
  reply.port = any ? static_cast<int>(value) : 0;
  return reply;
}

void ReceivePackets(IPacketSource& source, IDebugSessionHost& host, const std::atomic<int>& sessionId,
                    std::atomic<bool>& paused) {
  // One body buffer for the whole stream; it grows only after a length
  // passed the cap.
  std::string body;
  for (;;) {
    unsigned char bytes[kPacketHeaderBytes];
    if (!source.ReadExact(bytes, sizeof bytes)) return;
    const DEBUG_PACKET_HEADER header = DecodeHeader(bytes);
    if (header.length < 0 || header.length > kMaxPacketBody) return;
    const bool taken = header.type == kPacketPaused || header.type == kPacketVariables || header.type == kPacketPrint;
    if (!taken || header.session != sessionId.load()) continue;
    body.resize(static_cast<size_t>(header.length));
    if (!source.ReadExact(body.data(), body.size())) return;
    switch (header.type) {
      case kPacketPaused:
        if (body.size() < 4) break;
        host.DebugPaused(ReadInt32(reinterpret_cast<const unsigned char*>(body.data())),
                         ::Utf8ToWide(std::string_view(body).substr(4)));
        paused = true;
        break;
      case kPacketVariables:
        host.DeviceDump(body);
        paused = true;
        break;
      default:
        host.PrintLines(qk::build::SplitPrintText(::Utf8ToWide(body)));
        break;
    }
  }
}

AndroidDebugSession::AndroidDebugSession(const DebugSessionSetup& setup) : setup_(setup) {}

AndroidDebugSession::~AndroidDebugSession() {
  StopReceiver();
  channel_.Close();
}

void AndroidDebugSession::StopReceiver() {
  if (!receiver_.joinable()) return;
  stop_ = true;
  channel_.Shutdown();
  receiver_.join();
}

bool AndroidDebugSession::OpenDebugSession() {
  const DeviceLinkSetup link = GetDeviceLinkSetup();
  qk::net::LoopbackSocket request(ClockOf(link));
  if (!request.Connect(link.requestPort, kConnectLimitMs)) {
    Tell(kConnectFailedText);
    return false;
  }
  if (!request.SendAll(std::string("qkdebugdata"), kSessionTimeoutMs)) {
    Tell(kSendFailedText);
    return false;
  }
  char ack[2];
  if (request.ReceiveOnce(ack, sizeof ack, kSessionTimeoutMs) <= 0) return false;
  const int id = NewSessionId();
  sessionId_ = id;
  const std::string text = HostAddress() + ":" + std::to_string(kPcDebugPort) + "|" + std::to_string(id);
  if (!request.SendAll(text, kSessionTimeoutMs)) {
    Tell(kSendFailedText);
    return false;
  }
  char reply[kSessionReplyBytes];
  const long got = request.ReceiveOnce(reply, sizeof reply, kSessionTimeoutMs);
  if (got <= 0) return false;
  const SessionReply parsed = ParseSessionReply(std::string_view(reply, static_cast<size_t>(got)));
  channelText_ = parsed.text;
  phonePort_ = parsed.port;
  request.Close();
  return OpenDebugChannel();
}

bool AndroidDebugSession::OpenDebugChannel() {
  const std::string serial = GetSelectedDeviceSerial();
  if (serial.empty()) {
    g_DebugAppConnected = false;
    Tell(kNoDeviceText);
    return false;
  }
  int port = 0;
  for (int p = setup_.firstPort; p <= setup_.lastPort; ++p) {
    if (qk::net::IsLocalPortFree(static_cast<uint16_t>(p))) {
      port = p;
      break;
    }
  }
  if (port == 0) {
    Tell(kNoFreePortText);
    return false;
  }
  // A reply that named no port cannot be forwarded to.
  if (phonePort_ <= 0 || phonePort_ > 65535) {
    Tell(kChannelConnectFailedText);
    return false;
  }
  localPort_ = port;
  RunProgramAndWait({"-s", serial, "forward", "tcp:" + std::to_string(port), "tcp:" + std::to_string(phonePort_)});
  // The old receiver reads the old socket: it ends before that is replaced.
  StopReceiver();
  channel_.Close();
  if (!channel_.Connect(static_cast<uint16_t>(port), kConnectLimitMs)) {
    channel_.Close();
    Tell(kChannelConnectFailedText);
    return false;
  }
  stop_ = false;
  receiver_ = std::thread([this] { DebugChannelReceive(); });
  return true;
}

bool AndroidDebugSession::SendDebugCommand(const DEBUG_PACKET_HEADER& header, const unsigned char* table) {
  if (!channel_.connected()) {
    Tell(kInvalidSocketText);
    return false;
  }
  if (header.type == kPacketSingleStep || header.type == kPacketProcedureStep) paused_ = false;
  unsigned char bytes[kPacketHeaderBytes];
  EncodeHeader(header, bytes);
  if (!channel_.SendAll(bytes, sizeof bytes, kChannelSendTimeoutMs)) {
    Tell(kCommandSendFailedText);
    return false;
  }
  if (header.type == kPacketBreakpoints && table &&
      !channel_.SendAll(table, kBreakpointTableBytes, kChannelSendTimeoutMs)) {
    Tell(kTableSendFailedText);
    return false;
  }
  return true;
}

bool AndroidDebugSession::SendDebugFile(const std::string& path) {
  if (!EndsWithPackageName(path)) return false;
  std::string content;
  if (!qk::ReadWholeFile(path, content) || content.size() > static_cast<size_t>(INT32_MAX)) return false;
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The package goes by its name less its last four characters ("qa").
  name.resize(name.size() - 4);
  unsigned char field[kFileNameFieldBytes] = {};
  std::memcpy(field, name.data(), ::Utf8CutLength(name, kFileNameFieldBytes - 1));
  if (!channel_.connected()) return false;
  unsigned char bytes[kPacketHeaderBytes];
  EncodeHeader({kPacketFile, static_cast<int32_t>(content.size()), sessionId_.load()}, bytes);
  if (!channel_.SendAll(bytes, sizeof bytes, kChannelSendTimeoutMs)) return false;
  if (!channel_.SendAll(field, sizeof field, kChannelSendTimeoutMs)) return false;
  return channel_.SendAll(content, kChannelSendTimeoutMs);
}

bool AndroidDebugSession::SendBreakpointTable(const qk::build::DEBUG_MAPPING& mapping) {
  const std::vector<unsigned char> table = BuildBreakpointTable(mapping);
  return SendDebugCommand({kPacketBreakpoints, static_cast<int32_t>(kBreakpointTableBytes), 0}, table.data());
}

bool AndroidDebugSession::EndDebugSession() {
  sessionId_ = -1;
  StopReceiver();
  channel_.Close();
  const DeviceLinkSetup link = GetDeviceLinkSetup();
  qk::net::LoopbackSocket request(ClockOf(link));
  if (!request.Connect(link.requestPort, kConnectLimitMs)) {
    Tell(kConnectFailedText);
    return false;
  }
  if (!request.SendAll(std::string("qkdebugend"), kSessionTimeoutMs)) {
    Tell(kSendFailedText);
    return false;
  }
  char ack[2];
  return request.ReceiveOnce(ack, sizeof ack, kSessionTimeoutMs) > 0;
}

void AndroidDebugSession::DebugChannelReceive() {
  if (!channel_.connected()) {
    Tell(kReceiverNoSocketText);
    return;
  }
  struct DropAll : IDebugSessionHost {
    void DebugPaused(int, const std::u16string&) override {}
    void DeviceDump(const std::string&) override {}
    void PrintLines(const std::vector<std::u16string>&) override {}
  } drop;
  ChannelSource source(channel_, stop_);
  ReceivePackets(source, setup_.host ? *setup_.host : drop, sessionId_, paused_);
}

}  // namespace qk::android
