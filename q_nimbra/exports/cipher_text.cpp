// Texts enciphered into upper-case hexadecimal text and back: seven block
// ciphers in CBC mode with PKCS #7 padding.
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include "core/text.h"
#include "exports/cipher_common.h"
#include "exports/hex_coder.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

// Rows of one direction: failure, key null, source null.
struct CipherRows {
  int failure;
  int keyNull() const { return failure + 1; }
  int sourceNull() const { return failure + 2; }
};

// Enciphers the source into its cipher bytes, or deciphers the hexadecimal
// source into its text (up to the first zero byte). False, with the row
// stored, on a failure.
template <class Kind, bool Encrypt, class Unit>
bool CipherBody(const Unit* src, const TextArg& key, std::string* output) {
  const CipherRows rows{Kind::kTextRow + (Encrypt ? 0 : 3)};
  if (src == nullptr) {
    StoreLastErrorRowText(rows.sourceNull());
    return false;
  }
  if (key.IsNull()) {
    StoreLastErrorRowText(rows.keyNull());
    return false;
  }
  using Cipher = typename Kind::Cipher;
  const auto keyBytes = KeyFrom<Kind::kKey>(key.Utf8());
  try {
    if constexpr (Encrypt) {
      typename CryptoPP::CBC_Mode<Cipher>::Encryption mode;
      mode.SetKeyWithIV(keyBytes.data(), keyBytes.size(), IvFor<Cipher::BLOCKSIZE>(),
                        Cipher::BLOCKSIZE);
      CryptoPP::StreamTransformationFilter filter(mode, new CryptoPP::StringSink(*output));
      StreamUtf8(src, [&](const char* bytes, size_t size) {
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(bytes), size);
      });
      filter.MessageEnd();
    } else {
      typename CryptoPP::CBC_Mode<Cipher>::Decryption mode;
      mode.SetKeyWithIV(keyBytes.data(), keyBytes.size(), IvFor<Cipher::BLOCKSIZE>(),
                        Cipher::BLOCKSIZE);
      const std::string cipher = HexDecode(Arg(src).Utf8());
      CryptoPP::StreamTransformationFilter filter(mode, new CryptoPP::StringSink(*output));
      filter.Put(reinterpret_cast<const CryptoPP::byte*>(cipher.data()), cipher.size());
      filter.MessageEnd();
      // The plaintext is read as text up to its first zero byte.
      output->resize(UpToZero(*output).size());
    }
  } catch (const CryptoPP::Exception& e) {
    output->clear();
    StoreLastErrorRowUtf8(rows.failure, e.what());
    return false;
  }
  return true;
}

// The ciphertext's digits are written straight into the caller's buffer.
template <class Kind, bool Encrypt, class Unit>
int32_t CipherExport(const Unit* src, const Unit* key, Unit* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&]() -> int32_t {
    if (RefuseNullBuffer(out, outLen)) return 0;
    TextArg keyText = Arg(key);
    ResetLastError();
    std::string result;
    CipherBody<Kind, Encrypt>(src, keyText, &result);
    if constexpr (Encrypt)
      return AnswerByWriter(2 * result.size(), out, outLen, [&](Unit* o) { HexEncodeTo(result, o); });
    else
      return Answer(result, out, outLen);
  });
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
