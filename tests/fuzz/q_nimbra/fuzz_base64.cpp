// Any bytes through the Base64 decoder: it must agree with the dependency's
// decoder, and encoding then decoding must give the bytes back.
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exports/base64_coder.h"
#include "q_nimbra_win32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string expected;
  CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(expected)));
  if (qn::Base64Decode(bytes) != expected) std::abort();
  if (qn::Base64Decode(qn::Base64Encode(bytes)) != bytes) std::abort();

  const std::string text = bytes.substr(0, bytes.find('\0'));
  std::vector<char> out(size + 16);
  base64decode(text.c_str(), out.data(), static_cast<uint32_t>(out.size()));
  std::u16string wide(text.begin(), text.end());
  std::vector<char16_t> outW(size + 16);
  base64decodeW(wide.c_str(), outW.data(), static_cast<uint32_t>(outW.size()));
  return 0;
}
