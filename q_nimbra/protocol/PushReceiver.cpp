// The session threads: the heartbeat, and the receiver of the push stream
// with the handlers of the server's pushes and the automatic reconnection.
#include <cstring>
#include <vector>

#include "CloudConfig.h"
#include "Exchange.h"
#include "Lifecycle.h"
#include "QLogin.h"
#include "Session.h"
#include "core/text.h"

namespace {

constexpr uint32_t kMaxPushLength = 18433;  // a length field of this or more is garbage
constexpr size_t kLoginExReplyBytes = 51200;
constexpr size_t kLoginExReplyUnits = 25600;
constexpr size_t kLoginExAnswerMax = 51198;

PushStreamBuffer g_pushBuffer;

// The envelope of a push opened with the push key, after the head checks.
bool OpenPush(const uint8_t* payload, uint32_t length, uint8_t command, std::vector<uint8_t>& body) {
  ByteBuffer copy;
  copy.Append(payload, length);
  PayloadHead head = ReadHead(copy.Data(), copy.Size());
  if (head.magic != wire::kMagic || head.version != wire::kVersion || head.command != command) return false;
  return OpenReply(exchange::PushKey(), wire::kHeadSize, copy.Data(), copy.Size(), body) == kResultOk;
}

}  // namespace

// ---- PushStreamBuffer ----------------------------------------------------

void PushStreamBuffer::Init(Handler handler) {
  std::lock_guard<std::mutex> lock(lock_);
  handler_ = handler;
  ResetLocked();
}

void PushStreamBuffer::Reset() {
  std::lock_guard<std::mutex> lock(lock_);
  ResetLocked();
}

void PushStreamBuffer::ResetLocked() {
  std::memset(data_, 0, sizeof data_);
  writePos_ = scanPos_ = 0;
  state_ = 0;
}

void PushStreamBuffer::Feed(uint32_t length, const uint8_t* bytes) {
  std::lock_guard<std::mutex> lock(lock_);
  if (size_t(writePos_) + length >= kSize) {
    ResetLocked();
    return;
  }
  std::memcpy(data_ + writePos_, bytes, length);
  writePos_ += length;
  while (scanPos_ != writePos_) {
    if (state_ == 0) {
      if (data_[scanPos_] == wire::kFrameStart[0]) state_ = 1;
      ++scanPos_;
    } else if (state_ == 1) {
      state_ = data_[scanPos_] == wire::kFrameStart[1] ? 2 : 0;
      ++scanPos_;
    } else {
      if (writePos_ - scanPos_ < 5) break;
      uint32_t d = LoadU32(data_ + scanPos_);
      if (d >= kMaxPushLength) {
        state_ = 0;
        ++scanPos_;
        continue;
      }
      uint32_t e = scanPos_ + 4 + d;
      if (size_t(e) + 2 > writePos_) break;
      if (data_[e] == wire::kFrameEnd[0] && data_[e + 1] == wire::kFrameEnd[1]) {
        data_[e] = data_[e + 1] = 0;
        int ret = handler_ ? handler_(data_ + scanPos_ + 4, d) : 0;
        Trace("ProcessPushMsg ret : %d \n", ret);
        scanPos_ = e + 2;
        state_ = 0;
        if (scanPos_ == writePos_) {
          ResetLocked();
          return;
        }
      } else {
        ++scanPos_;
        state_ = 0;
      }
    }
  }
  // Keep only the bytes not yet consumed, at the front, so a stream whose
  // receives keep ending inside a frame never fills the buffer and loses
  // what it holds.
  if (scanPos_ > 0) {
    std::memmove(data_, data_ + scanPos_, writePos_ - scanPos_);
    writePos_ -= scanPos_;
    scanPos_ = 0;
  }
}

// ---- Heartbeat -------------------------------------------------------------

bool QLogin::IsSessionLive() {
  Session& s = TheSession();
  return s.connected == 1 && s.Registered() && !s.Token().empty();
}

