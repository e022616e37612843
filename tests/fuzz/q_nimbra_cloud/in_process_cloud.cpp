#include "in_process_cloud.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "core/seams.h"
#include "protocol/ByteBuffer.h"
#include "protocol/WireCodec.h"

namespace fuzzcloud {
namespace {

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool ReadExact(int fd, uint8_t* p, size_t n) {
  while (n) {
    ssize_t r = ::recv(fd, p, n, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
  }
  return true;
}

// Reads whatever the library still sends until it closes its end or the
// connection is ended, so that no send of the library waits on a full buffer.
void Drain(int fd) {
  uint8_t buf[16384];
  for (;;) {
    ssize_t r = ::recv(fd, buf, sizeof buf, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return;
  }
}

uint8_t ReplyCommand(uint8_t request) {
  switch (request) {
    case wire::kRegister: return wire::kRegisterReply;
    case wire::kLogin: return wire::kLoginReply;
    case wire::kDownload: return wire::kDownloadReply;
    case wire::kUpload: return wire::kUploadReply;
    case wire::kCall: return wire::kCallReply;
    case wire::kPushLogin: return wire::kPushLoginReply;
    case wire::kLogout: return wire::kLogoutReply;
    case wire::kRouteQuery: return wire::kRouteReply;
    default: return request;
  }
}

}  // namespace

InProcessCloud::InProcessCloud(std::string requestKey) : requestKey_(std::move(requestKey)) {
  qn::SetConnector([this](const std::string&, uint16_t) { return Connect(); });
}

InProcessCloud::~InProcessCloud() {
  qn::SetConnector(nullptr);
  EndAll();
}

void InProcessCloud::Script(std::vector<Answer> answers) {
  std::lock_guard<std::mutex> lock(lock_);
  script_ = std::move(answers);
  next_ = 0;
}

void InProcessCloud::EndAll() {
  std::vector<Connection> ending;
  {
    std::lock_guard<std::mutex> lock(lock_);
    ending.swap(connections_);
    script_.clear();
    next_ = 0;
  }
  for (Connection& c : ending) {
    ::shutdown(c.fd, SHUT_RDWR);
    c.server.join();
    ::close(c.fd);
  }
}

int InProcessCloud::Connect() {
  std::lock_guard<std::mutex> lock(lock_);
  if (next_ >= script_.size()) return -1;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return -1;
  Answer answer = script_[next_++];
  connections_.push_back({fds[1], std::thread([this, fd = fds[1], answer] { Serve(fd, answer); })});
  return fds[0];
}

void InProcessCloud::Serve(int fd, Answer answer) const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(answer.bytes.data());
  if (answer.kind == Answer::kRaw) {
    WriteAll(fd, bytes, answer.bytes.size());
    ::shutdown(fd, SHUT_WR);
    Drain(fd);
    return;
  }
  // The request: one frame, sealed with the request key; its body starts
  // with the session key field.
  uint8_t header[wire::kFrameHeaderSize];
  if (!ReadExact(fd, header, sizeof header) || header[0] != wire::kFrameStart[0] ||
      header[1] != wire::kFrameStart[1])
    return Drain(fd);
  const uint32_t len = LoadU32(header + 2);
  if (len < wire::kHeadSize || len > (1u << 20)) return Drain(fd);
  std::vector<uint8_t> payload(size_t(len) + 2);
  if (!ReadExact(fd, payload.data(), payload.size())) return;
  const PayloadHead head = ReadHead(payload.data(), len);
  std::vector<uint8_t> plain;
  EnvelopeDecrypt(AesKey::FromText(requestKey_), payload.data() + wire::kHeadSize, len - wire::kHeadSize, plain);
  const std::string sessionKey = BodyReader(plain).Text(0, 32);

  ByteBuffer reply;
  if (answer.kind == Answer::kError) {
    AppendHead(reply, wire::kErrorReply);
    reply.Append(bytes, answer.bytes.size());
  } else {
    AppendHead(reply, ReplyCommand(head.command));
    reply.Append(bytes, answer.bytes.size());
    SealRequest(wire::kHeadSize, reply, AesKey::FromText(sessionKey));
  }
  ByteBuffer frame;
  BuildFrame(reply.Data(), reply.Size(), frame);
  WriteAll(fd, frame.Data(), frame.Size());
  // The session socket of a login stays open, as a server's does; every
  // other exchange ends with its reply.
  if (head.command != wire::kLogin && head.command != wire::kPushLogin) ::shutdown(fd, SHUT_WR);
  Drain(fd);
}

std::vector<Answer> ParseAnswers(const uint8_t* data, size_t size, size_t most) {
  std::vector<Answer> answers;
  size_t at = 0;
  while (at < size && answers.size() < most) {
    Answer a;
    a.kind = Answer::Kind(data[at] % 3);
    size_t len = 0;
    if (at + 1 < size) len = data[at + 1];
    if (at + 2 < size) len |= size_t(data[at + 2]) << 8;
    at += 3;
    if (at > size) at = size;
    if (len > size - at) len = size - at;
    a.bytes.assign(reinterpret_cast<const char*>(data + at), len);
    at += len;
    answers.push_back(std::move(a));
  }
  return answers;
}

}  // namespace fuzzcloud
