// A debug session with the phone's debug app: the session is opened on the
// request port, a free local port is forwarded to the phone port the app
// names for its debug channel, and one TCP connection, the channel, carries
// fixed-size packets both ways for the whole session: the start and step
// commands, the script package and the breakpoint table out; the paused
// position, the variables and the printed text back, read by the session's
// receiver thread.
//
// Display-free: message boxes go to the device link's host; what the phone
// reports goes to an IDebugSessionHost, which the application points at the
// frame. Every length from the phone is checked before anything is allocated.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "build/debug_mapping.h"
#include "platform/loopback.h"

namespace qk::android {

// The packet types of the debug channel.
enum DEBUG_PACKET_TYPE : int32_t {
  kPacketStart = 2,          // IDE to phone, no body
  kPacketSingleStep = 3,     // IDE to phone, no body (F8)
  kPacketProcedureStep = 4,  // IDE to phone, no body (F7)
  kPacketNoOp = 5,           // phone to IDE, ignored
  kPacketPaused = 6,         // phone to IDE: int32 line, then the UTF-8 path
  kPacketVariables = 7,      // phone to IDE: the 8-bit variable dump
  kPacketFile = 8,           // IDE to phone: 260-byte name field, then the file
  kPacketBreakpoints = 9,    // IDE to phone: the breakpoint table
  kPacketPrint = 10,         // phone to IDE: UTF-8 text
};

// Every packet starts with this header: three int32, least significant byte
// first, nothing between them.
struct DEBUG_PACKET_HEADER {
  int32_t type = 0;
  int32_t length = 0;   // bytes that follow the header (the file packet: the file's only)
  int32_t session = 0;  // the current id in the file packet and in all the phone sends
};
constexpr size_t kPacketHeaderBytes = 12;
void EncodeHeader(const DEBUG_PACKET_HEADER& header, unsigned char bytes[kPacketHeaderBytes]);
DEBUG_PACKET_HEADER DecodeHeader(const unsigned char bytes[kPacketHeaderBytes]);

// The breakpoint table: int32 count, then 256 entries of an int32 line and a
// 520-byte UTF-8 path, zero-filled; it always travels whole.
constexpr size_t kBreakpointEntryBytes = 524;
constexpr size_t kBreakpointPathBytes = 520;
constexpr size_t kBreakpointTableBytes = 4 + 256 * kBreakpointEntryBytes;  // 134148
constexpr size_t kFileNameFieldBytes = 260;
// A body from the phone longer than this ends the receiver like a closed channel.
constexpr int32_t kMaxPacketBody = 16 * 1024 * 1024;

// The table of the first `breakpointCount` records of the debugger block
// (the count clamped to 0-256), paths cut to 519 bytes on a character boundary.
std::vector<unsigned char> BuildBreakpointTable(const qk::build::DEBUG_MAPPING& mapping);

// The phone's answer to the session request: at most 32 bytes, the text
// before the first ":" (kept for reference) and the phone port in decimal
// behind it; without a ":" the whole reply is the number. A number that is
// not a port reads as 0.
struct SessionReply {
  std::string text;
  int port = 0;
};
constexpr size_t kSessionReplyBytes = 32;
SessionReply ParseSessionReply(std::string_view received);

// What the receiver hands to the environment. Called on the receiver thread;
// each returns once the environment has taken it in (the stop shown). The
// session's close joins the receiver, so a host that waits for the UI thread
// must stop waiting when that thread is closing the session.
class IDebugSessionHost {
 public:
  virtual ~IDebugSessionHost() = default;
  virtual void DebugPaused(int line, const std::u16string& path) = 0;
  // The variable dump as it came (the frame's variables list reads it).
  virtual void DeviceDump(const std::string& dump) = 0;
  // One printed text, split into output rows.
  virtual void PrintLines(const std::vector<std::u16string>& lines) = 0;
};

// Where the receiver reads from: exactly `n` bytes, or false when the
// channel closed, failed or the receiver is asked to stop.
class IPacketSource {
 public:
  virtual ~IPacketSource() = default;
  virtual bool ReadExact(void* data, size_t n) = 0;
};

// Reads packets from `source` until it ends or a length is out of range.
// Packets of another session than `sessionId`, and of types the IDE does not
// take, are skipped without reading a body. `paused` is set after a stop or
// the variables were handed over.
void ReceivePackets(IPacketSource& source, IDebugSessionHost& host, const std::atomic<int>& sessionId,
                    std::atomic<bool>& paused);

// The first and last local port tried for the channel's forward.
constexpr uint16_t kFirstChannelPort = 20080;
constexpr uint16_t kLastChannelPort = 21179;
// The port the phone is told, part of the text it expects.
constexpr int kPcDebugPort = 10080;

constexpr char kSendFailedText[] = "发送数据失败!";
constexpr char kNoFreePortText[] = "错误:无可以使用的端口号!";
constexpr char kChannelConnectFailedText[] = "错误:连接APPDebug数据交互通道失败!";
constexpr char kInvalidSocketText[] = "错误：无效套接字!";
constexpr char kCommandSendFailedText[] = "发送command失败，请检测网络!";
constexpr char kTableSendFailedText[] = "发送breakPointInfo失败，请检测网络!";
constexpr char kReceiverNoSocketText[] = "错误:接收数据的线程SOCKET为空";

struct DebugSessionSetup {
  IDebugSessionHost* host = nullptr;  // null: what the phone reports is dropped
  uint16_t firstPort = kFirstChannelPort;
  uint16_t lastPort = kLastChannelPort;
};

// One debug session at a time. The operations are called on one thread (the
// UI thread); the receiver runs on its own and is always stopped and joined
// before the channel is closed or replaced.
class AndroidDebugSession {
 public:
  explicit AndroidDebugSession(const DebugSessionSetup& setup = {});
  ~AndroidDebugSession();
  AndroidDebugSession(const AndroidDebugSession&) = delete;
  AndroidDebugSession& operator=(const AndroidDebugSession&) = delete;

  // Opens the session on the request port and then the channel; false when
  // either failed (each failure says so).
  bool OpenDebugSession();
  // Forwards a free local port to the phone port and connects the channel.
  bool OpenDebugChannel();
  // Sends the script package "<folder>/qap.rc" (any case).
  bool SendDebugFile(const std::string& path);
  // Sends the breakpoints of the debugger block.
  bool SendBreakpointTable(const qk::build::DEBUG_MAPPING& mapping);
  // Sends a header, for type 9 followed by `table` (kBreakpointTableBytes).
  // The step commands clear the paused flag first.
  bool SendDebugCommand(const DEBUG_PACKET_HEADER& header, const unsigned char* table = nullptr);
  // Stops the receiver, closes the channel and tells the phone the session
  // ended; false when the phone could not be told.
  bool EndDebugSession();
  // Runs the receiver on the calling thread (the receiver thread's body).
  void DebugChannelReceive();

  int sessionId() const { return sessionId_.load(); }
  bool paused() const { return paused_.load(); }
  bool receiverRunning() const { return receiver_.joinable(); }
  // The text the phone answered before ":", its channel port, the local port.
  std::string channelText() const { return channelText_; }
  int phonePort() const { return phonePort_; }
  int localPort() const { return localPort_; }

 private:
  void StopReceiver();

  DebugSessionSetup setup_;
  std::atomic<int> sessionId_{-1};
  std::atomic<bool> paused_{false};
  std::atomic<bool> stop_{false};
  std::string channelText_;
  int phonePort_ = 0;
  int localPort_ = 0;
  qk::net::LoopbackSocket channel_;
  std::thread receiver_;
};

}  // namespace qk::android