bool QLogin::SendHeartbeat() {
  Session& s = TheSession();
  ByteBuffer payload;
  AppendHead(payload, wire::kHeartbeat);
  payload.AppendField(s.Token(), kTokenField);
  payload.AppendU32(uint32_t(s.loginMode.load()));
  SealRequest(wire::kHeadSize, payload, exchange::RequestKey());
  // Under the session socket's lock: a logout or login on another thread
  // cannot close the socket while the frame goes out.
  return s.WithSocket([&](QSocket& socket) { return socket.SendFrame(payload.Data(), payload.Size()) > 0; });
}

void QLogin::HeartbeatThread() {
  if (!WaitOrStop(CloudTimings::Get().heartbeatRetryMs)) return;
  for (;;) {
    Session& s = TheSession();
    bool live;
    {
      std::lock_guard<std::recursive_mutex> lock(LoginLock());
      live = s.Registered() && s.Socket() != nullptr && s.connected == 1;
    }
    CloudTimings t = CloudTimings::Get();
    int wait = live && SendHeartbeat() ? t.heartbeatPeriodMs : t.heartbeatRetryMs;
    if (!WaitOrStop(wait)) return;
  }
}

// ---- Receive thread --------------------------------------------------------

void QLogin::RecvThread() {
  g_pushBuffer.Init(&QLogin::ProcessPushMsg);
  std::vector<uint8_t> buffer(PushStreamBuffer::kSize);
  int idle = 0;
  Session& s = TheSession();
  auto reconnect = [&](uint32_t number) {
    g_pushBuffer.Reset();
    idle = 0;
    // A reconnection that gives up waits a pass: the dead socket would
    // otherwise be read again at once, round and round.
    if (!AutoReconnect(number)) WaitOrStop(CloudTimings::Get().recvPassMs);
  };
  while (!LibraryStopping()) {
    CloudTimings t = CloudTimings::Get();
    std::shared_ptr<QSocket> socket = s.Socket();
    uint32_t number = s.loginNumber;
    if (!socket || !IsSessionLive()) {
      if (!WaitOrStop(t.recvPassMs)) return;
      continue;
    }
    long n = socket->RecvSome(buffer.data(), buffer.size(), t.recvPassMs);
    if (n > 0) {
      idle = 0;
      g_pushBuffer.Feed(uint32_t(n), buffer.data());
      continue;
    }
    if (LibraryStopping()) return;
    if (n == QSocket::kTimedOut) {
      ++idle;
    } else if (socket != s.Socket()) {
      // This side closed or replaced the socket (logout, forced logout, a
      // new login): nothing to reconnect.
      continue;
    } else if (s.connected == 1 && s.busy == 0) {
      reconnect(number);
      continue;
    } else {
      if (!WaitOrStop(t.recvPassMs)) return;
    }
    if (idle >= t.idleThreshold && s.connected == 1 && s.busy == 0) reconnect(number);
  }
}

bool QLogin::AutoReconnect(uint32_t loginNumber) {
  Session& s = TheSession();
  for (;;) {
    if (s.Token().empty() || s.connected != 1 || LibraryStopping()) return false;
    int mode = s.loginMode;
    if (mode != kModeNormal && mode != kModePush) return false;
    LoginRequest request{s.Account(), s.Token(), 1};
    LoginReply reply;
    std::string loginText = s.LoginText();
    bool ok = false;
    exchange::WithConnectRetry(kLoginService, [&] {
      ok = mode == kModeNormal ? SimpleLogin(request, reply, loginText, true, loginNumber)
                               : PushConnect(request, loginText, reply, true);
      return reply.result;
    });
    auto& a = mode == kModeNormal ? s.loginA : s.pushA;
    auto& w = mode == kModeNormal ? s.loginW : s.pushW;
    auto& wide = mode == kModeNormal ? s.loginWide : s.pushWide;
    if (mode == kModeNormal && reply.result == kResultNoToken) {
      clearInfo();
      return false;
    }
    if (reply.result == kResultNoSession) return false;
    if (ok) {
      s.status = mode == kModeNormal ? 2 : 4;
      CallNoticeCallback(a, w, wide, 2, u"自动连接服务器成功");
      return true;
    }
    s.status = mode == kModeNormal ? 3 : 5;
    CallNoticeCallback(a, w, wide, 3, u"连接服务器失败");
    if (!WaitOrStop(CloudTimings::Get().reconnectWaitMs)) return false;
  }
}

// ---- Pushes ----------------------------------------------------------------

