#include "fake_cloud.h"

#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fakecloud {
namespace {

constexpr size_t kMaxFrame = 64u << 20;

void SleepMs(int ms, const std::atomic<bool>& stop) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stop.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
}

}  // namespace

struct FakeCloud::Conn {
  int id = 0;
  int fd = -1;
  Service service = kRoute;
  std::mutex writeLock;
  bool session = false;
  bool closed = false;
};

struct FakeCloud::Listener {
  Service service = kRoute;
  int fd = -1;
  int blocker = -1;
  uint16_t port = 0;
  bool refuse = false;
};

FakeCloud::FakeCloud(Options options) : options_(std::move(options)) {}

FakeCloud::~FakeCloud() { Stop(); }

void FakeCloud::Start() {
  if (started_) return;
  started_ = true;
  for (Service s : {kRoute, kApp, kLogin, kFile}) Listen(s, 0);
}

void FakeCloud::Listen(Service service, uint16_t port) {
  auto l = std::make_unique<Listener>();
  l->service = service;
  l->fd = ListenOn(port);
  l->port = PortOf(l->fd);
  Listener* raw = l.get();
  {
    std::lock_guard<std::mutex> lock(lock_);
    listeners_[service] = std::move(l);
  }
  Spawn([this, raw] { AcceptLoop(raw); });
}

void FakeCloud::AcceptLoop(Listener* l) {
  while (!stopping_.load()) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      if (l->refuse && l->fd >= 0) {
        // The port stays bound, without listening, so connections to it are
        // refused and no other listener can take it meanwhile.
        int blocker = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(blocker, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ::close(l->fd);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(l->port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(blocker, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        l->fd = -1;
        l->blocker = blocker;
        changed_.notify_all();
      } else if (!l->refuse && l->fd < 0) {
        if (l->blocker >= 0) ::close(l->blocker);
        l->blocker = -1;
        l->fd = ListenOn(l->port);
        changed_.notify_all();
      }
    }
    int fd = l->fd;
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5) <= 0) continue;
    int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    int one = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto conn = std::make_shared<Conn>();
    conn->fd = c;
    conn->service = l->service;
    {
      std::lock_guard<std::mutex> lock(lock_);
      conn->id = nextConn_++;
      ++connections_[l->service];
      conns_.push_back(conn);
      changed_.notify_all();
    }
    Spawn([this, conn] { Serve(conn); });
  }
  std::lock_guard<std::mutex> lock(lock_);
  if (l->fd >= 0) ::close(l->fd);
  if (l->blocker >= 0) ::close(l->blocker);
  l->fd = l->blocker = -1;
}

void FakeCloud::Serve(std::shared_ptr<Conn> conn) {
  for (;;) {
    uint8_t header[6];
    if (!ReadAll(conn->fd, header, 6, &stopping_)) break;
    if (header[0] != 0xA5 || header[1] != 0xA6) break;
    uint32_t len = ReadU32(Bytes(header + 2, header + 6), 0);
    if (len > kMaxFrame) break;
    Bytes payload(len);
    uint8_t end[2];
    if (!ReadAll(conn->fd, payload.data(), len, &stopping_) || !ReadAll(conn->fd, end, 2, &stopping_)) break;
    if (!Handle(conn, payload)) break;
  }
  std::lock_guard<std::mutex> w(conn->writeLock);
  ::close(conn->fd);
  conn->closed = true;
}

void FakeCloud::Record(const Request& r) {
  std::lock_guard<std::mutex> lock(lock_);
  requests_.push_back(r);
  changed_.notify_all();
}

uint32_t FakeCloud::ResultFor(uint8_t command) {
  std::lock_guard<std::mutex> lock(lock_);
  auto q = queued_.find(command);
  if (q != queued_.end() && !q->second.empty()) {
    uint32_t r = q->second.front();
    q->second.pop_front();
    return r;
  }
  auto it = results_.find(command);
  return it == results_.end() ? kOk : it->second;
}

