// A fake of the phone's debug app on loopback: a request port that runs a
// scripted dialogue per connection, a heartbeat port that answers "heart"
// with a scripted reply, and a control port on which the fake adb reports
// the forwards it was asked to make or remove. Every byte received on the
// request port is recorded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakephone {

// A debug channel packet as the phone sends it: the 12-byte header (type,
// length, session, each 32 bits least significant first), then the body.
std::string PacketHeader(int32_t type, int32_t length, int32_t session);
std::string Packet(int32_t type, int32_t session, const std::string& body);

// One step of a request dialogue.
struct Step {
  enum Kind {
    Read,      // read exactly `count` bytes
    ReadSome,  // read what arrives until the peer pauses for 300 ms
    Send,      // send `bytes`, in `segments` pieces with short pauses
    Pause,     // wait `count` ms
    Close,     // close the connection now
    Stall,     // hold the connection without a word until the fake stops
  };
  Kind kind;
  size_t count = 0;
  std::string bytes;
  int segments = 1;
};
Step Read(size_t n);
Step ReadSome();
Step Send(std::string bytes, int segments = 1);
Step SendLength(int32_t length);  // 4 bytes, least significant first
Step Pause(int ms);
Step Close();
Step Stall();

class FakePhone {
 public:
  FakePhone();
  ~FakePhone();
  FakePhone(const FakePhone&) = delete;
  FakePhone& operator=(const FakePhone&) = delete;

  uint16_t requestPort() const { return requestPort_; }
  uint16_t heartbeatPort() const { return heartbeatPort_; }
  uint16_t controlPort() const { return controlPort_; }

  // The dialogue each request connection runs (then the fake closes).
  void ScriptRequest(std::vector<Step> steps);
  // One dialogue per request connection, in order; the last one stays for
  // the connections after it.
  void ScriptRequests(std::vector<std::vector<Step>> scripts);
  // The heartbeat's answer to "heart"; `stall` holds the connection instead.
  void SetHeartbeat(std::string reply, bool stall = false);

  // Every byte received on the request port, all connections in order.
  std::string RequestBytes();
  // What heartbeat connections sent, one entry per connection.
  std::vector<std::string> HeartbeatRequests();
  int requestConnections() const { return requestConnections_.load(); }
  int heartbeatConnections() const { return heartbeatConnections_.load(); }
  // The forward lines the fake adb reported, in order.
  std::vector<std::string> ControlLines();
  // The debug channel: when the fake adb reports "forward tcp:<L> tcp:<P>"
  // with P the channel's phone port, the fake listens on L (before the adb
  // ends) and takes one connection there; every byte it receives is kept.
  void SetChannelPhonePort(int port) { channelPhonePort_ = port; }
  int channelConnections() const { return channelConnections_.load(); }
  // Waits until the current channel is connected / has received `n` bytes.
  bool WaitChannel(int timeoutMs);
  bool WaitChannelBytes(size_t n, int timeoutMs);
  std::string ChannelBytes();
  // Sends on the current channel in `segments` pieces with short pauses
  // (split headers); false without a channel.
  bool ChannelSend(const std::string& bytes, int segments = 1);
  // Closes the current channel from the phone's side.
  void CloseChannel();
  // True once the IDE closed the current channel (the fake read its end).
  bool channelClosedByPeer() const { return channelClosedByPeer_.load(); }

  // False once the heartbeat port was re-pointed or removed: heartbeat
  // connections are then closed at once.
  bool heartbeatForwarded() const { return heartbeatForwarded_.load(); }

 private:
  void Serve(int listenFd, void (FakePhone::*handle)(int fd));
  void HandleRequest(int fd);
  void HandleHeartbeat(int fd);
  void HandleControl(int fd);
  void ServeChannel(int listenFd);

  std::atomic<bool> stop_{false};
  int requestFd_ = -1, heartbeatFd_ = -1, controlFd_ = -1;
  uint16_t requestPort_ = 0, heartbeatPort_ = 0, controlPort_ = 0;
  std::mutex mutex_;
  std::vector<Step> script_;
  std::vector<std::vector<Step>> nextScripts_;  // under mutex_, front first
  std::string heartbeatReply_ = "OK";
  bool heartbeatStall_ = false;
  std::string requestBytes_;
  std::vector<std::string> heartbeatRequests_;
  std::vector<std::string> controlLines_;
  std::atomic<int> requestConnections_{0};
  std::atomic<int> heartbeatConnections_{0};
  std::atomic<bool> heartbeatForwarded_{true};
  std::atomic<int> channelPhonePort_{30123};
  std::atomic<int> channelConnections_{0};
  std::atomic<bool> channelClosedByPeer_{false};
  int channelFd_ = -1;  // under mutex_
  std::string channelBytes_;
  std::vector<std::thread> threads_;
  std::mutex threadsMutex_;
  std::vector<std::thread> channelThreads_;  // under threadsMutex_
};

}  // namespace fakephone
