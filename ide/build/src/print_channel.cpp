#include "build/print_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "build/debug_mapping.h"

namespace qk::build {
namespace {

// A message that has begun arrives whole within this time, or the
// connection is dropped.
constexpr int kMessageTimeoutSec = 5;

bool PrivateFolder(const std::string& path) {
  mkdir(path.c_str(), 0700);
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

bool OwnFolder(const char* path) {
  struct stat st {};
  return path && *path == '/' && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = recv(fd, p, n, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

pid_t PeerPid(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) return 0;
  return cred.pid;
}

}  // namespace

std::string PrintChannelFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = OwnFolder(runtime) ? std::string(runtime) + "/qk" : "/tmp/qk-" + std::to_string(getuid());
  return PrivateFolder(folder) ? folder : std::string();
}

std::string PrintChannelPath(int environmentPid) {
  const std::string folder = PrintChannelFolder();
  return folder.empty() ? folder : folder + "/debuger" + std::to_string(environmentPid) + ".print";
}

PrintChannelServer::~PrintChannelServer() { Close(); }

bool PrintChannelServer::Open(int environmentPid, Handler handler, std::string& error) {
  Close();
  const std::string path = PrintChannelPath(environmentPid);
  sockaddr_un addr{};
  if (!FillAddress(path, addr)) {
    error = "没有打印通道的私有文件夹";
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("无法创建打印通道: ") + std::strerror(errno);
    return false;
  }
  unlink(path.c_str());  // left by an earlier environment with the same id
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
      listen(fd, 4) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    error = std::string("无法打开打印通道: ") + std::strerror(errno);
    close(fd);
    unlink(path.c_str());
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  handler_ = std::move(handler);
  worker_ = std::thread([this] { Serve(); });
  return true;
}

void PrintChannelServer::Close() {
  if (worker_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t n = write(wake_[1], &stop, 1);
    worker_.join();
  }
  for (int& fd : wake_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(path_.c_str());
  }
  listenFd_ = -1;
  path_.clear();
}

void PrintChannelServer::Serve() {
  int conn = -1;
  pid_t connPeer = 0;
  auto drop = [&] {
    if (conn >= 0) close(conn);
    conn = -1;
    connPeer = 0;
  };
  for (;;) {
    pollfd p[3] = {{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}, {conn, POLLIN, 0}};
    const int r = poll(p, conn >= 0 ? 3 : 2, -1);
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (p[0].revents) break;
    if (p[1].revents & POLLIN) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        const pid_t peer = PeerPid(fd);
        if (peer > 0 && peer == peer_.load()) {
          drop();
          conn = fd;
          connPeer = peer;
          timeval tv{kMessageTimeoutSec, 0};
          setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
          setsockopt(conn, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        } else {
          close(fd);  // not the debugged program
        }
      }
    }
    if (conn >= 0 && p[2].revents) {
      if (connPeer != peer_.load() || !HandleMessage(conn)) drop();
    }
  }
  drop();
}

bool PrintChannelServer::HandleMessage(int fd) {
  uint8_t head[4];
  if (!ReadAll(fd, head, sizeof head)) return false;
  const uint32_t bytes = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
  const size_t kept = SafeDebugTextBytes(bytes);
  std::vector<uint8_t> buf(kept);
  if (kept && !ReadAll(fd, buf.data(), kept)) return false;
  // What lies beyond the cap is read and dropped.
  for (size_t left = bytes - kept; left > 0;) {
    uint8_t sink[4096];
    const size_t n = std::min(left, sizeof sink);
    if (!ReadAll(fd, sink, n)) return false;
    left -= n;
  }
  std::u16string text(kept / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(buf[2 * i] | buf[2 * i + 1] << 8);
  const size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
  if (handler_) handler_(text);
  const uint8_t answer = 1;
  return WriteAll(fd, &answer, 1);
}

PrintChannelClient::~PrintChannelClient() {
  if (fd_ >= 0) close(fd_);
}

bool PrintChannelClient::Connect(int environmentPid) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  sockaddr_un addr{};
  if (!FillAddress(PrintChannelPath(environmentPid), addr)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || PeerPid(fd) != environmentPid) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool PrintChannelClient::Send(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ < 0) return false;
  const size_t units = std::min(text.size(), kMaxDebugTextBytes / 2);
  std::vector<uint8_t> msg(4 + units * 2);
  const uint32_t bytes = static_cast<uint32_t>(units * 2);
  for (int i = 0; i < 4; ++i) msg[i] = static_cast<uint8_t>(bytes >> (8 * i));
  for (size_t i = 0; i < units; ++i) {
    msg[4 + 2 * i] = static_cast<uint8_t>(text[i]);
    msg[5 + 2 * i] = static_cast<uint8_t>(text[i] >> 8);
  }
  uint8_t answer = 0;
  if (!WriteAll(fd_, msg.data(), msg.size()) || !ReadAll(fd_, &answer, 1)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

}  // namespace qk::build
