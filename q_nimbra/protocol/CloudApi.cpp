// Registration, login, push login and logout.
#include "CloudApi.h"

#include "Exchange.h"
#include "QLogin.h"
#include "Session.h"
#include "core/errors.h"
#include "core/export_frame.h"

int32_t FinishWithCode(uint32_t internal) {
  int32_t code = qn::MapErrorCode(internal);
  if (code != 0) qn::StorePublicError(code);
  return code;
}

int32_t FailWith(int32_t code) {
  qn::StorePublicError(code);
  return code;
}

namespace {

uint32_t RegisterExchange(const std::string& firstId, const std::string& appKey) {
  QSocket socket;
  uint32_t r = exchange::Open(socket, kAppService, appKey);
  if (r != kResultOk) return r;
  exchange::Request request(wire::kRegister);
  request.Body().AppendField(firstId, kFirstIdField);
  request.Body().AppendField(appKey, kAppKeyField);
  r = request.Send(socket);
  if (r != kResultOk) return r;
  std::vector<uint8_t> body;
  r = exchange::ReceiveReply(socket, wire::kRegisterReply, false, AesKey::FromText(request.SessionKey()), body);
  if (r != kResultOk) return r;
  return BodyReader(body).U32(0);
}

// The login and the push login share everything but the exchange, the mode
// that refuses them and the status of success.
template <class Exchange>
int32_t LoginWith(int refusingMode, int32_t refusal, int successStatus, const std::string& account,
                  std::string& replyText, Exchange&& exchangeOnce) {
  qn::ResetLastError();
  replyText.clear();
  Session& s = TheSession();
  if (!s.Registered()) return FailWith(kCodeNotRegistered);
  if (s.loginMode == refusingMode) return FailWith(refusal);
  LoginRequest request{CutToField(account, kAccountField), s.Token(), 0};
  LoginReply reply;
  exchange::WithConnectRetry(kLoginService, [&] {
    exchangeOnce(request, reply);
    return reply.result;
  });
  replyText = reply.text;
  int32_t code = qn::MapErrorCode(reply.result);
  if (code != 0) {
    s.loginMode = kModeNone;
    qn::StorePublicError(code);
  } else {
    s.status = successStatus;
  }
  return code;
}

}  // namespace

int32_t CloudApi::Reg(const std::string& firstId, const std::string& appKey) {
  qn::ResetLastError();
  uint32_t r = exchange::WithConnectRetry(kAppService, [&] { return RegisterExchange(firstId, appKey); });
  Session& s = TheSession();
  if (r == kResultOk) {
    s.SetRegistration(firstId, appKey);
    int expected = 0;
    s.status.compare_exchange_strong(expected, 1);
  }
  return FinishWithCode(r);
}

int32_t CloudApi::Login(const std::string& account, const std::string& loginText, std::string& reply) {
  return LoginWith(kModePush, kCodePushModeActive, 2, account, reply,
                   [&](LoginRequest& request, LoginReply& r) {
                     QLogin::SimpleLogin(request, r, loginText, false, 0);
                   });
}

int32_t CloudApi::PushConnect(const std::string& account, const std::string& loginText, std::string& reply) {
  return LoginWith(kModeNormal, kCodeNormalModeActive, 4, account, reply,
                   [&](LoginRequest& request, LoginReply& r) {
                     QLogin::PushConnect(request, loginText, r, false);
                   });
}

int32_t CloudApi::Logout() {
  qn::ResetLastError();
  Session& s = TheSession();
  int32_t code = 0;
  std::string token = s.Token();
  if (s.Registered() && s.connected == 1 && !token.empty()) {
    int remembered = s.status;
    s.status = s.loginMode != kModeNormal ? 5 : 3;
    uint32_t r = QLogin::SimpleLogOut(s.FirstId(), token);
    code = qn::MapErrorCode(r);
    if (code != 0) {
      s.status = remembered;
      qn::StorePublicError(code);
    }
    if (r != kResultOk) return code;
  }
  s.ClearToken();
  return code;
}
