// Fuzz target: bytes from the session socket, as the receive thread hands
// them on (in pieces), through the push stream buffer and the push handlers;
// and the same bytes as a reply payload opened by the exchange code.
//
// A login-ex push makes the library connect to the login service and send the
// script's answer there: the connector seam gives it a connection inside the
// process instead, so no input ever reaches the network.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "in_process_cloud.h"
#include "protocol/CloudConfig.h"
#include "protocol/Exchange.h"
#include "protocol/QLogin.h"
#include "protocol/Session.h"

namespace {

// The script's login-ex callback: answers with the text it was given.
void EchoLoginEx(int, const char16_t* text, char16_t* reply) {
  size_t n = 0;
  while (text[n] && n < 1000) ++n;
  std::memcpy(reply, text, n * sizeof(char16_t));
  reply[n] = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PushStreamBuffer* buffer = [] {
    auto* b = new PushStreamBuffer;
    b->Init(&QLogin::ProcessPushMsg);
    TheSession().loginExW = &EchoLoginEx;
    TheSession().loginExWide = true;
    return b;
  }();
  static fuzzcloud::InProcessCloud* cloud = new fuzzcloud::InProcessCloud(CloudSettings::Get().requestKey);
  // Every login-ex answer goes to a connection that takes what it is sent.
  cloud->Script(std::vector<fuzzcloud::Answer>(64));
  buffer->Reset();
  // The first byte chooses how the rest is cut into receives.
  size_t piece = size ? size_t(data[0]) * 64 + 1 : 1;
  for (size_t off = 1; off < size; off += piece) {
    size_t n = size - off < piece ? size - off : piece;
    buffer->Feed(uint32_t(n), data + off);
  }
  cloud->EndAll();
  std::vector<uint8_t> body;
  exchange::OpenPayload(data, size, 0x19, true, exchange::PushKey(), body);
  return 0;
}