void FakeCloud::Reply(const std::shared_ptr<Conn>& conn, const Bytes& reply) {
  size_t chunk;
  int gap;
  Bytes frame = reply;
  {
    std::lock_guard<std::mutex> lock(lock_);
    chunk = partialChunk_;
    gap = partialGapMs_;
    if (wrongEnd_ && frame.size() >= 2) frame[frame.size() - 1] = frame[frame.size() - 2] = 0;
  }
  std::lock_guard<std::mutex> w(conn->writeLock);
  if (conn->closed) return;
  if (!chunk) {
    WriteAll(conn->fd, frame.data(), frame.size());
    return;
  }
  for (size_t off = 0; off < frame.size(); off += chunk) {
    WriteAll(conn->fd, frame.data() + off, std::min(chunk, frame.size() - off));
    SleepMs(gap, stopping_);
  }
}

bool FakeCloud::Handle(const std::shared_ptr<Conn>& conn, const Bytes& payload) {
  Request r;
  r.service = conn->session ? kSession : conn->service;
  r.connection = conn->id;
  r.head = ReadHead(payload);
  r.command = r.head.command;
  r.at = std::chrono::steady_clock::now();
  if (payload.size() >= 16) r.opened = Unseal(options_.requestKey, payload.data() + 16, payload.size() - 16, r.body);
  Record(r);
  if (conn->session) return true;  // heartbeats are not answered

  Behaviour b;
  {
    std::lock_guard<std::mutex> lock(lock_);
    auto it = behaviours_.find(r.command);
    if (it != behaviours_.end()) b = it->second;
  }
  if (b.delayMs) SleepMs(b.delayMs, stopping_);
  if (b.closeWithoutReply) return false;
  if (b.silent) return true;
  if (b.rawReply) {
    Reply(conn, *b.rawReply);
    return true;
  }
  if (b.errorReply) {
    Reply(conn, Frame(ErrorPayload(*b.errorReply)));
    return true;
  }
  if (!r.opened) return false;
  const std::string key = r.SessionKey();
  auto answer = [&](uint8_t command, const Bytes& body) { Reply(conn, Frame(Payload(command, key, body))); };

  switch (conn->service) {
    case kRoute:
      if (r.command != 0x81) return false;
      answer(0x82, RouteReply(r));
      return true;
    case kApp:
      if (r.command == 0x18) {
        answer(0x19, Writer().U32(ResultFor(0x18)).bytes());
        return true;
      }
      if (r.command == 0x5C) {
        uint32_t result = ResultFor(0x5C);
        std::function<std::string(const std::string&)> handler;
        {
          std::lock_guard<std::mutex> lock(lock_);
          handler = callHandler_;
        }
        std::string call = r.Rest(136);
        std::string text = handler ? handler(call) : "echo:" + call;
        Writer w;
        w.U32(result);
        if (result == kOk) w.Raw(text);
        answer(0x5D, w.bytes());
        return true;
      }
      return false;
    case kLogin:
      if (r.command == 0x1A || r.command == 0x70) {
        uint32_t result = ResultFor(r.command);
        std::string token;
        std::string text;
        {
          std::lock_guard<std::mutex> lock(lock_);
          std::string held = r.Field(228, 32);
          if (r.U32(260) == 1 && !held.empty()) {
            token = held;
          } else if (!tokens_.empty()) {
            token = tokens_.front();
            tokens_.pop_front();
          } else {
            token = "token-" + std::to_string(++tokenCount_);
          }
          text = loginReplyText_;
          if (result == kOk) {
            conn->session = true;
            sessions_.push_back(conn);
            changed_.notify_all();
          }
        }
        answer(r.command == 0x1A ? 0x1B : 0x71, Writer().Field(token, 32).Field(text, 260).U32(result).bytes());
        return true;
      }
      if (r.command == 0x79) {
        answer(0x80, Writer().U32(ResultFor(0x79)).bytes());
        return true;
      }
      return false;
    case kFile:
      if (r.command == 0x25) {
        answer(0x26, DownloadReply(r));
        return true;
      }
      if (r.command == 0x29) {
        answer(0x2A, UploadReply(r));
        return true;
      }
      return false;
    default:
      return false;
  }
}

