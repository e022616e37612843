// The print channel of a debugged program: the stand-in for the window
// message a program sends the environment for each print. A Unix-domain
// socket named after the environment's process id lies in a private folder
// (mode 0700) of the user's runtime folder, or of /tmp when there is none.
//
// A message is a 32-bit little-endian byte count and that many bytes of
// UTF-16 text; the receiver answers with one byte once it has handled the
// text, and the sender waits for that answer, as a blocking send does.
// The receiver takes messages only from the one process it was told to
// expect (checked with the socket's peer credentials) and reads at most
// kMaxDebugTextBytes of a message, an even count.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace qk::build {

// The private folder of the channels, made when missing. Empty when it cannot
// be made or is not a folder of this user with mode 0700.
std::string PrintChannelFolder();
// The socket path of the environment with this process id ("" as above).
std::string PrintChannelPath(int environmentPid);

class PrintChannelServer {
 public:
  using Handler = std::function<void(const std::u16string& text)>;
  PrintChannelServer() = default;
  ~PrintChannelServer();
  PrintChannelServer(const PrintChannelServer&) = delete;
  PrintChannelServer& operator=(const PrintChannelServer&) = delete;

  // Listens on the path of `environmentPid`; the handler runs on the
  // channel's worker thread, and the sender waits until it returns.
  bool Open(int environmentPid, Handler handler, std::string& error);
  void Close();
  // The one process whose messages are taken; 0 takes none. A connection of
  // an earlier peer is dropped at its next message.
  void SetPeer(pid_t pid) { peer_ = pid; }
  bool valid() const { return listenFd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void Serve();
  bool HandleMessage(int fd);

  std::string path_;
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<pid_t> peer_{0};
  Handler handler_;
  std::thread worker_;
};

class PrintChannelClient {
 public:
  PrintChannelClient() = default;
  ~PrintChannelClient();
  PrintChannelClient(const PrintChannelClient&) = delete;
  PrintChannelClient& operator=(const PrintChannelClient&) = delete;

  // Connects to the channel of the environment and checks that the process
  // listening there is that environment.
  bool Connect(int environmentPid);
  // Sends the text (cut to the receiver's cap) and waits for the answer.
  bool Send(std::u16string_view text);
  bool connected() const { return fd_ >= 0; }

 private:
  std::mutex mutex_;
  int fd_ = -1;
};

}  // namespace qk::build
