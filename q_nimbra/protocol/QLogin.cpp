// Service addresses and the login, push-login and logout exchanges.
#include "QLogin.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <memory>

#include "CloudConfig.h"
#include "Exchange.h"
#include "Lifecycle.h"
#include "Session.h"
#include "SessionKey.h"
#include "core/seams.h"
#include "network/QSocket.h"

namespace {

// The route server's address: its host name resolved to the first IPv4
// address, or the fallback address when the name does not resolve.
std::string RouteAddress(const CloudSettings& settings) {
  // A connector seam plays the servers itself: no name look-up leaves the process.
  if (qn::CurrentConnector()) return settings.routeHost;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string text = settings.routeFallback;
  if (getaddrinfo(settings.routeHost.c_str(), nullptr, &hints, &found) == 0 && found) {
    auto* sa = reinterpret_cast<sockaddr_in*>(found->ai_addr);
    char buf[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &sa->sin_addr, buf, sizeof buf)) text = buf;
  }
  if (found) freeaddrinfo(found);
  return text;
}

// busy := 1 for the life of a login exchange, 0 on every way out.
class BusyScope {
 public:
  BusyScope() { TheSession().busy = 1; }
  ~BusyScope() { TheSession().busy = 0; }
};

}  // namespace

uint32_t QLogin::QueryRoute(const RouteQuery& query, RouteAnswer& answer) {
  QSocket socket;
  if (!socket.Create()) return kResultSocketFailed;
  CloudSettings settings = CloudSettings::Get();
  if (socket.Connect(RouteAddress(settings), settings.routePort, CloudTimings::Get().connectTimeoutMs) != 0)
    return kResultConnectFailed;
  exchange::Request request(wire::kRouteQuery);
  ByteBuffer& body = request.Body();
  body.AppendTerminatedField(query.serviceName, kServiceNameField);
  body.AppendU32(query.kind);
  body.AppendTerminatedField(query.appKey, kAppKeyField);
  uint32_t r = request.Send(socket);
  if (r != kResultOk) return r;
  std::vector<uint8_t> reply;
  r = exchange::ReceiveReply(socket, wire::kRouteReply, false, AesKey::FromText(request.SessionKey()), reply);
  if (r != kResultOk) return r;
  BodyReader b(reply);
  answer.address = b.Text(32, 16);
  answer.serviceName = b.Text(48, kServiceNameField);
  answer.port = b.U32(80);
  answer.result = b.U32(84);
  return answer.result;
}

uint32_t QLogin::GetServiceAddress(const std::string& appKey, uint32_t kind) {
  if (kind != kAppService && kind != kLoginService && kind != kFileService) return kResultOk;
  Session& s = TheSession();
  ServiceAddress cached = s.Address(kind);
  if (!cached.address.empty()) return kResultOk;
  RouteQuery query{cached.name, kind, appKey};
  RouteAnswer answer;
  uint32_t r = QueryRoute(query, answer);
  if (r != kResultOk) return r;
  s.SetAddress(kind, ServiceAddress{answer.address, answer.port, answer.serviceName});
  return kResultOk;
}

