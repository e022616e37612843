#include "platform/loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/quit.h"

namespace qk::net {

namespace {
constexpr int kSliceMs = 100;

sockaddr_in LoopbackAddress(uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}
}  // namespace

int LoopbackSocket::WaitFor(short events, int64_t deadline) {
  for (;;) {
    if (g_appQuitting.load()) return 0;
    int slice = kSliceMs;
    if (deadline >= 0) {
      const int64_t left = deadline - clock_->NowMs();
      if (left <= 0) return 0;
      slice = static_cast<int>(std::min<int64_t>(left, kSliceMs));
    }
    pollfd p{fd_, events, 0};
    const int r = poll(&p, 1, slice);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r > 0) return 1;
  }
}

bool LoopbackSocket::Connect(uint16_t port, int limitMs) {
  Close();
  if (g_appQuitting.load()) return false;
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return false;
  const int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const sockaddr_in addr = LoopbackAddress(port);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return true;
  if (errno != EINPROGRESS) {
    Close();
    return false;
  }
  if (WaitFor(POLLOUT, DeadlineAfter(std::max(0, limitMs))) != 1) {
    Close();
    return false;
  }
  int pending = 0;
  socklen_t len = sizeof pending;
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &len) != 0 || pending != 0) {
    Close();
    return false;
  }
  return true;
}

bool LoopbackSocket::SendAll(const void* data, size_t n, int timeoutMs) {
  if (fd_ < 0) return false;
  const int64_t deadline = DeadlineAfter(timeoutMs);
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t sent = send(fd_, p, n, MSG_NOSIGNAL);
    if (sent > 0) {
      p += sent;
      n -= static_cast<size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitFor(POLLOUT, deadline) != 1) return false;
      continue;
    }
    return false;
  }
  return true;
}

long LoopbackSocket::ReceiveOnce(void* data, size_t n, int timeoutMs) {
  if (fd_ < 0) return -1;
  if (n == 0) return 0;
  const int64_t deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    const ssize_t got = recv(fd_, data, n, 0);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    if (WaitFor(POLLIN, deadline) != 1) return -1;
  }
}

bool LoopbackSocket::ReceiveExact(void* data, size_t n, int timeoutMs) {
  if (fd_ < 0) return false;
  const int64_t deadline = DeadlineAfter(timeoutMs);
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = recv(fd_, p, n, 0);
    if (got > 0) {
      p += got;
      n -= static_cast<size_t>(got);
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (WaitFor(POLLIN, deadline) != 1) return false;
  }
  return true;
}

int LoopbackSocket::WaitReadable(int timeoutMs) {
  if (fd_ < 0) return -1;
  return WaitFor(POLLIN, DeadlineAfter(timeoutMs));
}

void LoopbackSocket::Shutdown() {
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

void LoopbackSocket::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool IsLocalPortFree(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return bound;
}

}  // namespace qk::net
