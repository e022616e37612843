#include "fake_phone.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "loopback.h"

namespace fakephone {

Step Read(size_t n) { return {Step::Read, n, {}, 1}; }
Step ReadSome() { return {Step::ReadSome, 0, {}, 1}; }
Step Send(std::string bytes, int segments) { return {Step::Send, 0, std::move(bytes), segments}; }
Step SendLength(int32_t length) {
  const uint32_t v = static_cast<uint32_t>(length);
  std::string b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  return Send(b);
}
std::string PacketHeader(int32_t type, int32_t length, int32_t session) {
  std::string b;
  for (int32_t value : {type, length, session}) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  return b;
}

std::string Packet(int32_t type, int32_t session, const std::string& body) {
  return PacketHeader(type, static_cast<int32_t>(body.size()), session) + body;
}

Step Pause(int ms) { return {Step::Pause, static_cast<size_t>(ms), {}, 1}; }
Step Close() { return {Step::Close, 0, {}, 1}; }
Step Stall() { return {Step::Stall, 0, {}, 1}; }

FakePhone::FakePhone() {
  requestFd_ = fakecloud::ListenOn(0);
  heartbeatFd_ = fakecloud::ListenOn(0);
  controlFd_ = fakecloud::ListenOn(0);
  requestPort_ = fakecloud::PortOf(requestFd_);
  heartbeatPort_ = fakecloud::PortOf(heartbeatFd_);
  controlPort_ = fakecloud::PortOf(controlFd_);
  threads_.emplace_back([this] { Serve(requestFd_, &FakePhone::HandleRequest); });
  threads_.emplace_back([this] { Serve(heartbeatFd_, &FakePhone::HandleHeartbeat); });
  threads_.emplace_back([this] { Serve(controlFd_, &FakePhone::HandleControl); });
}

FakePhone::~FakePhone() {
  stop_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channelFd_ >= 0) shutdown(channelFd_, SHUT_RDWR);
  }
  for (std::thread& t : threads_) t.join();
  std::lock_guard<std::mutex> lock(threadsMutex_);
  for (std::thread& t : channelThreads_) t.join();
  for (int fd : {requestFd_, heartbeatFd_, controlFd_}) close(fd);
}

void FakePhone::ScriptRequest(std::vector<Step> steps) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_ = std::move(steps);
  nextScripts_.clear();
}

void FakePhone::ScriptRequests(std::vector<std::vector<Step>> scripts) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (scripts.empty()) return;
  script_ = std::move(scripts.back());
  scripts.pop_back();
  nextScripts_ = std::move(scripts);
}

void FakePhone::SetHeartbeat(std::string reply, bool stall) {
  std::lock_guard<std::mutex> lock(mutex_);
  heartbeatReply_ = std::move(reply);
  heartbeatStall_ = stall;
}

std::string FakePhone::RequestBytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requestBytes_;
}

std::vector<std::string> FakePhone::HeartbeatRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heartbeatRequests_;
}

std::vector<std::string> FakePhone::ControlLines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return controlLines_;
}

void FakePhone::Serve(int listenFd, void (FakePhone::*handle)(int fd)) {
  while (!stop_.load()) {
    if (fakecloud::WaitReadable(listenFd, stop_, 50) != 1) continue;
    const int fd = accept(listenFd, nullptr, nullptr);
    if (fd < 0) continue;
    (this->*handle)(fd);
    close(fd);
  }
}

void FakePhone::HandleRequest(int fd) {
  ++requestConnections_;
  std::vector<Step> steps;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!nextScripts_.empty()) {
      steps = std::move(nextScripts_.front());
      nextScripts_.erase(nextScripts_.begin());
    } else {
      steps = script_;
    }
  }
  auto record = [this](const char* p, size_t n) {
    std::lock_guard<std::mutex> lock(mutex_);
    requestBytes_.append(p, n);
  };
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Read: {
        std::string buf(step.count, '\0');
        size_t got = 0;
        while (got < step.count) {
          if (fakecloud::WaitReadable(fd, stop_, 5000) != 1) return;
          const ssize_t n = recv(fd, buf.data() + got, step.count - got, 0);
          if (n <= 0) return;
          record(buf.data() + got, static_cast<size_t>(n));
          got += static_cast<size_t>(n);
        }
        break;
      }
      case Step::ReadSome: {
        char buf[4096];
        if (fakecloud::WaitReadable(fd, stop_, 5000) != 1) return;
        while (fakecloud::WaitReadable(fd, stop_, 300) == 1) {
          const ssize_t n = recv(fd, buf, sizeof buf, 0);
          if (n <= 0) return;
          record(buf, static_cast<size_t>(n));
        }
        break;
      }
      case Step::Send: {
        const size_t parts = static_cast<size_t>(std::max(1, step.segments));
        const size_t piece = (step.bytes.size() + parts - 1) / parts;
        for (size_t at = 0; at < step.bytes.size(); at += piece) {
          const size_t n = std::min(piece, step.bytes.size() - at);
          if (!fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>(step.bytes.data() + at), n)) return;
          if (parts > 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        break;
      }
      case Step::Pause:
        std::this_thread::sleep_for(std::chrono::milliseconds(step.count));
        break;
      case Step::Close:
        return;
      case Step::Stall:
        while (!stop_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
  }
}

