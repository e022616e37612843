#include "fake_phone.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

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
  for (std::thread& t : threads_) t.join();
  for (int fd : {requestFd_, heartbeatFd_, controlFd_}) close(fd);
}

void FakePhone::ScriptRequest(std::vector<Step> steps) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_ = std::move(steps);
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
    steps = script_;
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
  const uint8_t ack = 'k';
  fakecloud::WriteAll(fd, &ack, 1);
}

}  // namespace fakephone
