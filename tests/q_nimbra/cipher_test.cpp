// String and file cipher exports: one table row per cipher.
#include <gtest/gtest.h>

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/modes.h>

#include <cstring>
#include <random>

#include "exports/cipher_common.h"
#include "exports/hex_coder.h"

#include "temp_dir.h"
#include "test_util.h"

using namespace qn_test;

namespace {

using Enc = int32_t (*)(const char*, const char*, char*, uint32_t);
using EncW = int32_t (*)(const char16_t*, const char16_t*, char16_t*, uint32_t);
using FileFn = bool (*)(const char*, const char*, const char*);
using FileFnW = bool (*)(const char16_t*, const char16_t*, const char16_t*);

struct CipherCase {
  const char* name;
  Enc encrypt, decrypt;
  EncW encryptW, decryptW;
  FileFn encryptFile, decryptFile;
  FileFnW encryptFileW, decryptFileW;
  size_t block;
  size_t keyBytes;
  int textRow;  // failure row when enciphering; +3 deciphering
  int fileRow;  // source-path row when enciphering; +3 deciphering
  const char* pinned;  // "QK 云端" under the key "secret" (AES, DES and Blowfish checked
                       // against a second implementation)
};

#define QN_CASE(p, block, key, textRow, fileRow, pinned)                                         \
  {#p, p##encrypt, p##decrypt, p##encryptW, p##decryptW, p##encryptfile, p##decryptfile,       \
   p##encryptfileW, p##decryptfileW, block, key, textRow, fileRow, pinned}
const CipherCase kCases[] = {
    QN_CASE(aes, 16, 16, 1, 43, "84E096063F802F5BE2F3014CAB832E89"),
    QN_CASE(des, 8, 24, 7, 49, "EB2A3526F891B831A8924171505BCA38"),
    QN_CASE(tea, 8, 16, 13, 55, "9ACCC1A0B843E55BF9464FCCC5B59726"),
    QN_CASE(blowfish, 8, 16, 19, 61, "E802060E10165F0D8FA61EEA9629D698"),
    QN_CASE(rc2, 8, 16, 25, 67, "92D878190507A4648898DD49378AB00E"),
    QN_CASE(rc5, 8, 16, 31, 73, "D28E3738E1F94EC7379182D266CBEFBB"),
    QN_CASE(rc6, 16, 16, 37, 79, "51EB35F3181A42F8730883BB22EC7C30"),
};
#undef QN_CASE

std::string Row(int row) { return qn::Utf16ToUtf8(qn::UtilityRowText(row)); }

std::string Cipher(Enc f, const std::string& src, const std::string& key, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return f(src.c_str(), key.c_str(), o, n); }, r);
}
std::string CipherW(EncW f, const std::u16string& src, const std::u16string& key, int* r = nullptr) {
  return CallWide([&](char16_t* o, uint32_t n) { return f(src.c_str(), key.c_str(), o, n); }, r);
}

std::string HexToBytes(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

}  // namespace

TEST(NimbraCipher, TextKnownAnswersAndRoundTrips) {
  const std::string text = "QK 云端";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int r = 0;
    // The empty text is one block of padding.
    EXPECT_EQ(Cipher(c.encrypt, "", "k", &r).size(), 2 * c.block);
    EXPECT_EQ(r, static_cast<int>(2 * c.block));
    const std::string hex = Cipher(c.encrypt, Ansi(text), "secret");
    EXPECT_EQ(hex, c.pinned);
    EXPECT_EQ(CipherW(c.encryptW, Wide(text), u"secret"), hex);
    EXPECT_EQ(Cipher(c.decrypt, hex, "secret"), text);
    EXPECT_EQ(CipherW(c.decryptW, Wide(hex), u"secret"), text);
    EXPECT_EQ(LastCode(), 0);
    // Lower-case digits and separators are accepted when deciphering.
    std::string lower;
    for (char ch : hex) lower += static_cast<char>(std::tolower(ch)), lower += ' ';
    EXPECT_EQ(Cipher(c.decrypt, lower, "secret"), text);
    // A whole block of padding is added to a text of whole blocks.
    const std::string full(c.block, 'a');
    EXPECT_EQ(Cipher(c.encrypt, full, "k").size(), 4 * c.block);
    EXPECT_EQ(Cipher(c.encrypt, full.substr(1), "k").size(), 2 * c.block);
    // Keys are cut to their length and padded with zeros.
    const std::string zeros(c.keyBytes, '\0');
    const std::string longKey = std::string(c.keyBytes, 'K') + "tail";
    EXPECT_EQ(Cipher(c.encrypt, "abc", ""), CipherW(c.encryptW, u"abc", u""));
    EXPECT_EQ(Cipher(c.encrypt, "abc", longKey), Cipher(c.encrypt, "abc", std::string(c.keyBytes, 'K')));
  }
}

