#include "QSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <utility>

#include "../ByteBuffer.h"
#include "../CloudConfig.h"
#include "../WireCodec.h"
#include "core/seams.h"

namespace {

// Readable once CancelAllWaits ran; part of every poll. Closed when the
// library unloads, after the session threads were joined.
struct CancelEvent {
  int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~CancelEvent() {
    if (fd >= 0) ::close(fd);
  }
} g_cancelEvent;

int CancelFd() { return g_cancelEvent.fd; }
std::atomic<bool> g_cancelled{false};

bool SetBlocking(int fd, bool blocking) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

QSocket::~QSocket() { Close(); }

QSocket::QSocket(QSocket&& other) noexcept { *this = std::move(other); }

QSocket& QSocket::operator=(QSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    sendTimeoutMs_ = other.sendTimeoutMs_;
    recvTimeoutMs_ = other.recvTimeoutMs_;
  }
  return *this;
}

bool QSocket::Create() {
  Close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sendTimeoutMs_ = recvTimeoutMs_ = CloudTimings::Get().socketTimeoutMs;
  return true;
}

void QSocket::SetSendTimeout(int ms) { sendTimeoutMs_ = ms > 0 ? ms : CloudTimings::Get().socketTimeoutMs; }

void QSocket::SetRecvTimeout(int ms) { recvTimeoutMs_ = ms > 0 ? ms : CloudTimings::Get().socketTimeoutMs; }

int QSocket::Wait(short events, int timeoutMs) {
  if (g_cancelled.load()) return -1;
  pollfd fds[2] = {{fd_, events, 0}, {CancelFd(), POLLIN, 0}};
  int n = CancelFd() >= 0 ? 2 : 1;
  for (;;) {
    int r = ::poll(fds, n, timeoutMs);
    if (r < 0 && errno == EINTR) continue;  // the remaining time is not tracked: EINTR is rare here
    if (r < 0) return -1;
    if (r == 0) return 0;
    if (n == 2 && fds[1].revents) return -1;
    return 1;
  }
}

int QSocket::Connect(const std::string& address, uint16_t port, int timeoutMs) {
  if (fd_ < 0) return -1;
  if (qn::Connector connect = qn::CurrentConnector()) {
    // A connection the seam makes: it takes the place of this socket's own.
    int fd = connect(address, port);
    if (fd < 0) return -1;
    ::close(fd_);
    fd_ = fd;
    return 0;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) return -1;
  if (!SetBlocking(fd_, false)) return -1;
  int result = -1;
  int r = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  if (r == 0) {
    result = 0;
  } else if (errno == EINPROGRESS) {
    if (Wait(POLLOUT, timeoutMs > 0 ? timeoutMs : CloudTimings::Get().connectTimeoutMs) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) result = 0;
    }
  }
  SetBlocking(fd_, true);
  return result;
}

long QSocket::SendAll(const void* data, size_t n) {
  if (fd_ < 0) return -1;
  auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < n) {
    ssize_t s = ::send(fd_, p + done, n - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (s > 0) {
      done += size_t(s);
      continue;
    }
    if (s < 0 && errno == EINTR) continue;
    if (s < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (Wait(POLLOUT, sendTimeoutMs_) == 1) continue;
    }
    return -1;
  }
  return long(n);
}

long QSocket::SendFrame(const uint8_t* payload, size_t n) {
  ByteBuffer frame;
  BuildFrame(payload, n, frame);
  return SendAll(frame.Data(), frame.Size()) == long(frame.Size()) ? long(frame.Size()) : -1;
}

long QSocket::RecvSome(void* buffer, size_t n, int timeoutMs) {
  if (fd_ < 0) return kFailed;
  for (;;) {
    ssize_t r = ::recv(fd_, buffer, n, MSG_DONTWAIT);
    if (r > 0) return long(r);
    if (r == 0) return kClosed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return kFailed;
    int w = Wait(POLLIN, timeoutMs < 0 ? recvTimeoutMs_ : timeoutMs);
    if (w == 0) return kTimedOut;
    if (w < 0) return kFailed;
  }
}

long QSocket::RecvExact(void* buffer, size_t n) {
  auto* p = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < n) {
    long r = RecvSome(p + done, n - done);
    if (r == kClosed) return 0;
    if (r < 0) return -1;
    done += size_t(r);
  }
  return long(n);
}

long QSocket::RecvFrame(uint8_t* buffer, size_t capacity) {
  uint8_t header[wire::kFrameHeaderSize];
  long r = RecvExact(header, sizeof header);
  if (r <= 0) return r;
  if (header[0] != wire::kFrameStart[0] || header[1] != wire::kFrameStart[1]) return -1;
  uint32_t len = LoadU32(header + 2);
  if (capacity < 2 || len > capacity - 2) return -1;
  r = RecvExact(buffer, size_t(len) + 2);
  if (r <= 0) return r;
  return long(len) + 2;
}

long QSocket::RecvFrameToBuffer(ByteBuffer& buffer, size_t maxPayload) {
  uint8_t header[wire::kFrameHeaderSize];
  long r = RecvExact(header, sizeof header);
  if (r <= 0) return r;
  uint32_t len = LoadU32(header + 2);
  if (len > maxPayload) return -1;
  size_t rest = size_t(len) + 2;
  uint8_t chunk[12287];
  while (rest) {
    long got = RecvSome(chunk, rest < sizeof chunk ? rest : sizeof chunk);
    if (got <= 0) return -2;
    buffer.Append(chunk, size_t(got));
    rest -= size_t(got);
  }
  return long(len) + 2;
}

void QSocket::Shutdown() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void QSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void QSocket::CancelAllWaits() {
  g_cancelled.store(true);
  if (CancelFd() >= 0) {
    uint64_t one = 1;
    ssize_t ignored = ::write(CancelFd(), &one, sizeof one);
    (void)ignored;
  }
}

bool QSocket::WaitsCancelled() { return g_cancelled.load(); }
