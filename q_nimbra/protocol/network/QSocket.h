// TCP (IPv4) sockets of the cloud library. Every wait is a poll with an
// explicit number of milliseconds, and every wait also ends when the library
// is being unloaded (CancelAllWaits), so no thread of ours can hang in a
// socket call past the library's lifetime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

class QSocket {
 public:
  // Results of RecvSome besides a positive byte count.
  static constexpr long kClosed = 0;
  static constexpr long kFailed = -1;
  static constexpr long kTimedOut = -2;

  QSocket() = default;
  ~QSocket();
  QSocket(const QSocket&) = delete;
  QSocket& operator=(const QSocket&) = delete;
  QSocket(QSocket&& other) noexcept;
  QSocket& operator=(QSocket&& other) noexcept;

  bool Create();
  bool Valid() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

  // Time-outs in milliseconds for each single wait of a send or a receive;
  // values of 0 or less are replaced by the library's default.
  void SetSendTimeout(int ms);
  void SetRecvTimeout(int ms);
  int RecvTimeout() const { return recvTimeoutMs_; }

  // Connects to a dotted IPv4 address; waits at most timeoutMs for a pending
  // connect. 0 on a completed connection, -1 otherwise (also for an address
  // that is no valid dotted text).
  int Connect(const std::string& address, uint16_t port, int timeoutMs);

  // Sends all n bytes (partial sends continue with the rest); n or -1.
  long SendAll(const void* data, size_t n);
  // Builds A5 A6, L, payload, B1 B2 and sends it; L + 8 or -1.
  long SendFrame(const uint8_t* payload, size_t n);
  // Receives one frame into buffer (payload then the two end bytes): L + 2,
  // 0 when the peer closed, -1 on a failed receive, a start other than A5 A6,
  // or a frame longer than the buffer (refused before its payload is read).
  long RecvFrame(uint8_t* buffer, size_t capacity);
  // The same into a ByteBuffer without the A5 A6 test: L + 2, 0 (peer closed
  // during the header), -1 (failed header receive or L above maxPayload),
  // -2 (closed or failed before the rest came).
  long RecvFrameToBuffer(ByteBuffer& buffer, size_t maxPayload);
  // One receive of up to n bytes after waiting at most timeoutMs (the receive
  // time-out when negative): a count, kClosed, kFailed or kTimedOut.
  long RecvSome(void* buffer, size_t n, int timeoutMs = -1);
  // Receives exactly n bytes: n, 0 when the peer closed first, -1 on failure.
  long RecvExact(void* buffer, size_t n);

  // Ends both directions so that waits of other threads on this socket end.
  void Shutdown();
  void Close();

  // Makes every present and future wait of every socket fail at once.
  static void CancelAllWaits();
  static bool WaitsCancelled();

 private:
  // 1 ready, 0 timed out, -1 failed or cancelled.
  int Wait(short events, int timeoutMs);

  int fd_ = -1;
  int sendTimeoutMs_ = 0;
  int recvTimeoutMs_ = 0;
};