TEST(NimbraCipher, TextFailures) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int r = -1;
    EXPECT_EQ(Cipher(c.decrypt, "", "k", &r), "");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(LastCode(), c.textRow + 3);
    EXPECT_EQ(LastText(), Row(c.textRow + 3) +
                              "StreamTransformationFilter: ciphertext length is not a multiple of "
                              "block size");
    EXPECT_EQ(CipherW(c.decryptW, u"", u"k", &r), "");
    EXPECT_EQ(r, 1);
    // The source is tested before the key.
    EXPECT_EQ(c.encrypt(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(LastText(), Row(c.textRow + 2));
    EXPECT_EQ(LastCode(), 0);
    EXPECT_EQ(c.encryptW(u"a", nullptr, nullptr, 0), 1);
    EXPECT_EQ(LastText(), Row(c.textRow + 1));
    EXPECT_EQ(c.decrypt(nullptr, "k", nullptr, 0), 0);
    EXPECT_EQ(LastText(), Row(c.textRow + 5));
    EXPECT_EQ(c.decryptW(u"00", nullptr, nullptr, 0), 1);
    EXPECT_EQ(LastText(), Row(c.textRow + 4));
  }
}

TEST(NimbraCipher, WrongAesKeyAndSizeQueries) {
  const std::string hex = Cipher(aesencrypt, "hello", "right key");
  EXPECT_EQ(Cipher(aesdecrypt, hex, "wrong key"), "");
  EXPECT_EQ(LastCode(), 4);
  EXPECT_EQ(LastText(), "AES解密算法异常:StreamTransformationFilter: invalid PKCS #7 block padding found");
  EXPECT_EQ(aesencryptW(u"hello", u"k", nullptr, 0), 33);
  EXPECT_EQ(aesencrypt("hello", "k", nullptr, 0), 32);
  char small[8];
  EXPECT_EQ(aesencrypt("hello", "k", small, sizeof small), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_EQ(aesencrypt("hello", "k", nullptr, 8), 0);
  EXPECT_EQ(LastText(), "无效的指针");
}

TEST(NimbraCipher, FileRoundTripsAndLengths) {
  TempDir dir;
  std::string data;
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(i * 31 + 7);
  const std::string src = dir.Write("src.bin", data);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string enc = dir.File(std::string(c.name) + ".enc");
    const std::string dec = dir.File(std::string(c.name) + ".dec");
    EXPECT_TRUE(c.encryptFile(src.c_str(), enc.c_str(), "file key"));
    const std::string cipher = TempDir::Read(enc);
    const bool aes = c.fileRow == 43;
    EXPECT_EQ(cipher.size(), aes ? (data.size() / 16 + 1) * 16 : data.size());
    EXPECT_NE(cipher.substr(0, 16), data.substr(0, 16));
    EXPECT_TRUE(c.decryptFileW(Wide(enc).c_str(), Wide(dec).c_str(), u"file key"));
    EXPECT_EQ(TempDir::Read(dec), data);
    EXPECT_EQ(LastCode(), 0);

    // An empty source: CFB gives an empty target, AES one block.
    const std::string empty = dir.Write("empty", "");
    const std::string out = dir.File("empty.out");
    EXPECT_TRUE(c.encryptFile(empty.c_str(), out.c_str(), "k"));
    EXPECT_EQ(TempDir::Read(out).size(), aes ? 16u : 0u);
  }
}

TEST(NimbraCipher, FileAndTextFormsShareKeyAndIv) {
  TempDir dir;
  const std::string src = dir.Write("text.txt", "中文 text");  // the UTF-8 bytes
  const std::string enc = dir.File("text.enc");
  ASSERT_TRUE(aesencryptfile(src.c_str(), enc.c_str(), "shared"));
  EXPECT_EQ(TempDir::Read(enc), HexToBytes(Cipher(aesencrypt, Ansi("中文 text"), "shared")));
  const std::string sixteen = dir.Write("16", std::string(16, 'x'));
  ASSERT_TRUE(aesencryptfile(sixteen.c_str(), enc.c_str(), "shared"));
  EXPECT_EQ(TempDir::Read(enc).size(), 32u);  // replaced, not appended to
}

