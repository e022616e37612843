// Digest and checksum exports: known answers for every algorithm in both
// forms, the file forms and their failures, and the resume-check digests.
#include <gtest/gtest.h>

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>
#include <sys/stat.h>

#include <cstring>

#include "core/digest.h"
#include "temp_dir.h"
#include "test_util.h"

using namespace qn_test;

namespace {

using TextFn = int32_t (*)(const char*, char*, uint32_t);
using TextFnW = int32_t (*)(const char16_t*, char16_t*, uint32_t);

struct HashCase {
  const char* name;
  TextFn text;
  TextFnW textW;
  TextFn file;
  TextFnW fileW;
  int baseRow;
  const char* abc;  // digest text of "abc"
};

#define QN_CASE(n, row, abc) {#n, n, n##W, n##file, n##fileW, row, abc}
const HashCase kCases[] = {
    QN_CASE(md5, 97, "900150983CD24FB0D6963F7D28E17F72"),
    QN_CASE(sha1, 101, "A9993E364706816ABA3E25717850C26C9CD0D89D"),
    QN_CASE(sha224, 105, "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7"),
    QN_CASE(sha256, 109, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"),
    QN_CASE(sha384, 113,
            "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA1"
            "34C825A7"),
    QN_CASE(sha512, 117,
            "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23"
            "A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"),
    QN_CASE(crc32, 121, "C2412435"),
    QN_CASE(adler32, 125, "024D0127"),
    QN_CASE(tiger, 129, "2AAB1484E8C158F2BFB8C5FF41B57A525129131C957B5F93"),
    QN_CASE(ripemd128, 133, "C14A12199C66E4BA84636B0F69144C77"),
    QN_CASE(ripemd160, 137, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"),
    QN_CASE(ripemd256, 141, "AFBD6E228B9D8CBBCEF5CA2D03E6DBA10AC0BC7DCBE4680E1E42D2E975459B65"),
    QN_CASE(ripemd320, 145,
            "DE4C01B3054F8930A79D09AE738E92301E5A17085BEFFDC1B8D116713E74F82FA942D64CDBC4682D"),
};
#undef QN_CASE

std::string Text(TextFn f, const char* src, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return f(src, o, n); }, r);
}
std::string TextW(TextFnW f, const std::u16string& src, int* r = nullptr) {
  return CallWide([&](char16_t* o, uint32_t n) { return f(src.c_str(), o, n); }, r);
}

}  // namespace

TEST(NimbraHash, KnownAnswersOfAbcInEveryForm) {
  TempDir dir;
  const std::string file = dir.Write("abc.txt", "abc");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int r = 0;
    EXPECT_EQ(Text(c.text, "abc", &r), c.abc);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.abc)));
    EXPECT_EQ(TextW(c.textW, u"abc", &r), c.abc);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.abc)) + 1);
    EXPECT_EQ(Text(c.file, file.c_str()), c.abc);
    EXPECT_EQ(TextW(c.fileW, Wide(file)), c.abc);
    EXPECT_EQ(LastCode(), 0);
    EXPECT_EQ(LastText(), "执行成功");
  }
}

TEST(NimbraHash, ChecksumsOfTheCheckString) {
  EXPECT_EQ(Text(crc32, "123456789"), "2639F4CB");  // CBF43926 written byte-reversed
  EXPECT_EQ(Text(adler32, "123456789"), "091E01DE");
}

TEST(NimbraHash, ChineseDigestsItsUtf8InBothForms) {
  const std::string gbk = Ansi("中");
  ASSERT_EQ(gbk, "\xD6\xD0");
  EXPECT_EQ(Text(md5, gbk.c_str()), "AED1DFBC31703955E64806B799B67645");
  EXPECT_EQ(TextW(md5W, u"中"), "AED1DFBC31703955E64806B799B67645");
}

