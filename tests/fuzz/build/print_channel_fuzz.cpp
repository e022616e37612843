// The print channel's receiving side fed arbitrary bytes as a debugged
// program's stream: length-prefixed UTF-16 messages, possibly cut short or
// with any length. The server runs as in the environment, on a socket in the
// input's private folder (the runtime folder is pointed there), and this
// process is its one expected peer. Every whole message must reach the
// handler as its text (cut at the first zero) and get its answer; a message
// cut short ends the connection without a handler call. The input ends with
// the sender's side closed, so the server sees the end at once and no input
// waits for the channel's time-out.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "../common/private_folder.h"
#include "build/debug_mapping.h"
#include "build/print_channel.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The texts the stream's whole messages carry.
std::vector<std::u16string> Expected(const uint8_t* data, size_t size) {
  std::vector<std::u16string> texts;
  size_t at = 0;
  while (size - at >= 4) {
    const uint32_t bytes = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
    if (size - at - 4 < bytes) break;
    const size_t kept = qk::build::SafeDebugTextBytes(bytes);
    std::u16string text;
    for (size_t i = 0; i + 1 < kept; i += 2) {
      const char16_t c = static_cast<char16_t>(data[at + 4 + i] | data[at + 5 + i] << 8);
      if (c == 0) break;
      text += c;
    }
    texts.push_back(text);
    at += 4 + size_t(bytes);
  }
  return texts;
}

// Sends the bytes while taking the answers, then closes the sending side and
// reads answers until the server drops the connection. The count of answer
// bytes; -1 when the connection failed.
long Play(int fd, const uint8_t* data, size_t size) {
  size_t sent = 0;
  long answers = 0;
  bool shut = false;
  for (;;) {
    if (sent == size && !shut) {
      shutdown(fd, SHUT_WR);
      shut = true;
    }
    pollfd p{fd, static_cast<short>(POLLIN | (shut ? 0 : POLLOUT)), 0};
    const int r = poll(&p, 1, 10000);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;  // the server neither reads nor ends the connection
    if (p.revents & POLLOUT) {
      const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += static_cast<size_t>(n);
      else if (n < 0 && errno != EAGAIN && errno != EINTR) shut = true;  // dropped while sending
    }
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[512];
      const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return answers;
      for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] != 1) return -1;
        ++answers;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrivateFolder folder("qk-print-fuzz");
  if (folder.path().empty()) return 0;
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);

  std::mutex mutex;
  std::vector<std::u16string> got;
  qk::build::PrintChannelServer server;
  std::string error;
  if (!server.Open(getpid(), [&](const std::u16string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        got.push_back(text);
      }, error))
    return 0;  // e.g. a temporary folder whose path is too long for a socket
  Check(server.path().rfind(folder.path(), 0) == 0);
  server.SetPeer(getpid());

  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Check(fd >= 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, server.path().data(), server.path().size());
  Check(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
  const long answers = Play(fd, data ? data : reinterpret_cast<const uint8_t*>(""), size);
  close(fd);
  server.Close();

  const std::vector<std::u16string> expected = Expected(data, size);
  Check(answers == static_cast<long>(expected.size()));
  std::lock_guard<std::mutex> lock(mutex);
  Check(got == expected);
  return 0;
}
