// Digests and checksums of texts and files as upper-case hexadecimal text:
// thirteen algorithms, each as a text and a file export in ANSI and wide form.
#include <cryptopp/adler32.h>
#include <cryptopp/crc.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/ripemd.h>
#include <cryptopp/sha.h>
#include <cryptopp/tiger.h>
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include "exports/file_util.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

// Rows of an algorithm, from its base row N.
struct HashRows {
  int base;
  int TextFailure() const { return base; }
  int NullText() const { return base + 1; }
  int FileFailure() const { return base + 2; }
  int BadFile() const { return base + 3; }
};

template <class Hash, class Unit>
std::string HashTextBody(HashRows rows, const Unit* text) {
  if (text == nullptr) {
    StoreLastErrorRowText(rows.NullText());
    return {};
  }
  std::string hex;
  try {
    Hash hash;
    CryptoPP::HashFilter filter(hash, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true));
    StreamUtf8(text, [&](const char* bytes, size_t size) {
      filter.Put(reinterpret_cast<const CryptoPP::byte*>(bytes), size);
    });
    filter.MessageEnd();
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(rows.TextFailure(), e.what());
    return {};
  }
  return hex;
}

template <class Hash>
std::string HashFileBody(HashRows rows, const TextArg& path) {
  if (path.IsNull() || !CanReadFile(std::string(path.Utf8()))) {
    StoreLastErrorRowText(rows.BadFile());
    return {};
  }
  std::string hex;
  try {
    Hash hash;
    CryptoPP::FileSource(std::string(path.Utf8()).c_str(), true,
                         new CryptoPP::HashFilter(
                             hash, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true)),
                         true);
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(rows.FileFailure(), e.what());
    return {};
  }
  return hex;
}

template <class Hash, class Unit>
int32_t HashText(int baseRow, const Unit* src, Unit* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return HashTextBody<Hash>({baseRow}, src); });
}

template <class Hash, class Unit>
int32_t HashFile(int baseRow, const Unit* path, Unit* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return HashFileBody<Hash>({baseRow}, Arg(path)); });
}

}  // namespace

#define QN_HASH_EXPORTS(name, Hash, baseRow)                                                   \
  QN_EXPORT int32_t name(const char* src, char* out, uint32_t outLen) {                        \
    return HashText<Hash>(baseRow, src, out, outLen);                                          \
  }                                                                                            \
  QN_EXPORT int32_t name##W(const char16_t* src, char16_t* out, uint32_t outLen) {             \
    return HashText<Hash>(baseRow, src, out, outLen);                                          \
  }                                                                                            \
  QN_EXPORT int32_t name##file(const char* path, char* out, uint32_t outLen) {                 \
    return HashFile<Hash>(baseRow, path, out, outLen);                                         \
  }                                                                                            \
  QN_EXPORT int32_t name##fileW(const char16_t* path, char16_t* out, uint32_t outLen) {        \
    return HashFile<Hash>(baseRow, path, out, outLen);                                         \
  }

QN_HASH_EXPORTS(md5, CryptoPP::Weak1::MD5, 97)
QN_HASH_EXPORTS(sha1, CryptoPP::SHA1, 101)
QN_HASH_EXPORTS(sha224, CryptoPP::SHA224, 105)
QN_HASH_EXPORTS(sha256, CryptoPP::SHA256, 109)
QN_HASH_EXPORTS(sha384, CryptoPP::SHA384, 113)
QN_HASH_EXPORTS(sha512, CryptoPP::SHA512, 117)
QN_HASH_EXPORTS(crc32, CryptoPP::CRC32, 121)
QN_HASH_EXPORTS(adler32, CryptoPP::Adler32, 125)
QN_HASH_EXPORTS(tiger, CryptoPP::Tiger, 129)
QN_HASH_EXPORTS(ripemd128, CryptoPP::RIPEMD128, 133)
QN_HASH_EXPORTS(ripemd160, CryptoPP::RIPEMD160, 137)
QN_HASH_EXPORTS(ripemd256, CryptoPP::RIPEMD256, 141)
QN_HASH_EXPORTS(ripemd320, CryptoPP::RIPEMD320, 145)
