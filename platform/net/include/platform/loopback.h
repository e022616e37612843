// TCP connections to programs on this computer (127.0.0.1), as the device
// link speaks to the phone's debug app through adb's port forwards. Every
// wait has a deadline on the given clock and polls in slices of at most
// 100 ms; each gives up as soon as the program begins quitting
// (g_appQuitting), so no thread waits on a silent peer at shutdown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace qk::net {

class LoopbackSocket {
 public:
  explicit LoopbackSocket(const qk::Clock& clock = qk::SystemClock()) : clock_(&clock) {}
  ~LoopbackSocket() { Close(); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  // Connects to 127.0.0.1:port within `limitMs`; the socket sends without
  // delay (TCP_NODELAY). False when refused, timed out or quitting.
  bool Connect(uint16_t port, int limitMs);
  // Sends all `n` bytes within `timeoutMs`; false when that fails.
  bool SendAll(const void* data, size_t n, int timeoutMs);
  bool SendAll(const std::string& bytes, int timeoutMs) { return SendAll(bytes.data(), bytes.size(), timeoutMs); }
  // One receive of at most `n` bytes: the count received, 0 when the peer
  // closed, -1 on an error, at the deadline or when quitting. A negative
  // `timeoutMs` waits without a deadline (still polling the quit flag).
  long ReceiveOnce(void* data, size_t n, int timeoutMs);
  // Receives exactly `n` bytes within `timeoutMs` for the whole; false when
  // the peer closes first, on an error, at the deadline or when quitting.
  bool ReceiveExact(void* data, size_t n, int timeoutMs);
  // Waits up to `timeoutMs` until a receive would not block: 1 ready, 0 at
  // the deadline or when quitting, -1 failed or not connected.
  int WaitReadable(int timeoutMs);
  // Ends both directions but keeps the descriptor, so a receive waiting on
  // another thread returns at once and the descriptor cannot be reused
  // under it; Close still releases it.
  void Shutdown();
  void Close();
  bool connected() const { return fd_ >= 0; }

 private:
  // Waits for `events` on the socket until `deadline` (-1: none): 1 ready,
  // 0 deadline passed or quitting, -1 failed.
  int WaitFor(short events, int64_t deadline);
  int64_t DeadlineAfter(int timeoutMs) const { return timeoutMs < 0 ? -1 : clock_->NowMs() + timeoutMs; }

  const qk::Clock* clock_;
  int fd_ = -1;
};

// True when a TCP socket can be bound to `port` on any local address.
bool IsLocalPortFree(uint16_t port);

}  // namespace qk::net
