// Shared fixture of the session tests: a fake cloud service on loopback with
// its own keys, the library's settings pointed at it, short waits, and a
// recorder for the callbacks a script would register.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_cloud.h"
#include "protocol/CloudConfig.h"
#include "protocol/Session.h"
#include "protocol/SessionExports.h"
#include "core/export_frame.h"
#include "core/text.h"

// Everything the callbacks received, in order.
struct CallbackEvent {
  std::string kind;  // "pushA", "pushW", "loginA", "loginW", "loginExA", "loginExW"
  int code = 0;
  std::string text;  // UTF-8 (ANSI forms converted back from the code page)
};

class CallbackLog {
 public:
  static CallbackLog& Get() {
    static CallbackLog log;
    return log;
  }
  void Add(CallbackEvent e) {
    std::lock_guard<std::mutex> lock(m_);
    events_.push_back(std::move(e));
    cv_.notify_all();
  }
  std::vector<CallbackEvent> Events() {
    std::lock_guard<std::mutex> lock(m_);
    return events_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_);
    events_.clear();
  }
  // Waits for an event of `kind` with `code`; true when one arrived.
  bool WaitFor(const std::string& kind, int code, int timeoutMs, CallbackEvent* found = nullptr) {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      for (auto& e : events_)
        if (e.kind == kind && e.code == code) {
          if (found) *found = e;
          return true;
        }
      return false;
    });
  }
  size_t Count(const std::string& kind, int code) {
    std::lock_guard<std::mutex> lock(m_);
    size_t n = 0;
    for (auto& e : events_) n += e.kind == kind && e.code == code;
    return n;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<CallbackEvent> events_;
};

inline void OnPushA(int code, const char* text) { CallbackLog::Get().Add({"pushA", code, qn::AnsiToUtf8(text)}); }
inline void OnPushW(int code, const char16_t* text) { CallbackLog::Get().Add({"pushW", code, qn::Utf16ToUtf8(text)}); }
inline void OnLoginA(int code, const char* text) { CallbackLog::Get().Add({"loginA", code, qn::AnsiToUtf8(text)}); }
inline void OnLoginW(int code, const char16_t* text) {
  CallbackLog::Get().Add({"loginW", code, qn::Utf16ToUtf8(text)});
}

// Asked from another thread, as the login lock is recursive.
inline bool LoginLockIsFree() {
  return std::async(std::launch::async, [] {
           std::unique_lock<std::recursive_mutex> lock(LoginLock(), std::try_to_lock);
           return lock.owns_lock();
         }).get();
}

inline std::string LastErrorText() { return qn::Utf16ToUtf8(qn::GetLastErrorState().text); }
inline int LastErrorCode() { return qn::GetLastErrorState().code; }

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud.Start();
    CloudSettings s;
    s.requestKey = cloud.options().requestKey;
    s.pushKey = cloud.options().pushKey;
    s.routeHost = "127.0.0.1";
    s.routeFallback = "127.0.0.1";
    s.routePort = cloud.Port(fakecloud::kRoute);
    CloudSettings::Override(s);
    CloudTimings::Set(Timings());
    TheSession().ResetForTest();
    CallbackLog::Get().Clear();
    qn::ResetLastError();
  }

  void TearDown() override {
    TheSession().ResetForTest();
    cloud.Stop();
  }

  // Short waits so every test ends quickly; each test may change them.
  static CloudTimings Timings() {
    CloudTimings t;
    t.connectTimeoutMs = 2000;
    t.socketTimeoutMs = 3000;
    t.heartbeatRetryMs = 50;
    t.heartbeatPeriodMs = 100;
    t.recvPassMs = 20;
    t.idleThreshold = 1 << 30;
    t.reconnectWaitMs = 150;
    t.retryWaitMs = 100;
    t.transferEndWaitMs = 10;
    t.uploadAckTimeoutMs = 2000;
    return t;
  }

  void Register() { ASSERT_EQ(reg("first-id", "app-key-1"), 0); }

  void RegisterAndLogin(const char* account = "alice") {
    Register();
    char out[64];
    ASSERT_EQ(login(account, "hello", out, sizeof out), 0);
    ASSERT_TRUE(cloud.WaitForSessions(1, 2000));
  }

  void RegisterAndPushConnect(const char* account = "alice") {
    Register();
    char out[64];
    ASSERT_EQ(pushconnect(account, "hello", out, sizeof out), 0);
    ASSERT_TRUE(cloud.WaitForSessions(1, 2000));
  }

  fakecloud::FakeCloud cloud;
};

// Milliseconds between two recorded requests.
inline long MsBetween(const fakecloud::Request& a, const fakecloud::Request& b) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(b.at - a.at).count());
}