bool QLogin::LoginExchange(uint8_t command, LoginRequest& request, LoginReply& reply,
                           const std::string& loginText, bool withLoginNumber) {
  Session& s = TheSession();
  auto socket = std::make_shared<QSocket>();
  ServiceAddress service;
  uint32_t r = exchange::Open(*socket, kLoginService, s.AppKey(), &service);
  if (r != kResultOk) {
    reply.result = r;
    return false;
  }
  uint32_t number = s.loginNumber;
  if (withLoginNumber && !request.reconnect) {
    number = DrawLoginNumber();
    s.loginNumber = number;
  }
  exchange::Request req(command);
  ByteBuffer& body = req.Body();
  body.AppendField(s.FirstId(), kFirstIdField);
  body.AppendField(s.AppKey(), kAppKeyField);
  body.AppendField(request.account, kAccountField);
  body.AppendField(service.name, kServiceNameField);
  body.AppendField(request.token, kTokenField);
  body.AppendU32(request.reconnect);
  if (withLoginNumber) body.AppendU32(number);
  body.Append(loginText.data(), loginText.size());
  r = req.Send(*socket);
  std::vector<uint8_t> plain;
  if (r == kResultOk) {
    uint8_t expected = command == wire::kLogin ? wire::kLoginReply : wire::kPushLoginReply;
    r = exchange::ReceiveReply(*socket, expected, false, AesKey::FromText(req.SessionKey()), plain);
  }
  if (r != kResultOk) {
    reply.result = r;
    return false;
  }
  BodyReader b(plain);
  reply.token = b.Text(0, kTokenField);
  reply.text = b.Text(32, 260);
  reply.result = b.U32(292);
  if (reply.result != kResultOk) return false;
  s.ReplaceSocket(socket);
  s.connected = 1;
  s.SetLogin(request.account, reply.token, loginText);
  StartSessionThreads(&QLogin::HeartbeatThread, &QLogin::RecvThread);
  return true;
}

bool QLogin::SimpleLogin(LoginRequest& request, LoginReply& reply, const std::string& loginText,
                         bool reconnect, uint32_t loginNumber) {
  // The lock and the busy flag are released on every way out.
  std::lock_guard<std::recursive_mutex> lock(LoginLock());
  BusyScope busy;
  Session& s = TheSession();
  s.loginMode = kModeNormal;
  if (reconnect) {
    if (s.connected != 1) {
      reply.result = kResultNoSession;
      return false;
    }
    request.reconnect = 1;
    if (s.Token().empty()) {
      reply.result = kResultNoToken;
      return false;
    }
    // A reconnection for a login that has since been replaced.
    if (loginNumber != 0 && loginNumber != s.loginNumber) {
      reply.result = kResultOk;
      return true;
    }
  } else {
    request.reconnect = 0;
  }
  return LoginExchange(wire::kLogin, request, reply, loginText, true);
}

bool QLogin::PushConnect(LoginRequest& request, const std::string& loginText, LoginReply& reply,
                         bool reconnect) {
  std::lock_guard<std::recursive_mutex> lock(LoginLock());
  BusyScope busy;
  Session& s = TheSession();
  s.loginMode = kModePush;
  if (reconnect) {
    std::string held = s.Token();
    if (s.connected != 1 || held.empty()) {
      reply.result = kResultNoSession;
      return false;
    }
    request.reconnect = 1;
    if (request.token != held) {
      reply.result = kResultOk;
      return true;
    }
  } else {
    request.reconnect = 0;
  }
  return LoginExchange(wire::kPushLogin, request, reply, loginText, false);
}

uint32_t QLogin::SimpleLogOut(const std::string& firstId, const std::string& token) {
  Session& s = TheSession();
  QSocket socket;
  uint32_t r = exchange::Open(socket, kLoginService, s.AppKey());
  if (r != kResultOk) return r;
  exchange::Request req(wire::kLogout);
  ByteBuffer& body = req.Body();
  body.AppendField(firstId, kFirstIdField);
  body.AppendField(token, kTokenField);
  body.AppendU32(uint32_t(s.loginMode.load()));
  s.loginMode = kModeNone;
  r = req.Send(socket);
  std::vector<uint8_t> plain;
  if (r == kResultOk)
    r = exchange::ReceiveReply(socket, wire::kLogoutReply, false, AesKey::FromText(req.SessionKey()), plain);
  if (r != kResultOk) return r;
  r = BodyReader(plain).U32(0);
  if (r == kResultOk) clearInfo();
  return r;
}

void QLogin::clearInfo() {
  Session& s = TheSession();
  auto socket = s.Socket();
  Trace("clearInfo socket : %d\n", socket ? socket->Fd() : -1);
  s.CloseSocket();
  s.connected = 0;
  s.ClearLogin();
  s.loginMode = kModeNone;
}