TEST(NimbraCipher, FileFailuresKeepFilesIntact) {
  TempDir dir;
  const std::string src = dir.Write("src.bin", "some plain bytes");
  const std::string old = dir.Write("old.bin", "old target");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Missing source: the source-path row, code 0, the target untouched.
    EXPECT_FALSE(c.encryptFile(dir.File("missing").c_str(), old.c_str(), "k"));
    EXPECT_EQ(LastText(), Row(c.fileRow));
    EXPECT_EQ(LastCode(), 0);
    EXPECT_FALSE(c.decryptFileW(nullptr, Wide(old).c_str(), u"k"));
    EXPECT_EQ(LastText(), Row(c.fileRow + 3));
    // A target in a missing folder, a folder, or the source itself.
    const std::string nowhere = dir.File("no/folder/x");
    EXPECT_FALSE(c.encryptFile(src.c_str(), nowhere.c_str(), "k"));
    EXPECT_EQ(LastText(), Row(c.fileRow + 1));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(c.decryptFile(src.c_str(), dir.Path().c_str(), "k"));
    EXPECT_EQ(LastText(), Row(c.fileRow + 4));
    EXPECT_FALSE(c.encryptFile(src.c_str(), src.c_str(), "k"));
    EXPECT_EQ(LastText(), Row(c.fileRow + 1));
    const std::string viaDot = (dir.Path() / "." / "src.bin").string();
    EXPECT_FALSE(c.encryptFile(src.c_str(), viaDot.c_str(), "k"));
    EXPECT_EQ(TempDir::Read(src), "some plain bytes");
    // A null key is refused with the failure row.
    EXPECT_FALSE(c.encryptFile(src.c_str(), old.c_str(), nullptr));
    EXPECT_EQ(LastCode(), c.fileRow + 2);
    EXPECT_EQ(TempDir::Read(old), "old target");
  }
  // A decipher that fails leaves the old target as it was.
  const std::string enc = dir.File("enc");
  ASSERT_TRUE(aesencryptfile(src.c_str(), enc.c_str(), "right"));
  EXPECT_FALSE(aesdecryptfile(enc.c_str(), old.c_str(), "wrong"));
  EXPECT_EQ(LastCode(), 48);
  EXPECT_EQ(LastText(), "AES文件解密算法异常:StreamTransformationFilter: invalid PKCS #7 block padding found");
  EXPECT_EQ(TempDir::Read(old), "old target");
  const std::string empty = dir.Write("empty", "");
  EXPECT_FALSE(aesdecryptfile(empty.c_str(), old.c_str(), "k"));
  EXPECT_EQ(LastCode(), 48);
  EXPECT_EQ(TempDir::Read(old), "old target");
  // A CFB decipher with a wrong key is no failure: same length, other bytes.
  ASSERT_TRUE(rc6encryptfile(src.c_str(), enc.c_str(), "right"));
  EXPECT_TRUE(rc6decryptfile(enc.c_str(), old.c_str(), "wrong"));
  EXPECT_EQ(TempDir::Read(old).size(), std::string("some plain bytes").size());
  EXPECT_NE(TempDir::Read(old), "some plain bytes");
  // No temporary file is left behind.
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(NimbraCipher, FilePinnedVectors) {
  // "0123456789abcdefghij" under the key "secret": CBC for AES, CFB otherwise.
  const std::pair<const char*, const char*> pins[] = {
      {"aes", "2EC359D1FE8F75ACFE72EE8947FDFE9AD20A79A68228BAF52CABA28F8D6A8277"},
      {"des", "4DD2A177221F272ACFCF1BE941B31D3AD86836F5"},
      {"tea", "99DABFCF9149E1CFD9662FF88F80BB10A8EFCAB3"},
      {"blowfish", "6E67BFB21681BB8DF7B1F98546FEAB1C5B8A4405"},
      {"rc2", "0E99D849A69F1F8070D38E7824DAF33567575852"},
      {"rc5", "F90E6548579D14B450D60AD123CEB5AE7790524B"},
      {"rc6", "B8EBCD32684AC8A4FE77678D9700C4FEEC72253F"},
  };
  TempDir dir;
  const std::string src = dir.Write("src", "0123456789abcdefghij");
  const std::string dst = dir.File("dst");
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].name);
    ASSERT_TRUE(kCases[i].encryptFile(src.c_str(), dst.c_str(), "secret"));
    std::string hex;
    for (unsigned char b : TempDir::Read(dst)) {
      char two[3];
      std::snprintf(two, sizeof two, "%02X", b);
      hex += two;
    }
    EXPECT_EQ(hex, pins[i].second);
  }
}

TEST(NimbraCipher, HexCoderAgreesWithTheDependency) {
  std::mt19937 rng(11);
  const std::string alphabet = "0123456789ABCDEFabcdef \r\nxZ-\x80\xFF";
  for (int round = 0; round < 400; ++round) {
    std::string bytes(rng() % 100, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    std::string expected;
    CryptoPP::StringSource(bytes, true, new CryptoPP::HexEncoder(new CryptoPP::StringSink(expected), true));
    ASSERT_EQ(qn::HexEncode(bytes), expected);
    std::string text(rng() % 60, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    std::string decoded;
    CryptoPP::StringSource(text, true, new CryptoPP::HexDecoder(new CryptoPP::StringSink(decoded)));
    ASSERT_EQ(qn::HexDecode(text), decoded) << text;
  }
}

TEST(NimbraCipher, DecipheredTextEndsAtItsFirstZeroByte) {
  // A ciphertext made elsewhere of "ab\0cd" under the library's key rule and IV.
  const auto key = qn::KeyFrom<16>("k");
  CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode(key.data(), key.size(), qn::kIv16.data());
  std::string hex;
  CryptoPP::StringSource(std::string("ab\0cd", 5), true,
                         new CryptoPP::StreamTransformationFilter(
                             mode, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex))));
  int r = 0;
  EXPECT_EQ(Cipher(aesdecrypt, hex, "k", &r), "ab");
  EXPECT_EQ(r, 2);
  EXPECT_EQ(LastCode(), 0);
}
