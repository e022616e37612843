// One request exchange with a cloud service: socket, address, time-outs,
// connect, a sealed request, one reply opened with the request's session key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "WireCodec.h"
#include "network/QSocket.h"

struct ServiceAddress;

namespace exchange {

// The request key and the push key from the settings.
AesKey RequestKey();
AesKey PushKey();

// Creates the socket, looks up the service of `kind` (with appKey for the
// route query) and connects with a bounded wait. The socket's send and
// receive time-outs are the library's default unless set later.
uint32_t Open(QSocket& socket, uint32_t kind, const std::string& appKey, ServiceAddress* used = nullptr);
// Connects to the cached address of `kind` at another port (data
// connections and login-ex answers).
uint32_t OpenAt(QSocket& socket, uint32_t kind, uint32_t port);

// A request under construction: the head, then the body; the body starts
// with the session key field unless the command has none.
class Request {
 public:
  explicit Request(uint8_t command, bool withSessionKey = true);
  ByteBuffer& Body() { return buffer_; }
  const std::string& SessionKey() const { return sessionKey_; }
  // Seals with the request key and sends one frame.
  uint32_t Send(QSocket& socket);

 private:
  ByteBuffer buffer_;
  std::string sessionKey_;
};

// Checks the head of a received payload and opens its envelope with `key`.
// A 0xFF reply (when allowed) gives its clear code as the result and an
// empty body; an error reply carrying the success code counts as no data.
uint32_t OpenPayload(const uint8_t* payload, size_t len, uint8_t expected, bool allowError, const AesKey& key,
                     std::vector<uint8_t>& body);
// Receives one frame into the 18432-byte reply buffer, checks the head and
// opens the envelope with `key`. A 0xFF reply (when allowed) gives its clear
// code as the result and an empty body.
uint32_t ReceiveReply(QSocket& socket, uint8_t expected, bool allowError, const AesKey& key,
                      std::vector<uint8_t>& body);

// Repeats `attempt` while it fails with the connect failure, clearing the
// cached address of `kind` and waiting before each repetition: at most three
// attempts in all.
template <class Attempt>
uint32_t WithConnectRetry(uint32_t kind, Attempt&& attempt);

void ClearAddressAndWait(uint32_t kind, bool* keepGoing);

}  // namespace exchange

template <class Attempt>
uint32_t exchange::WithConnectRetry(uint32_t kind, Attempt&& attempt) {
  uint32_t result = attempt();
  for (int retry = 0; retry < 2 && result == kResultConnectFailed; ++retry) {
    bool keepGoing = true;
    ClearAddressAndWait(kind, &keepGoing);
    if (!keepGoing) break;
    result = attempt();
  }
  return result;
}