TEST(NimbraHash, BufferProtocol) {
  char buf[129];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(md5("", buf, 33), 32);
  EXPECT_STREQ(buf, "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(md5("", nullptr, 0), 32);

  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(sha512("abc", buf, 128), 128);
  EXPECT_EQ(buf[128], 'x');
  EXPECT_EQ(sha512("abc", buf, 127), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_EQ(sha1("abc", nullptr, 10), 0);
  EXPECT_EQ(LastText(), "无效的指针");
  EXPECT_EQ(sha1W(u"abc", nullptr, 0), 41);
}

TEST(NimbraHash, NullTextsAndBadFiles) {
  TempDir dir;
  const std::string missing = dir.File("missing.bin");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string row1 = qn::Utf16ToUtf8(qn::UtilityRowText(c.baseRow + 1));
    const std::string row3 = qn::Utf16ToUtf8(qn::UtilityRowText(c.baseRow + 3));
    int r = -1;
    char16_t wbuf[4] = {u'x'};
    EXPECT_EQ(c.textW(nullptr, wbuf, 4), 1);
    EXPECT_EQ(wbuf[0], u'\0');
    EXPECT_EQ(LastText(), row1);
    EXPECT_EQ(LastCode(), 0);
    EXPECT_EQ(c.text(nullptr, nullptr, 0), 0);
    EXPECT_EQ(LastText(), row1);
    EXPECT_EQ(Text(c.file, missing.c_str(), &r), "");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(LastText(), row3);
    EXPECT_EQ(LastCode(), 0);
    EXPECT_EQ(TextW(c.fileW, Wide(missing), &r), "");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Text(c.file, dir.Path().c_str(), &r), "");  // a folder is no file
    EXPECT_EQ(LastText(), row3);
    EXPECT_EQ(c.file(nullptr, nullptr, 0), 0);
    EXPECT_EQ(LastText(), row3);
  }
}

TEST(NimbraHash, FileForms) {
  TempDir dir;
  EXPECT_EQ(Text(md5file, dir.Write("empty", "").c_str()), "D41D8CD98F00B204E9800998ECF8427E");
  // A file name outside the code page opens: names are UTF-8 on this platform.
  const std::string odd = dir.Write("名字-\xF0\x9F\x98\x80.txt", "abc");
  EXPECT_EQ(TextW(sha1fileW, Wide(odd)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(Text(sha1file, Ansi(dir.Write("中文.txt", "abc")).c_str()),
            "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(NimbraHash, HashFilePrefix) {
  TempDir dir;
  const std::string ten = dir.Write("ten", "0123456789");
  const std::string whole = Text(sha512, "0123456789");
  char out[129];
  struct Case {
    int64_t count;
    std::string digest;
  } cases[] = {{1000, whole}, {-1, whole}, {10, whole}, {3, Text(sha512, "012")}};
  for (const auto& c : cases) {
    std::memset(out, 'x', sizeof out);
    EXPECT_TRUE(qn::HashFilePrefix(out, Wide(ten), c.count)) << c.count;
    EXPECT_EQ(std::string(out), c.digest) << c.count;
  }
  EXPECT_FALSE(qn::HashFilePrefix(out, Wide(ten), 0));
  EXPECT_FALSE(qn::HashFilePrefix(out, Wide(dir.Write("empty", "")), -1));
  EXPECT_FALSE(qn::HashFilePrefix(out, Wide(dir.File("missing")), -1));
  const std::string ro = dir.Write("ro", "abc");
  ::chmod(ro.c_str(), 0444);
  if (::geteuid() != 0) {
    EXPECT_FALSE(qn::HashFilePrefix(out, Wide(ro), -1));
  }

  const auto [digest, failure] = qn::Sha512HexOfBlock("0123456789", 10);
  EXPECT_EQ(digest, whole);
  EXPECT_EQ(failure, "");
}

TEST(NimbraHash, LongTextsAcrossPieces) {
  // Texts longer than the pieces the digest is fed in: the first non-ASCII
  // character far in, and a surrogate pair across a piece boundary.
  auto sha1Of = [](const std::string& bytes) {
    std::string hex;
    CryptoPP::SHA1 hash;
    CryptoPP::StringSource(bytes, true, new CryptoPP::HashFilter(hash, new CryptoPP::HexEncoder(
                                                                       new CryptoPP::StringSink(hex))));
    return hex;
  };
  std::string utf8(100000, 'a');
  utf8 += "中文";
  utf8 += std::string(70000, 'b');
  EXPECT_EQ(Text(sha1, Ansi(utf8).c_str()), sha1Of(utf8));
  EXPECT_EQ(TextW(sha1W, Wide(utf8)), sha1Of(utf8));
  for (size_t lead : {32767u, 32766u, 65535u}) {
    std::string withPair(lead, 'x');
    withPair += "\xF0\x9F\x98\x80tail";
    EXPECT_EQ(TextW(sha1W, Wide(withPair)), sha1Of(withPair)) << lead;
  }
  const std::string plain(3 * 65536, 'z');
  EXPECT_EQ(Text(sha1, plain.c_str()), sha1Of(plain));
  EXPECT_EQ(Text(sha1, plain.substr(0, 65536).c_str()), sha1Of(plain.substr(0, 65536)));
}