Bytes FakeCloud::RouteReply(const Request& r) {
  uint32_t kind = r.U32(64);
  std::lock_guard<std::mutex> lock(lock_);
  std::string address = "127.0.0.1";
  uint16_t port = 0;
  auto l = listeners_.find(int(kind));
  if (l != listeners_.end()) port = l->second->port;
  auto o = routeAnswers_.find(kind);
  if (o != routeAnswers_.end()) {
    address = o->second.first;
    port = o->second.second;
  }
  std::string name = routeNames_.count(kind) ? routeNames_[kind] : "svc-" + std::to_string(kind);
  return Writer().Field("", 32).Field(address, 16).Field(name, 32).U32(port).U32(routeResult_).bytes();
}

uint16_t FakeCloud::StartDataListener(std::function<void(int fd)> serve) {
  int fd = ListenOn(0);
  uint16_t port = PortOf(fd);
  Spawn([this, fd, serve] {
    if (WaitReadable(fd, stopping_, 10000) == 1) {
      int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      ::close(fd);
      if (c >= 0) {
        {
          std::lock_guard<std::mutex> lock(lock_);
          ++connections_[kFile];
        }
        serve(c);
        ::close(c);
      }
    } else {
      ::close(fd);
    }
  });
  return port;
}

Bytes FakeCloud::DownloadReply(const Request& r) {
  std::string name = r.Field(132, 260);
  uint64_t localSize = uint64_t(r.U32(392)) | uint64_t(r.U32(396)) << 32;
  std::string digest = r.Field(400, 260);
  uint32_t state = r.U32(660);
  uint32_t result = ResultFor(0x25);
  std::shared_ptr<const Bytes> held = std::make_shared<const Bytes>();
  int mode;
  int64_t cut;
  int64_t announced;
  {
    std::lock_guard<std::mutex> lock(lock_);
    auto it = files_.find(name);
    if (it == files_.end() && result == kOk) result = 0x2000C351;
    if (it != files_.end()) held = it->second;
    mode = forcedDownloadMode_;
    cut = cutAfter_;
    announced = announcedSize_;
  }
  const Bytes& file = *held;
  uint64_t n = file.size();
  if (announced >= 0) return Writer().U32(1).U32(0).U64(uint64_t(announced)).U32(0).U32(result).bytes();
  if (mode < 0) {
    if (n == 0)
      mode = 4;
    else if (state != 0 && localSize == n && digest == Sha512Hex(file.data(), n))
      mode = 2;
    else if (state != 0 && localSize > 0 && localSize < n && digest == Sha512Hex(file.data(), localSize))
      mode = 1;
    else
      mode = 0;
  }
  uint64_t start = mode == 1 ? localSize : 0;
  uint16_t port = 0;
  if (result == kOk && (mode == 0 || mode == 1) && start <= n) {
    port = StartDataListener([this, held, start, cut](int fd) {
      const Bytes& file = *held;
      size_t end = file.size();
      if (cut >= 0) end = std::min(end, size_t(start + uint64_t(cut)));
      size_t chunk, gap;
      {
        std::lock_guard<std::mutex> lock(lock_);
        chunk = partialChunk_ ? partialChunk_ : 1u << 20;
        gap = size_t(partialGapMs_);
      }
      for (size_t off = start; off < end && !stopping_.load(); off += chunk) {
        if (!WriteAll(fd, file.data() + off, std::min(chunk, end - off))) break;
        if (gap) SleepMs(int(gap), stopping_);
      }
      ::shutdown(fd, SHUT_WR);
      // Wait for the client to close its end.
      uint8_t sink[256];
      while (WaitReadable(fd, stopping_, 5000) == 1 && ::recv(fd, sink, sizeof sink, 0) > 0) {
      }
    });
  }
  return Writer().U32(port).U32(0).U64(n).U32(uint32_t(mode)).U32(result).bytes();
}

