// The cloud session: service addresses through the route server, the login,
// push-login and logout exchanges, and the two session threads (heartbeat
// and push receiver) with the handlers of the server's pushes.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class QSocket;

// Internal result codes of the session besides the transport's.
enum : uint32_t {
  kResultNoSession = 0x2000757F,
  kResultNoToken = 0x20007567,
};

struct RouteQuery {
  std::string serviceName;
  uint32_t kind = 0;
  std::string appKey;
};

struct RouteAnswer {
  std::string address;
  std::string serviceName;
  uint32_t port = 0;
  uint32_t result = 0;
};

struct LoginRequest {
  std::string account;
  std::string token;
  uint32_t reconnect = 0;
};

struct LoginReply {
  uint32_t result = 0;
  std::string text;   // the server's reply text (UTF-8)
  std::string token;
};

// Receive buffer of the push stream: cuts the bytes of the session socket
// into frames and hands each complete one to QLogin::ProcessPushMsg.
class PushStreamBuffer {
 public:
  static constexpr size_t kSize = 40960;
  using Handler = int (*)(const uint8_t* payload, uint32_t length);

  void Init(Handler handler = nullptr);
  void Reset();
  void Feed(uint32_t length, const uint8_t* bytes);

  uint32_t WritePos() const { return writePos_; }
  uint32_t ScanPos() const { return scanPos_; }
  uint8_t State() const { return state_; }

 private:
  void ResetLocked();

  std::mutex lock_;
  uint8_t data_[kSize] = {};
  uint32_t writePos_ = 0;
  uint32_t scanPos_ = 0;
  uint8_t state_ = 0;
  Handler handler_ = nullptr;
};

class QLogin {
 public:
  // Addresses (route server).
  static uint32_t GetServiceAddress(const std::string& appKey, uint32_t kind);
  static uint32_t QueryRoute(const RouteQuery& query, RouteAnswer& answer);

  // Exchanges of the session. Each returns whether it succeeded; the reply
  // record receives the result code and the reply text.
  static bool SimpleLogin(LoginRequest& request, LoginReply& reply, const std::string& loginText,
                          bool reconnect, uint32_t loginNumber);
  static bool PushConnect(LoginRequest& request, const std::string& loginText, LoginReply& reply,
                          bool reconnect);
  static uint32_t SimpleLogOut(const std::string& firstId, const std::string& token);
  static void clearInfo();

  // Session threads.
  static void HeartbeatThread();
  static void RecvThread();
  static bool SendHeartbeat();
  static bool IsSessionLive();

  // Pushes.
  static int ProcessPushMsg(const uint8_t* payload, uint32_t length);
  static int OnKickMessage(const uint8_t* payload, uint32_t length);
  static int OnPushMessage(const uint8_t* payload, uint32_t length);
  static int OnLoginMessage(const uint8_t* payload, uint32_t length);
  static int OnLoginExMessage(const uint8_t* payload, uint32_t length);
  static void OnForcedLogout(const std::string& text, const std::string& token);
  static bool AutoReconnect(uint32_t loginNumber);

 private:
  static bool LoginExchange(uint8_t command, LoginRequest& request, LoginReply& reply,
                            const std::string& loginText, bool withLoginNumber);
};
