// Any text and key through the text ciphers' decipher exports (the
// hexadecimal ciphertext a script hands in), for the seven ciphers and both
// forms; and enciphering a valid text then deciphering it must give it back.
//
// Input: a cipher byte, a key length byte, the key, then the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text.h"
#include "q_nimbra_win32.h"

namespace {

using Narrow = int32_t (*)(const char*, const char*, char*, uint32_t);
using Wide = int32_t (*)(const char16_t*, const char16_t*, char16_t*, uint32_t);

struct Cipher {
  Narrow decrypt;
  Wide encryptW, decryptW;
};

// Blowfish, RC2 and RC5 first: the ciphers no other target reaches.
const Cipher kCiphers[] = {
    {blowfishdecrypt, blowfishencryptW, blowfishdecryptW}, {rc2decrypt, rc2encryptW, rc2decryptW},
    {rc5decrypt, rc5encryptW, rc5decryptW},                {aesdecrypt, aesencryptW, aesdecryptW},
    {desdecrypt, desencryptW, desdecryptW},                {teadecrypt, teaencryptW, teadecryptW},
    {rc6decrypt, rc6encryptW, rc6decryptW},
};

std::u16string Until0(const std::vector<char16_t>& v) {
  size_t n = 0;
  while (n < v.size() && v[n]) ++n;
  return std::u16string(v.data(), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Cipher& c = kCiphers[data[0] % (sizeof kCiphers / sizeof kCiphers[0])];
  const size_t keyLen = data[1] % 40 < size - 2 ? data[1] % 40 : size - 2;
  std::string key(reinterpret_cast<const char*>(data + 2), keyLen);
  std::string text(reinterpret_cast<const char*>(data + 2 + keyLen), size - 2 - keyLen);
  key = key.substr(0, key.find('\0'));
  text = text.substr(0, text.find('\0'));

  std::vector<char> out(2 * text.size() + 64);
  c.decrypt(text.c_str(), key.c_str(), out.data(), uint32_t(out.size()));
  c.decrypt(text.c_str(), key.c_str(), out.data(), 1);  // too small a buffer
  const std::u16string wideText = Utf8ToWide(text), wideKey = Utf8ToWide(key);
  std::vector<char16_t> outW(2 * text.size() + 64);
  c.decryptW(wideText.c_str(), wideKey.c_str(), outW.data(), uint32_t(outW.size()));

  if (IsValidUtf8(text) && IsValidUtf8(key)) {
    std::vector<char16_t> cipher(4 * text.size() + 96);
    c.encryptW(wideText.c_str(), wideKey.c_str(), cipher.data(), uint32_t(cipher.size()));
    const std::u16string hex = Until0(cipher);
    std::vector<char16_t> back(wideText.size() + 64);
    c.decryptW(hex.c_str(), wideKey.c_str(), back.data(), uint32_t(back.size()));
    if (Until0(back) != wideText) std::abort();
  }
  return 0;
}
