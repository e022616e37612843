// Any bytes as the hexadecimal texts that the decipher and RSA exports read:
// ciphertexts and keys. The library's hex decoder must agree with the
// dependency's; nothing may crash; every failure is a row.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exports/hex_coder.h"
#include "q_nimbra_win32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string expected;
  CryptoPP::StringSource(text, true, new CryptoPP::HexDecoder(new CryptoPP::StringSink(expected)));
  if (qn::HexDecode(text) != expected) std::abort();
  if (qn::HexDecode(qn::HexEncode(text)) != text) std::abort();
  text = text.substr(0, text.find('\0'));
  std::vector<char> out(text.size() + 64);
  const uint32_t n = static_cast<uint32_t>(out.size());
  aesdecrypt(text.c_str(), "key", out.data(), n);
  desdecrypt(text.c_str(), "key", out.data(), n);
  rc6decrypt(text.c_str(), "key", out.data(), n);
  std::u16string wide(text.begin(), text.end());
  std::vector<char16_t> outW(text.size() + 64);
  teadecryptW(wide.c_str(), u"key", outW.data(), static_cast<uint32_t>(outW.size()));
  std::vector<char> big(2048);
  rsaencrypt("abc", text.c_str(), big.data(), 2048);
  rsadecrypt("00", text.c_str(), big.data(), 2048);
  return 0;
}
