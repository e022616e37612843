// Calls of cloud functions: command 0x5C, reply 0x5D (or 0xFF) of any length
// up to the cap.
#include <climits>

#include "CloudApi.h"
#include "Exchange.h"
#include "QLogin.h"
#include "Session.h"
#include "core/export_frame.h"

namespace {

uint32_t RequestCommonInterface(const std::string& call, int32_t timeoutSeconds, std::string& reply) {
  Session& s = TheSession();
  QSocket socket;
  std::string appKey = s.AppKey();
  uint32_t r = exchange::Open(socket, kAppService, appKey);
  if (r != kResultOk) return r;
  // The caller's time-out applies to every wait; without one the library's
  // default bounds them.
  int64_t ms = int64_t(timeoutSeconds) * 1000;
  if (ms > 0) {
    int wait = ms > INT_MAX ? INT_MAX : int(ms);
    socket.SetSendTimeout(wait);
    socket.SetRecvTimeout(wait);
  }
  exchange::Request request(wire::kCall);
  ByteBuffer& body = request.Body();
  body.AppendField(s.FirstId(), kFirstIdField);
  body.AppendField(appKey, kAppKeyField);
  body.AppendU32(0);
  body.Append(call.data(), call.size());
  r = request.Send(socket);
  if (r != kResultOk) return r;

  ByteBuffer frame;
  long n = socket.RecvFrameToBuffer(frame, wire::kMaxCallReplyPayload);
  if (n == 0) return kResultPeerClosed;
  if (n < 0) return kResultSendRecvFailed;
  size_t payloadLen = size_t(n) - 2;
  if (payloadLen == 0) return kResultNoData;
  std::vector<uint8_t> plain;
  r = exchange::OpenPayload(frame.Data(), payloadLen, wire::kCallReply, true,
                            AesKey::FromText(request.SessionKey()), plain);
  if (r != kResultOk) return r;
  BodyReader b(plain);
  r = b.U32(0);
  if (r == kResultOk) reply = b.Rest(4);
  return r;
}

}  // namespace

int32_t CloudApi::CommonInterface(const std::string& call, int32_t timeoutSeconds, std::string& reply) {
  qn::ResetLastError();
  reply.clear();
  if (!TheSession().Registered()) return FailWith(kCodeNotRegistered);
  uint32_t r = exchange::WithConnectRetry(kAppService, [&] {
    reply.clear();
    return RequestCommonInterface(call, timeoutSeconds, reply);
  });
  if (r != kResultOk) reply.clear();
  return FinishWithCode(r);
}
