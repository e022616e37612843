#include "Exchange.h"

#include "CloudConfig.h"
#include "Lifecycle.h"
#include "QLogin.h"
#include "Session.h"
#include "SessionKey.h"

namespace exchange {

AesKey RequestKey() { return AesKey::FromText(CloudSettings::Get().requestKey); }

AesKey PushKey() { return AesKey::FromText(CloudSettings::Get().pushKey); }

uint32_t Open(QSocket& socket, uint32_t kind, const std::string& appKey, ServiceAddress* used) {
  if (!socket.Create()) return kResultSocketFailed;
  uint32_t r = QLogin::GetServiceAddress(appKey, kind);
  if (r != kResultOk) return r;
  ServiceAddress address = TheSession().Address(kind);
  if (used) *used = address;
  if (socket.Connect(address.address, uint16_t(address.port), CloudTimings::Get().connectTimeoutMs) != 0)
    return kResultConnectFailed;
  return kResultOk;
}

uint32_t OpenAt(QSocket& socket, uint32_t kind, uint32_t port) {
  if (!socket.Create()) return kResultSocketFailed;
  ServiceAddress address = TheSession().Address(kind);
  if (socket.Connect(address.address, uint16_t(port), CloudTimings::Get().connectTimeoutMs) != 0)
    return kResultConnectFailed;
  return kResultOk;
}

Request::Request(uint8_t command, bool withSessionKey) {
  AppendHead(buffer_, command);
  if (withSessionKey) {
    sessionKey_ = MakeSessionKey();
    buffer_.AppendField(sessionKey_, 32);
  }
}

uint32_t Request::Send(QSocket& socket) {
  SealRequest(wire::kHeadSize, buffer_, RequestKey());
  return socket.SendFrame(buffer_.Data(), buffer_.Size()) > 0 ? kResultOk : kResultSendRecvFailed;
}

uint32_t OpenPayload(const uint8_t* payload, size_t len, uint8_t expected, bool allowError, const AesKey& key,
                     std::vector<uint8_t>& body) {
  body.clear();
  PayloadHead head = ReadHead(payload, len);
  uint32_t r = CheckReplyHead(head, expected, allowError);
  if (r != kResultOk) return r;
  if (head.command == wire::kErrorReply && expected != wire::kErrorReply) {
    // An error reply never counts as success, whatever code it carries.
    uint32_t code = BodyReader(payload, len).U32(wire::kHeadSize);
    return code == kResultOk ? kResultNoData : code;
  }
  return OpenReply(key, wire::kHeadSize, payload, len, body);
}

uint32_t ReceiveReply(QSocket& socket, uint8_t expected, bool allowError, const AesKey& key,
                      std::vector<uint8_t>& body) {
  body.clear();
  std::vector<uint8_t> frame(wire::kReplyBufferSize, 0);
  long n = socket.RecvFrame(frame.data(), frame.size());
  if (n == 0) return kResultPeerClosed;
  if (n < 0) return kResultSendRecvFailed;
  return OpenPayload(frame.data(), size_t(n) - 2, expected, allowError, key, body);
}

void ClearAddressAndWait(uint32_t kind, bool* keepGoing) {
  TheSession().ClearAddress(kind);
  *keepGoing = WaitOrStop(CloudTimings::Get().retryWaitMs);
}

}  // namespace exchange