void FakePhone::HandleHeartbeat(int fd) {
  ++heartbeatConnections_;
  if (!heartbeatForwarded_.load()) return;
  std::string got;
  char buf[16];
  while (got.size() < 5 && fakecloud::WaitReadable(fd, stop_, 3000) == 1) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  std::string reply;
  bool stall;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    heartbeatRequests_.push_back(got);
    reply = heartbeatReply_;
    stall = heartbeatStall_;
  }
  if (stall) {
    while (!stop_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return;
  }
  fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}

void FakePhone::HandleControl(int fd) {
  // One line per connection, answered once it was taken in, so the fake adb
  // ends only after the phone knows.
  std::string line;
  char c;
  while (line.size() < 4096 && fakecloud::WaitReadable(fd, stop_, 2000) == 1) {
    if (recv(fd, &c, 1, 0) != 1 || c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The heartbeat port is live only while it leads to the phone's own port.
  if (line.find("tcp:12581 tcp:10087") != std::string::npos) heartbeatForwarded_ = true;
  if (line.find("tcp:12581 tcp:20001") != std::string::npos || line.find("--remove tcp:12581") != std::string::npos)
    heartbeatForwarded_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    controlLines_.push_back(line);
  }
  // The channel's forward: listen on its local port before the adb ends.
  const std::string target = " tcp:" + std::to_string(channelPhonePort_.load());
  const size_t at = line.find("forward tcp:");
  if (at != std::string::npos && line.size() >= target.size() &&
      line.compare(line.size() - target.size(), target.size(), target) == 0) {
    const int local = std::atoi(line.c_str() + at + 12);
    const int listenFd = local > 0 && local < 65536 ? fakecloud::ListenOn(static_cast<uint16_t>(local)) : -1;
    if (listenFd >= 0) {
      std::lock_guard<std::mutex> lock(threadsMutex_);
      channelThreads_.emplace_back([this, listenFd] { ServeChannel(listenFd); });
    }
  }
  const uint8_t ack = 'k';
  fakecloud::WriteAll(fd, &ack, 1);
}

void FakePhone::ServeChannel(int listenFd) {
  int fd = -1;
  while (!stop_.load() && fd < 0) {
    if (fakecloud::WaitReadable(listenFd, stop_, 50) == 1) fd = accept(listenFd, nullptr, nullptr);
  }
  close(listenFd);
  if (fd < 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    channelFd_ = fd;
    channelBytes_.clear();
    channelClosedByPeer_ = false;
  }
  ++channelConnections_;
  char buf[65536];
  for (;;) {
    const int ready = fakecloud::WaitReadable(fd, stop_, -1);
    if (ready != 1) break;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      if (n == 0) channelClosedByPeer_ = true;
      break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    channelBytes_.append(buf, static_cast<size_t>(n));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (channelFd_ == fd) channelFd_ = -1;
  close(fd);
}

bool FakePhone::WaitChannel(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (channelFd_ >= 0) return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool FakePhone::WaitChannelBytes(size_t n, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (channelBytes_.size() >= n) return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string FakePhone::ChannelBytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return channelBytes_;
}

bool FakePhone::ChannelSend(const std::string& bytes, int segments) {
  const size_t parts = static_cast<size_t>(std::max(1, segments));
  const size_t piece = std::max<size_t>(1, (bytes.size() + parts - 1) / parts);
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const size_t n = std::min(piece, bytes.size() - at);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (channelFd_ < 0) return false;
      if (!fakecloud::WriteAll(channelFd_, reinterpret_cast<const uint8_t*>(bytes.data() + at), n)) return false;
    }
    if (parts > 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void FakePhone::CloseChannel() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (channelFd_ >= 0) shutdown(channelFd_, SHUT_RDWR);
}

}  // namespace fakephone
