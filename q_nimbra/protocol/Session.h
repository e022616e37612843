// The session data the library holds for the whole process: registration,
// the login, the session socket, the service address cache and the
// callbacks a script registered. Texts are kept as UTF-8, cut to their wire
// fields; they are read by the exports and by the session threads, so they
// sit behind a lock, and the flags are atomics.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "network/QSocket.h"

// Callback forms a script registers; return values are ignored.
using MessageCallbackA = void (*)(int code, const char* text);
using MessageCallbackW = void (*)(int code, const char16_t* text);
using LoginExCallbackA = void (*)(int value, const char* text, char* reply);
using LoginExCallbackW = void (*)(int value, const char16_t* text, char16_t* reply);

enum ServiceKind : uint32_t { kAppService = 5, kLoginService = 6, kFileService = 7 };
enum LoginMode : int { kModeNormal = 0, kModePush = 1, kModeNone = 2 };

// Field sizes of the held texts.
constexpr size_t kFirstIdField = 64;
constexpr size_t kAppKeyField = 36;
constexpr size_t kAccountField = 64;
constexpr size_t kTokenField = 32;
constexpr size_t kServiceNameField = 32;

// The first bytes of a text that fit a fixed field (a text read back from a
// field ends at its first zero).
std::string CutToField(const std::string& text, size_t field);

struct ServiceAddress {
  std::string address;  // dotted IPv4 text; empty until a route answer came
  uint32_t port = 0;
  std::string name;     // the service name of the last answer
};

class Session {
 public:
  // Registration.
  std::string FirstId() const;
  std::string AppKey() const;
  void SetRegistration(const std::string& firstId, const std::string& appKey);
  bool Registered() const { return !AppKey().empty(); }

  // The login.
  std::string Account() const;
  std::string Token() const;
  std::string LoginText() const;
  void SetLogin(const std::string& account, const std::string& token, const std::string& loginText);
  void ClearLogin();  // token, account and login text
  void ClearToken();

  std::atomic<uint32_t> loginNumber{0};
  std::atomic<int> connected{0};
  std::atomic<int> busy{0};
  std::atomic<int> loginMode{kModeNone};
  std::atomic<int> status{0};

  // The session socket (g_sockClient). Other threads keep their own
  // reference while they use it, so the descriptor is never closed (and
  // reused) under them; closing shuts it down, which ends their waits.
  std::shared_ptr<QSocket> Socket() const;
  // Makes `socket` the session socket and shuts the previous one down.
  void ReplaceSocket(std::shared_ptr<QSocket> socket);
  // Shuts the session socket down and forgets it.
  void CloseSocket();
  // Runs fn on the session socket while no other thread can close it;
  // false when there is none.
  template <class Fn>
  bool WithSocket(Fn&& fn) {
    std::lock_guard<std::mutex> lock(socketLock_);
    if (!socket_) return false;
    return fn(*socket_);
  }

  // The service address cache, one entry per kind.
  ServiceAddress Address(uint32_t kind) const;
  void SetAddress(uint32_t kind, const ServiceAddress& entry);
  void ClearAddress(uint32_t kind);  // address and port; the name stays

  // Callbacks and the delivery flags (true: call the wide form).
  std::atomic<MessageCallbackA> pushA{nullptr};
  std::atomic<MessageCallbackW> pushW{nullptr};
  std::atomic<MessageCallbackA> loginA{nullptr};
  std::atomic<MessageCallbackW> loginW{nullptr};
  std::atomic<LoginExCallbackA> loginExA{nullptr};
  std::atomic<LoginExCallbackW> loginExW{nullptr};
  std::atomic<bool> pushWide{false};
  std::atomic<bool> loginWide{false};
  std::atomic<bool> loginExWide{false};

  // Back to the state of a freshly loaded library (tests; the threads stay).
  void ResetForTest();

 private:
  mutable std::mutex textLock_;
  std::string firstId_, appKey_, account_, token_, loginText_;

  mutable std::mutex socketLock_;
  std::shared_ptr<QSocket> socket_;

  mutable std::mutex addressLock_;
  ServiceAddress addresses_[3];
};

Session& TheSession();

// The login lock: held for a whole login or push-login exchange, by the
// forced logout and by the heartbeat's test. Recursive, as a callback run
// under it may log in again on the same thread.
std::recursive_mutex& LoginLock();

// Calls the message callback of the selected form, if registered; the ANSI
// form gets the text in the library code page.
void CallMessageCallback(std::atomic<MessageCallbackA>& a, std::atomic<MessageCallbackW>& w,
                         std::atomic<bool>& wide, int code, const std::string& utf8);
// The same for the two fixed notices of the automatic reconnection, whose
// ANSI form is always code page 936.
void CallNoticeCallback(std::atomic<MessageCallbackA>& a, std::atomic<MessageCallbackW>& w,
                        std::atomic<bool>& wide, int code, const std::u16string& text);

// Diagnostic trace lines on standard output.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
