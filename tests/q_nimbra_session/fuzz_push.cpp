// Fuzz target: bytes from the session socket, as the receive thread hands
// them on (in pieces), through the push stream buffer and the push handlers;
// and the same bytes as a reply payload opened by the exchange code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/Exchange.h"
#include "protocol/QLogin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PushStreamBuffer* buffer = [] {
    auto* b = new PushStreamBuffer;
    b->Init(&QLogin::ProcessPushMsg);
    return b;
  }();
  buffer->Reset();
  // The first byte chooses how the rest is cut into receives.
  size_t piece = size ? size_t(data[0]) * 64 + 1 : 1;
  for (size_t off = 1; off < size; off += piece) {
    size_t n = size - off < piece ? size - off : piece;
    buffer->Feed(uint32_t(n), data + off);
  }
  std::vector<uint8_t> body;
  exchange::OpenPayload(data, size, 0x19, true, exchange::PushKey(), body);
  return 0;
}
