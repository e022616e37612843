// RSA key pairs and RSA-OAEP (SHA-1, MGF1) encryption of short texts; keys and
// ciphertexts travel as upper-case hexadecimal DER text.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/randpool.h>
#include <cryptopp/rsa.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "core/seams.h"
#include "core/text.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

constexpr int kRowKeyFailure = 85;
constexpr int kRowEncryptFailure = 86;
constexpr int kRowEncryptKeyNull = 87;
constexpr int kRowEncryptTextNull = 88;
constexpr int kRowDecryptFailure = 89;
constexpr int kRowDecryptKeyNull = 90;
constexpr int kRowDecryptTextNull = 91;

constexpr size_t kSeedBytes = 32;

// The process-wide pool of encryption and decryption: seeded from the
// system's random source when first used, one user at a time.
struct SharedPool {
  std::mutex mutex;
  CryptoPP::RandomPool pool;
  SharedPool() {
    CryptoPP::byte seed[kSeedBytes];
    RandomBytes(seed, sizeof seed);
    pool.IncorporateEntropy(seed, sizeof seed);
  }
};

SharedPool& Pool() {
  static SharedPool shared;
  return shared;
}

std::string HexKey(const CryptoPP::CryptoMaterial& key) {
  std::string hex;
  CryptoPP::HexEncoder encoder(new CryptoPP::StringSink(hex), true);
  key.Save(encoder);
  encoder.MessageEnd();
  return hex;
}

template <class Unit>
void CopyCut(const std::string& text, Unit* out, int32_t outLen) {
  if (!out || outLen <= 0) return;
  const size_t n = text.size() < static_cast<size_t>(outLen) ? text.size() : outLen;
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<Unit>(static_cast<unsigned char>(text[i]));
  for (size_t i = n; i < static_cast<size_t>(outLen); ++i) out[i] = 0;
}

// generatersakey: a key pair of `bits` bits (1024 below 1000). The script's
// seed text adds to the system's random source; it never replaces it.
template <class Unit>
int32_t GenerateKey(const Unit* seed, Unit* priv, int32_t privLen, Unit* pub, int32_t pubLen,
                    int32_t bits) {
  return Guard<int32_t>(0, [&]() -> int32_t {
    if ((priv == nullptr && privLen != 0) || (pub == nullptr && pubLen != 0)) {
      StoreLastErrorRowText(kRowInvalidPointer);
      return 0;
    }
    if (privLen < 0 || pubLen < 0) {
      StoreLastErrorRowText(kRowBufferTooSmall);
      return 0;
    }
    TextArg seedText = Arg(seed);
    ResetLastError();
    const unsigned size = bits >= 1000 ? static_cast<unsigned>(bits) : 1024U;
    std::string privHex, pubHex;
    try {
      CryptoPP::RandomPool pool;
      CryptoPP::byte entropy[kSeedBytes];
      RandomBytes(entropy, sizeof entropy);
      pool.IncorporateEntropy(entropy, sizeof entropy);
      const std::string_view s = UpToZero(seedText.Utf8());
      if (!s.empty())
        pool.IncorporateEntropy(reinterpret_cast<const CryptoPP::byte*>(s.data()), s.size());
      CryptoPP::RSAES_OAEP_SHA_Decryptor decryptor(pool, size);
      privHex = HexKey(decryptor.AccessMaterial());
      CryptoPP::RSAES_OAEP_SHA_Encryptor encryptor(decryptor);
      pubHex = HexKey(encryptor.AccessMaterial());
    } catch (const CryptoPP::Exception& e) {
      StoreLastErrorRowUtf8(kRowKeyFailure, e.what());
      if (priv && privLen > 0) priv[0] = 0;
      if (pub && pubLen > 0) pub[0] = 0;
      return 0;
    }
    CopyCut(privHex, priv, privLen);
    CopyCut(pubHex, pub, pubLen);
    return 1;
  });
}

std::string EncryptBody(const TextArg& text, const TextArg& key) {
  if (text.IsNull()) {
    StoreLastErrorRowText(kRowEncryptTextNull);
    return {};
  }
  if (key.IsNull()) {
    StoreLastErrorRowText(kRowEncryptKeyNull);
    return {};
  }
  std::string hex;
  try {
    CryptoPP::StringSource keySource(std::string(key.Utf8()), true, new CryptoPP::HexDecoder);
    CryptoPP::RSAES_OAEP_SHA_Encryptor encryptor(keySource);
    SharedPool& shared = Pool();
    std::lock_guard<std::mutex> lock(shared.mutex);
    const std::string_view plain = text.Utf8();
    CryptoPP::StringSource(
        reinterpret_cast<const CryptoPP::byte*>(plain.data()), plain.size(), true,
        new CryptoPP::PK_EncryptorFilter(
            shared.pool, encryptor, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true)));
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(kRowEncryptFailure, e.what());
    return {};
  }
  return hex;
}

std::string DecryptBody(const TextArg& cipherHex, const TextArg& key) {
  if (cipherHex.IsNull()) {
    StoreLastErrorRowText(kRowDecryptTextNull);
    return {};
  }
  if (key.IsNull()) {
    StoreLastErrorRowText(kRowDecryptKeyNull);
    return {};
  }
  std::string plain;
  try {
    CryptoPP::StringSource keySource(std::string(key.Utf8()), true, new CryptoPP::HexDecoder);
    CryptoPP::RSAES_OAEP_SHA_Decryptor decryptor(keySource);
    SharedPool& shared = Pool();
    std::lock_guard<std::mutex> lock(shared.mutex);
    CryptoPP::StringSource(
        std::string(cipherHex.Utf8()), true,
        new CryptoPP::HexDecoder(new CryptoPP::PK_DecryptorFilter(
            shared.pool, decryptor, new CryptoPP::StringSink(plain))));
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(kRowDecryptFailure, e.what());
    return {};
  }
  plain.resize(UpToZero(plain).size());
  return plain;
}

}  // namespace

QN_EXPORT int32_t generatersakey(const char* seed, char* priv, int32_t privLen, char* pub,
                                 int32_t pubLen, int32_t bits) {
  return GenerateKey(seed, priv, privLen, pub, pubLen, bits);
}
QN_EXPORT int32_t generatersakeyW(const char16_t* seed, char16_t* priv, int32_t privLen,
                                  char16_t* pub, int32_t pubLen, int32_t bits) {
  return GenerateKey(seed, priv, privLen, pub, pubLen, bits);
}
QN_EXPORT int32_t rsaencrypt(const char* text, const char* key, char* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncryptBody(Arg(text), Arg(key)); });
}
QN_EXPORT int32_t rsaencryptW(const char16_t* text, const char16_t* key, char16_t* out,
                              uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncryptBody(Arg(text), Arg(key)); });
}
QN_EXPORT int32_t rsadecrypt(const char* text, const char* key, char* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return DecryptBody(Arg(text), Arg(key)); });
}
QN_EXPORT int32_t rsadecryptW(const char16_t* text, const char16_t* key, char16_t* out,
                              uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return DecryptBody(Arg(text), Arg(key)); });
}
