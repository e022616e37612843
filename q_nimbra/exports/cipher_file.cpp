// Whole files enciphered into other files and back: AES in CBC mode with
// PKCS #7 padding, the six other ciphers in CFB mode without padding. The new
// target is written under a temporary name and replaces the old one only when
// complete; a target that names the source is refused.
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include "exports/cipher_common.h"
#include "exports/file_util.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

// Rows of one direction: source path, target path, failure.
struct FileCipherRows {
  int sourcePath;
  int targetPath() const { return sourcePath + 1; }
  int failure() const { return sourcePath + 2; }
};

template <class Kind, bool Encrypt>
auto MakeMode(const std::array<uint8_t, Kind::kKey>& key) {
  using Cipher = typename Kind::Cipher;
  using Mode = std::conditional_t<std::is_same_v<Cipher, CryptoPP::Rijndael>,
                                  CryptoPP::CBC_Mode<Cipher>, CryptoPP::CFB_Mode<Cipher>>;
  using Direction =
      std::conditional_t<Encrypt, typename Mode::Encryption, typename Mode::Decryption>;
  auto mode = std::make_unique<Direction>();
  mode->SetKeyWithIV(key.data(), key.size(), IvFor<Cipher::BLOCKSIZE>(), Cipher::BLOCKSIZE);
  return mode;
}

template <class Kind, bool Encrypt>
bool FileCipherBody(const TextArg& srcPath, const TextArg& dstPath, const TextArg& key) {
  const FileCipherRows rows{Kind::kFileRow + (Encrypt ? 0 : 3)};
  const std::string src = srcPath.IsNull() ? std::string() : std::string(srcPath.Utf8());
  const std::string dst = dstPath.IsNull() ? std::string() : std::string(dstPath.Utf8());
  if (srcPath.IsNull() || !CanReadFile(src)) {
    StoreLastErrorRowText(rows.sourcePath);
    return false;
  }
  if (dstPath.IsNull() || SameFile(src, dst) || !TargetWritable(dst)) {
    StoreLastErrorRowText(rows.targetPath());
    return false;
  }
  if (key.IsNull()) {
    StoreLastErrorRow(rows.failure());
    return false;
  }
  ReplacingFile target(dst);
  if (!target.Create()) {
    StoreLastErrorRowText(rows.targetPath());
    return false;
  }
  try {
    auto mode = MakeMode<Kind, Encrypt>(KeyFrom<Kind::kKey>(key.Utf8()));
    CryptoPP::FileSource(
        src.c_str(), true,
        new CryptoPP::StreamTransformationFilter(
            *mode, new CryptoPP::FileSink(target.TempPath().c_str(), true)),
        true);
  } catch (const CryptoPP::Exception& e) {
    StoreLastErrorRowUtf8(rows.failure(), e.what());
    return false;
  }
  std::string message;
  if (!target.Commit(&message)) {
    StoreLastErrorRowUtf8(rows.failure(), message);
    return false;
  }
  return true;
}

template <class Kind, bool Encrypt, class Unit>
bool FileCipherExport(const Unit* src, const Unit* dst, const Unit* key) {
  return Guard(false, [&] {
    TextArg s = Arg(src);
    TextArg d = Arg(dst);
    TextArg k = Arg(key);
    ResetLastError();
    return FileCipherBody<Kind, Encrypt>(s, d, k);
  });
}

}  // namespace

#define QN_FILE_CIPHER_EXPORTS(prefix, Kind)                                                   \
  QN_EXPORT bool prefix##encryptfile(const char* src, const char* dst, const char* key) {      \
    return FileCipherExport<Kind, true>(src, dst, key);                                        \
  }                                                                                            \
  QN_EXPORT bool prefix##encryptfileW(const char16_t* src, const char16_t* dst,                \
                                      const char16_t* key) {                                   \
    return FileCipherExport<Kind, true>(src, dst, key);                                        \
  }                                                                                            \
  QN_EXPORT bool prefix##decryptfile(const char* src, const char* dst, const char* key) {      \
    return FileCipherExport<Kind, false>(src, dst, key);                                       \
  }                                                                                            \
  QN_EXPORT bool prefix##decryptfileW(const char16_t* src, const char16_t* dst,                \
                                      const char16_t* key) {                                   \
    return FileCipherExport<Kind, false>(src, dst, key);                                       \
  }

QN_FILE_CIPHER_EXPORTS(aes, AesKind)
QN_FILE_CIPHER_EXPORTS(des, DesKind)
QN_FILE_CIPHER_EXPORTS(tea, TeaKind)
QN_FILE_CIPHER_EXPORTS(blowfish, BlowfishKind)
QN_FILE_CIPHER_EXPORTS(rc2, Rc2Kind)
QN_FILE_CIPHER_EXPORTS(rc5, Rc5Kind)
QN_FILE_CIPHER_EXPORTS(rc6, Rc6Kind)