Bytes FakeCloud::UploadReply(const Request& r) {
  std::string name = r.Field(132, 260);
  uint64_t size = uint64_t(r.U32(392)) | uint64_t(r.U32(396)) << 32;
  std::string digest = r.Field(400, 260);
  uint32_t result = ResultFor(0x29);
  Bytes held;
  uint32_t mode = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    auto full = files_.find(name);
    auto part = partialUploads_.find(name);
    if (full != files_.end() && full->second->size() == size &&
        Sha512Hex(full->second->data(), full->second->size()) == digest) {
      mode = 2;
    } else if (part != partialUploads_.end() && part->second.size() < size) {
      mode = 1;
      held = part->second;
    }
  }
  std::string heldDigest = held.empty() ? std::string() : Sha512Hex(held.data(), held.size());
  uint16_t port = 0;
  if (result == kOk && size > 0 && mode != 2) {
    port = StartDataListener([this, name, size, held](int fd) {
      UploadRecord rec;
      rec.name = name;
      rec.preface.resize(12);
      if (!ReadAll(fd, rec.preface.data(), 12, &stopping_, 10000)) return;
      bool resume = ReadU32(rec.preface, 4) == 1;
      uint64_t start = resume ? held.size() : 0;
      uint64_t want = size - start;
      rec.data.resize(size_t(want));
      size_t got = 0;
      while (got < want) {
        if (WaitReadable(fd, stopping_, 10000) != 1) break;
        ssize_t n = ::recv(fd, rec.data.data() + got, size_t(want) - got, 0);
        if (n <= 0) break;
        got += size_t(n);
      }
      rec.data.resize(got);
      bool complete = start + got == size;
      // The confirmation goes out as soon as everything came.
      {
        std::lock_guard<std::mutex> lock(lock_);
        if (uploadConfirm_ && complete) {
          uint8_t one = 1;
          rec.confirmed = WriteAll(fd, &one, 1);
        }
      }
      auto content = std::make_shared<Bytes>();
      if (resume) *content = held;
      content->insert(content->end(), rec.data.begin(), rec.data.end());
      std::lock_guard<std::mutex> lock(lock_);
      if (complete) {
        files_[name] = std::move(content);
        partialUploads_.erase(name);
      } else {
        partialUploads_[name] = *content;
      }
      uploads_.push_back(std::move(rec));
      changed_.notify_all();
    });
  }
  return Writer()
      .Field(heldDigest, 260)
      .U32(mode)
      .U32(port)
      .U32(0)
      .U64(held.size())
      .U32(result)
      .bytes();
}

void FakeCloud::Spawn(std::function<void()> fn) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::vector<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Join the workers that have ended, so a long run does not pile them up.
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (it->done->load()) {
        finished.push_back(std::move(*it));
        it = threads_.erase(it);
      } else {
        ++it;
      }
    }
    threads_.push_back(Worker{std::thread([fn = std::move(fn), done] {
                                fn();
                                done->store(true);
                              }),
                              done});
  }
  for (auto& w : finished) w.thread.join();
}

void FakeCloud::Stop() {
  if (!started_ || stopping_.exchange(true)) return;
  std::vector<Worker> threads;
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& c : conns_) {
      std::lock_guard<std::mutex> w(c->writeLock);
      if (!c->closed) ::shutdown(c->fd, SHUT_RDWR);
    }
    changed_.notify_all();
  }
  // Threads may still spawn data threads while they end; join until none is left.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      threads.swap(threads_);
    }
    if (threads.empty()) break;
    for (auto& t : threads)
      if (t.thread.joinable()) t.thread.join();
    threads.clear();
  }
}

uint16_t FakeCloud::Port(Service service) const {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = listeners_.find(service);
  return it == listeners_.end() ? 0 : it->second->port;
}

void FakeCloud::SetResult(uint8_t c, uint32_t result) {
  std::lock_guard<std::mutex> lock(lock_);
  results_[c] = result;
}

