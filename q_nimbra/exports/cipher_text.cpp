// Texts enciphered into upper-case hexadecimal text and back: seven block
// ciphers in CBC mode with PKCS #7 padding.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/modes.h>

#include "core/text.h"
#include "exports/cipher_common.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

// Rows of one direction: failure, key null, source null.
struct CipherRows {
  int failure;
  int keyNull() const { return failure + 1; }
  int sourceNull() const { return failure + 2; }
};

template <class Kind, bool Encrypt>
std::string CipherBody(const TextArg& src, const TextArg& key) {
  const CipherRows rows{Kind::kTextRow + (Encrypt ? 0 : 3)};
  if (src.IsNull()) {
    StoreLastErrorRowText(rows.sourceNull());
    return {};
  }
  if (key.IsNull()) {
    StoreLastErrorRowText(rows.keyNull());
    return {};
  }
  using Cipher = typename Kind::Cipher;
  const auto keyBytes = KeyFrom<Kind::kKey>(key.Utf8());
  const std::string_view input = src.Utf8();
  std::string output;
  try {
    if constexpr (Encrypt) {
      typename CryptoPP::CBC_Mode<Cipher>::Encryption mode;
      mode.SetKeyWithIV(keyBytes.data(), keyBytes.size(), IvFor<Cipher::BLOCKSIZE>(),
                        Cipher::BLOCKSIZE);
      CryptoPP::StreamTransformationFilter filter(
          mode, new CryptoPP::HexEncoder(new CryptoPP::StringSink(output), true));
      filter.Put(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size());
      filter.MessageEnd();
    } else {
      typename CryptoPP::CBC_Mode<Cipher>::Decryption mode;
      mode.SetKeyWithIV(keyBytes.data(), keyBytes.size(), IvFor<Cipher::BLOCKSIZE>(),
                        Cipher::BLOCKSIZE);
      CryptoPP::HexDecoder decoder(
          new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(output)));
      decoder.Put(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size());
      decoder.MessageEnd();
      // The plaintext is read as text up to its first zero byte.
      output.resize(UpToZero(output).size());
    }
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(rows.failure, e.what());
    return {};
  }
  return output;
}

template <class Kind, bool Encrypt, class Unit>
int32_t CipherExport(const Unit* src, const Unit* key, Unit* out, uint32_t outLen) {
  return TextResultExport(out, outLen,
                          [&] { return CipherBody<Kind, Encrypt>(Arg(src), Arg(key)); });
}

}  // namespace

#define QN_TEXT_CIPHER_EXPORTS(prefix, Kind)                                                    \
  QN_EXPORT int32_t prefix##encrypt(const char* src, const char* key, char* out,                \
                                    uint32_t outLen) {                                          \
    return CipherExport<Kind, true>(src, key, out, outLen);                                     \
  }                                                                                             \
  QN_EXPORT int32_t prefix##encryptW(const char16_t* src, const char16_t* key, char16_t* out,   \
                                     uint32_t outLen) {                                         \
    return CipherExport<Kind, true>(src, key, out, outLen);                                     \
  }                                                                                             \
  QN_EXPORT int32_t prefix##decrypt(const char* src, const char* key, char* out,                \
                                    uint32_t outLen) {                                          \
    return CipherExport<Kind, false>(src, key, out, outLen);                                    \
  }                                                                                             \
  QN_EXPORT int32_t prefix##decryptW(const char16_t* src, const char16_t* key, char16_t* out,   \
                                     uint32_t outLen) {                                         \
    return CipherExport<Kind, false>(src, key, out, outLen);                                    \
  }

QN_TEXT_CIPHER_EXPORTS(aes, AesKind)
QN_TEXT_CIPHER_EXPORTS(des, DesKind)
QN_TEXT_CIPHER_EXPORTS(tea, TeaKind)
QN_TEXT_CIPHER_EXPORTS(blowfish, BlowfishKind)
QN_TEXT_CIPHER_EXPORTS(rc2, Rc2Kind)
QN_TEXT_CIPHER_EXPORTS(rc5, Rc5Kind)
QN_TEXT_CIPHER_EXPORTS(rc6, Rc6Kind)
