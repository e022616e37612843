#include "Session.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/text.h"
#include "platform/text.h"

std::string CutToField(const std::string& text, size_t field) {
  std::string cut = text.substr(0, std::min(text.size(), field));
  size_t zero = cut.find('\0');
  if (zero != std::string::npos) cut.resize(zero);
  return cut;
}

std::string Session::FirstId() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return firstId_;
}

std::string Session::AppKey() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return appKey_;
}

void Session::SetRegistration(const std::string& firstId, const std::string& appKey) {
  std::lock_guard<std::mutex> lock(textLock_);
  firstId_ = CutToField(firstId, kFirstIdField);
  appKey_ = CutToField(appKey, kAppKeyField);
}

std::string Session::Account() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return account_;
}

std::string Session::Token() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return token_;
}

std::string Session::LoginText() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return loginText_;
}

void Session::SetLogin(const std::string& account, const std::string& token, const std::string& loginText) {
  std::lock_guard<std::mutex> lock(textLock_);
  account_ = CutToField(account, kAccountField);
  token_ = CutToField(token, kTokenField);
  loginText_ = loginText;
}

void Session::ClearLogin() {
  std::lock_guard<std::mutex> lock(textLock_);
  account_.clear();
  token_.clear();
  loginText_.clear();
}

void Session::ClearToken() {
  std::lock_guard<std::mutex> lock(textLock_);
  token_.clear();
}

std::shared_ptr<QSocket> Session::Socket() const {
  std::lock_guard<std::mutex> lock(socketLock_);
  return socket_;
}

void Session::ReplaceSocket(std::shared_ptr<QSocket> socket) {
  std::lock_guard<std::mutex> lock(socketLock_);
  if (socket_) socket_->Shutdown();
  socket_ = std::move(socket);
}

void Session::CloseSocket() { ReplaceSocket(nullptr); }

static int KindIndex(uint32_t kind) { return kind >= kAppService && kind <= kFileService ? int(kind - kAppService) : -1; }

ServiceAddress Session::Address(uint32_t kind) const {
  int i = KindIndex(kind);
  if (i < 0) return {};
  std::lock_guard<std::mutex> lock(addressLock_);
  return addresses_[i];
}

void Session::SetAddress(uint32_t kind, const ServiceAddress& entry) {
  int i = KindIndex(kind);
  if (i < 0) return;
  std::lock_guard<std::mutex> lock(addressLock_);
  addresses_[i] = entry;
}

void Session::ClearAddress(uint32_t kind) {
  int i = KindIndex(kind);
  if (i < 0) return;
  std::lock_guard<std::mutex> lock(addressLock_);
  addresses_[i].address.clear();
  addresses_[i].port = 0;
}

void Session::ResetForTest() {
  CloseSocket();
  {
    std::lock_guard<std::mutex> lock(textLock_);
    firstId_.clear();
    appKey_.clear();
    account_.clear();
    token_.clear();
    loginText_.clear();
  }
  {
    std::lock_guard<std::mutex> lock(addressLock_);
    for (auto& a : addresses_) a = {};
  }
  loginNumber = 0;
  connected = 0;
  busy = 0;
  loginMode = kModeNone;
  status = 0;
  pushA = nullptr;
  pushW = nullptr;
  loginA = nullptr;
  loginW = nullptr;
  loginExA = nullptr;
  loginExW = nullptr;
  pushWide = loginWide = loginExWide = false;
}

// Built when the library loads, so destroyed after the session threads,
// which are joined first (Lifecycle.cpp).
static Session g_session;
static std::recursive_mutex g_loginLock;

Session& TheSession() { return g_session; }

std::recursive_mutex& LoginLock() { return g_loginLock; }

void CallMessageCallback(std::atomic<MessageCallbackA>& a, std::atomic<MessageCallbackW>& w,
                         std::atomic<bool>& wide, int code, const std::string& utf8) {
  if (wide.load()) {
    if (MessageCallbackW cb = w.load()) cb(code, qn::Utf8ToUtf16(utf8).c_str());
  } else {
    if (MessageCallbackA cb = a.load()) cb(code, qn::Utf8ToAnsi(utf8).c_str());
  }
}

void CallNoticeCallback(std::atomic<MessageCallbackA>& a, std::atomic<MessageCallbackW>& w,
                        std::atomic<bool>& wide, int code, const std::u16string& text) {
  if (wide.load()) {
    if (MessageCallbackW cb = w.load()) cb(code, text.c_str());
  } else {
    if (MessageCallbackA cb = a.load()) cb(code, WideToAnsi(text, "CP936").c_str());
  }
}

void Trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}