void FakeCloud::QueueResult(uint8_t c, uint32_t result) {
  std::lock_guard<std::mutex> lock(lock_);
  queued_[c].push_back(result);
}

void FakeCloud::SetBehaviour(uint8_t c, Behaviour behaviour) {
  std::lock_guard<std::mutex> lock(lock_);
  behaviours_[c] = std::move(behaviour);
}

void FakeCloud::SetPartialWrites(size_t chunk, int gapMs) {
  std::lock_guard<std::mutex> lock(lock_);
  partialChunk_ = chunk;
  partialGapMs_ = gapMs;
}

void FakeCloud::SetWrongEndPair(bool wrong) {
  std::lock_guard<std::mutex> lock(lock_);
  wrongEnd_ = wrong;
}

void FakeCloud::SetRouteAnswer(uint32_t kind, const std::string& address, uint16_t port) {
  std::lock_guard<std::mutex> lock(lock_);
  routeAnswers_[kind] = {address, port};
}

void FakeCloud::SetRouteServiceName(uint32_t kind, const std::string& name) {
  std::lock_guard<std::mutex> lock(lock_);
  routeNames_[kind] = name;
}

void FakeCloud::SetRouteResult(uint32_t result) {
  std::lock_guard<std::mutex> lock(lock_);
  routeResult_ = result;
}

void FakeCloud::RefuseService(Service service, bool refuse) {
  std::unique_lock<std::mutex> lock(lock_);
  auto it = listeners_.find(service);
  if (it == listeners_.end()) return;
  Listener* l = it->second.get();
  l->refuse = refuse;
  changed_.wait_for(lock, std::chrono::seconds(5), [&] { return (l->fd < 0) == refuse; });
}

void FakeCloud::QueueToken(const std::string& token) {
  std::lock_guard<std::mutex> lock(lock_);
  tokens_.push_back(token);
}

void FakeCloud::SetLoginReplyText(const std::string& text) {
  std::lock_guard<std::mutex> lock(lock_);
  loginReplyText_ = text;
}

void FakeCloud::SetCallHandler(std::function<std::string(const std::string&)> handler) {
  std::lock_guard<std::mutex> lock(lock_);
  callHandler_ = std::move(handler);
}

void FakeCloud::PutFile(const std::string& name, const Bytes& content) {
  std::lock_guard<std::mutex> lock(lock_);
  files_[name] = std::make_shared<const Bytes>(content);
}

Bytes FakeCloud::GetFile(const std::string& name) const {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = files_.find(name);
  return it == files_.end() ? Bytes() : *it->second;
}

bool FakeCloud::HasFile(const std::string& name) const {
  std::lock_guard<std::mutex> lock(lock_);
  return files_.count(name) != 0;
}

void FakeCloud::PutPartialUpload(const std::string& name, const Bytes& held) {
  std::lock_guard<std::mutex> lock(lock_);
  partialUploads_[name] = held;
}

void FakeCloud::SetDownloadCutAfter(int64_t bytes) {
  std::lock_guard<std::mutex> lock(lock_);
  cutAfter_ = bytes;
}

void FakeCloud::SetForcedDownloadMode(int mode) {
  std::lock_guard<std::mutex> lock(lock_);
  forcedDownloadMode_ = mode;
}

void FakeCloud::SetAnnouncedDownloadSize(int64_t size) {
  std::lock_guard<std::mutex> lock(lock_);
  announcedSize_ = size;
}

size_t FakeCloud::OpenSessions() const {
  std::lock_guard<std::mutex> lock(lock_);
  size_t n = 0;
  for (auto& c : sessions_) {
    std::lock_guard<std::mutex> w(c->writeLock);
    if (!c->closed) ++n;
  }
  return n;
}

void FakeCloud::SetUploadConfirm(bool confirm) {
  std::lock_guard<std::mutex> lock(lock_);
  uploadConfirm_ = confirm;
}

size_t FakeCloud::SessionCount() const {
  std::lock_guard<std::mutex> lock(lock_);
  return sessions_.size();
}

