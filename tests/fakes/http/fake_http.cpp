#include "fake_http.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "loopback.h"

namespace fakehttp {

Server::Server() {
  listen_ = fakecloud::ListenOn(0);
  port_ = listen_ >= 0 ? fakecloud::PortOf(listen_) : 0;
  thread_ = std::thread([this] { Run(); });
}

Server::~Server() { Stop(); }

std::string Server::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void Server::SetReply(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

std::vector<Request> Server::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Server::Stop() {
  if (stop_.exchange(true)) return;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  for (int fd : held_) ::close(fd);
  held_.clear();
}

void Server::Run() {
  while (!stop_.load() && listen_ >= 0) {
    if (fakecloud::WaitReadable(listen_, stop_, 50) != 1) continue;
    const int fd = ::accept(listen_, nullptr, nullptr);
    if (fd >= 0) Serve(fd);
  }
}

void Server::Serve(int fd) {
  std::string head;
  char c;
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    if (fakecloud::WaitReadable(fd, stop_, 2000) != 1 || ::recv(fd, &c, 1, 0) != 1) {
      ::close(fd);
      return;
    }
    head += c;
  }
  Request request;
  const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
  if (sp1 != std::string::npos && sp2 != std::string::npos) request.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
  request.headers = head.substr(head.find("\r\n") + 2);
  std::transform(request.headers.begin(), request.headers.end(), request.headers.begin(),
                 [](unsigned char ch) { return std::tolower(ch); });
  Reply reply;
  reply.status = 404;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    auto it = replies_.find(request.path);
    if (it != replies_.end()) reply = it->second;
    if (reply.silent) {
      held_.push_back(fd);
      return;
    }
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Other") +
                    "\r\nConnection: close\r\nContent-Type: " + reply.contentType + "\r\n";
  if (reply.withLength)
    out += "Content-Length: " + (reply.contentLength.empty() ? std::to_string(reply.body.size()) : reply.contentLength) +
           "\r\n";
  out += "\r\n" + reply.body;
  fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>(out.data()), out.size());
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace fakehttp