int QLogin::ProcessPushMsg(const uint8_t* payload, uint32_t length) {
  PayloadHead head = ReadHead(payload, length);
  if (head.magic != wire::kMagic || head.version != wire::kVersion || head.envelopeSize == 0) return -1;
  switch (head.command) {
    case wire::kPushKick:
      return OnKickMessage(payload, length);
    case wire::kPushIgnored:
      return 0;
    case wire::kPushMessage:
      return OnPushMessage(payload, length);
    case wire::kPushLoginMessage:
      return OnLoginMessage(payload, length);
    case wire::kPushLoginEx:
      return OnLoginExMessage(payload, length);
    default:
      Trace("ProcessPushMsg unknown command : %d\n", head.command);
      return -1;
  }
}

// Pushes 116 and 117: a value and a text for one kind of callback.
static int DeliverMessage(const uint8_t* payload, uint32_t length, uint8_t command,
                          std::atomic<MessageCallbackA>& a, std::atomic<MessageCallbackW>& w,
                          std::atomic<bool>& wide) {
  std::vector<uint8_t> body;
  if (!OpenPush(payload, length, command, body)) return -1;
  BodyReader b(body);
  CallMessageCallback(a, w, wide, int(b.U32(4)), b.Text(8, body.size()));
  return 0;
}

int QLogin::OnPushMessage(const uint8_t* payload, uint32_t length) {
  Session& s = TheSession();
  return DeliverMessage(payload, length, wire::kPushMessage, s.pushA, s.pushW, s.pushWide);
}

int QLogin::OnLoginMessage(const uint8_t* payload, uint32_t length) {
  Session& s = TheSession();
  return DeliverMessage(payload, length, wire::kPushLoginMessage, s.loginA, s.loginW, s.loginWide);
}

int QLogin::OnKickMessage(const uint8_t* payload, uint32_t length) {
  std::vector<uint8_t> body;
  if (!OpenPush(payload, length, wire::kPushKick, body)) return -1;
  BodyReader b(body);
  OnForcedLogout(b.Text(0, 128), b.Text(128, kTokenField));
  return 0;
}

void QLogin::OnForcedLogout(const std::string& text, const std::string& token) {
  Session& s = TheSession();
  bool ended = false;
  {
    std::lock_guard<std::recursive_mutex> lock(LoginLock());
    if (token == s.Token()) {
      clearInfo();
      s.status = 3;
      ended = true;
    }
  }
  // The script's callback runs outside the lock, so it may log in again.
  if (ended) CallMessageCallback(s.loginA, s.loginW, s.loginWide, 4, text);
}

int QLogin::OnLoginExMessage(const uint8_t* payload, uint32_t length) {
  std::vector<uint8_t> body;
  if (!OpenPush(payload, length, wire::kPushLoginEx, body)) return -1;
  BodyReader b(body);
  int value = int(b.U32(4));
  uint32_t port = b.U32(8);
  std::string text = b.Text(12, body.size());
  if (port == 0 || port > 65535) return -1;
  QSocket socket;
  if (exchange::OpenAt(socket, kLoginService, port) != kResultOk) return -1;
  Session& s = TheSession();
  std::string answer;
  if (s.loginExWide) {
    if (LoginExCallbackW cb = s.loginExW.load()) {
      std::vector<char16_t> reply(kLoginExReplyUnits, 0);
      cb(value, qn::Utf8ToUtf16(text).c_str(), reply.data());
      size_t n = 0;
      while (n < reply.size() && reply[n]) ++n;
      answer = qn::Utf16ToUtf8(std::u16string_view(reply.data(), n));
    }
  } else {
    if (LoginExCallbackA cb = s.loginExA.load()) {
      std::vector<char> reply(kLoginExReplyBytes, 0);
      cb(value, qn::Utf8ToAnsi(text).c_str(), reply.data());
      answer = qn::AnsiToUtf8(std::string_view(reply.data(), strnlen(reply.data(), reply.size())));
    }
  }
  if (answer.size() > kLoginExAnswerMax) answer.resize(kLoginExAnswerMax);
  std::string bytes = "\xA5\xA6" + answer;
  return socket.SendAll(bytes.data(), bytes.size()) == long(bytes.size()) ? 0 : -1;
}