bool FakeCloud::WaitForSessions(size_t n, int timeoutMs) const {
  return WaitLocked([&] { return sessions_.size() >= n; }, timeoutMs);
}

bool FakeCloud::SendToSession(const Bytes& bytes) {
  std::shared_ptr<Conn> conn;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (sessions_.empty()) return false;
    conn = sessions_.back();
  }
  std::lock_guard<std::mutex> w(conn->writeLock);
  return !conn->closed && WriteAll(conn->fd, bytes.data(), bytes.size());
}

Bytes FakeCloud::PushFrame(uint8_t command, const Bytes& body) const {
  return Frame(Payload(command, options_.pushKey, body));
}

Bytes FakeCloud::KickBody(const std::string& text, const std::string& token) {
  return Writer().Field(text, 128).Field(token, 32).U32(0).U32(0).bytes();
}

Bytes FakeCloud::MessageBody(uint32_t value, const std::string& text) {
  return Writer().U32(0).U32(value).Raw(text).Field("", 1).bytes();
}

Bytes FakeCloud::LoginExBody(uint32_t value, uint32_t port, const std::string& text) {
  return Writer().U32(0).U32(value).U32(port).Raw(text).Field("", 1).bytes();
}

void FakeCloud::CloseSessions() {
  std::lock_guard<std::mutex> lock(lock_);
  for (auto& c : sessions_) {
    std::lock_guard<std::mutex> w(c->writeLock);
    if (!c->closed) ::shutdown(c->fd, SHUT_RDWR);
  }
}

uint16_t FakeCloud::OpenAnswerListener() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    answer_.reset();
  }
  return StartDataListener([this](int fd) {
    Bytes got;
    uint8_t block[4096];
    while (WaitReadable(fd, stopping_, 10000) == 1) {
      ssize_t n = ::recv(fd, block, sizeof block, 0);
      if (n <= 0) break;
      got.insert(got.end(), block, block + n);
    }
    std::lock_guard<std::mutex> lock(lock_);
    answer_ = got;
    changed_.notify_all();
  });
}

std::optional<Bytes> FakeCloud::WaitForAnswer(int timeoutMs) {
  if (!WaitLocked([&] { return answer_.has_value(); }, timeoutMs)) return std::nullopt;
  std::lock_guard<std::mutex> lock(lock_);
  return answer_;
}

std::vector<Request> FakeCloud::Requests() const {
  std::lock_guard<std::mutex> lock(lock_);
  return requests_;
}

std::vector<Request> FakeCloud::Requests(uint8_t command, int service) const {
  std::lock_guard<std::mutex> lock(lock_);
  std::vector<Request> out;
  for (auto& r : requests_)
    if (r.command == command && (service < 0 || r.service == service)) out.push_back(r);
  return out;
}

size_t FakeCloud::Count(uint8_t command, int service) const { return Requests(command, service).size(); }

bool FakeCloud::WaitForCount(uint8_t command, size_t n, int timeoutMs, int service) const {
  return WaitLocked(
      [&] {
        size_t c = 0;
        for (auto& r : requests_)
          if (r.command == command && (service < 0 || r.service == service)) ++c;
        return c >= n;
      },
      timeoutMs);
}

size_t FakeCloud::Connections(Service service) const {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = connections_.find(service);
  return it == connections_.end() ? 0 : it->second;
}

size_t FakeCloud::TotalConnections() const {
  std::lock_guard<std::mutex> lock(lock_);
  size_t n = 0;
  for (auto& c : connections_) n += c.second;
  return n;
}

std::vector<UploadRecord> FakeCloud::Uploads() const {
  std::lock_guard<std::mutex> lock(lock_);
  return uploads_;
}

bool FakeCloud::WaitLocked(const std::function<bool()>& pred, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(lock_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool FakeCloud::WaitFor(const std::function<bool()>& pred, int timeoutMs) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::unique_lock<std::mutex> lock(lock_);
    changed_.wait_for(lock, std::chrono::milliseconds(5));
  }
}

}  // namespace fakecloud
