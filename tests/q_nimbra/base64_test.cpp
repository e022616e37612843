// Base64 exports and the table-driven coder behind them.
#include <gtest/gtest.h>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <random>

#include "exports/base64_coder.h"
#include "temp_dir.h"
#include "test_util.h"

using namespace qn_test;

namespace {

std::string Encode(const std::string& ansi, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return base64encode(ansi.c_str(), o, n); }, r);
}
std::string EncodeW(const std::u16string& text, int* r = nullptr) {
  return CallWide([&](char16_t* o, uint32_t n) { return base64encodeW(text.c_str(), o, n); }, r);
}
std::string Decode(const std::string& text, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return base64decode(text.c_str(), o, n); }, r);
}
std::string DecodeW(const std::u16string& text, int* r = nullptr) {
  return CallWide([&](char16_t* o, uint32_t n) { return base64decodeW(text.c_str(), o, n); }, r);
}

std::string CryptoppEncode(const std::string& bytes) {
  std::string out;
  CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false));
  return out;
}
std::string CryptoppDecode(const std::string& text) {
  std::string out;
  CryptoPP::StringSource(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
  return out;
}

}  // namespace

TEST(NimbraBase64, TextKnownAnswers) {
  struct Case {
    const char* text;  // UTF-8
    const char* base64;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
      {"中", "5Lit"}, {"中文abc", "5Lit5paHYWJj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int r = -1;
    EXPECT_EQ(Encode(Ansi(c.text), &r), c.base64);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.base64)));
    EXPECT_EQ(EncodeW(Wide(c.text), &r), c.base64);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.base64)) + 1);
    EXPECT_EQ(Decode(c.base64), c.text);  // back in the code page, read as UTF-8 here
    EXPECT_EQ(DecodeW(Wide(c.base64)), c.text);
  }
}

TEST(NimbraBase64, DecodingSkipsWhatIsNotBase64) {
  EXPECT_EQ(Decode("Zm9v\r\nYmFy\n"), "foobar");
  EXPECT_EQ(Decode(" Z m 9 v "), "foo");
  EXPECT_EQ(Decode("Zm=9v"), "foo");       // padding inside is skipped too
  EXPECT_EQ(Decode("Zm9vY"), "foo");       // a trailing group of 6 bits is dropped
  EXPECT_EQ(Decode("YQBi"), "a");          // "a\0b": cut at the zero byte
  EXPECT_EQ(DecodeW(u"5Lit\n"), "中");
  EXPECT_EQ(Decode("/w=="), "?");          // 0xFF is no UTF-8: replaced, then '?' in GBK
}

TEST(NimbraBase64, BuffersOfEverySize) {
  // Large buffers are decoded into in place, small ones through a copy: the
  // answers are the same.
  struct Case {
    const char* base64;
    std::string ansi;
  } cases[] = {{"Zm9vYmFy", "foobar"}, {"5Lit", Ansi("中")}, {"YQBi", "a"}, {"/w==", "?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base64);
    const uint32_t n = static_cast<uint32_t>(c.ansi.size());
    EXPECT_EQ(base64decode(c.base64, nullptr, 0), static_cast<int>(n));
    std::vector<char> exact(n + 1, 'x'), roomy(64, 'x');
    EXPECT_EQ(base64decode(c.base64, exact.data(), n), static_cast<int>(n));
    EXPECT_EQ(std::string(exact.data(), n), c.ansi);
    EXPECT_EQ(exact[n], 'x');
    EXPECT_EQ(base64decode(c.base64, roomy.data(), 64), static_cast<int>(n));
    EXPECT_EQ(std::string(roomy.data()), c.ansi);
    EXPECT_EQ(roomy[63], '\0');
    if (n > 1) {  // (a size of 0 would be the size query)
      EXPECT_EQ(base64decode(c.base64, exact.data(), n - 1), 0);
      EXPECT_EQ(LastText(), "返回值缓存区大小不够");
    }
  }
  char four[4];
  EXPECT_EQ(base64encode("foobar", four, 4), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  char16_t eight[8];
  EXPECT_EQ(base64encodeW(u"foobar", eight, 8), 9);
  EXPECT_EQ(std::u16string(eight, 8), u"Zm9vYmFy");
  EXPECT_EQ(base64encodeW(u"foobar", eight, 7), 0);
}

TEST(NimbraBase64, NullTexts) {
  EXPECT_EQ(base64encode(nullptr, nullptr, 0), 0);
  EXPECT_EQ(LastText(), "BASE64加密算法源数据指针为空");
  EXPECT_EQ(LastCode(), 0);
  EXPECT_EQ(base64decodeW(nullptr, nullptr, 0), 1);
  EXPECT_EQ(LastText(), "BASE64解密算法源数据指针为空");
  EXPECT_EQ(base64decodefile(nullptr, "/tmp/x"), 0);
  EXPECT_EQ(LastText(), "BASE64解密算法源数据指针为空");
  EXPECT_EQ(base64decodefile("Zm9v", nullptr), 0);
  EXPECT_EQ(LastText(), "BASE64文件解密源文件路径错误");
}

TEST(NimbraBase64, Files) {
  TempDir dir;
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>(i * 7);
  const std::string file = dir.Write("hundred.bin", hundred);
  int r = 0;
  const std::string text =
      CallAnsi([&](char* o, uint32_t n) { return base64encodefile(file.c_str(), o, n); }, &r);
  EXPECT_EQ(r, 136);
  EXPECT_EQ(text, CryptoppEncode(hundred));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(CallWide([&](char16_t* o, uint32_t n) {
              return base64encodefileW(Wide(file).c_str(), o, n);
            }),
            text);

  EXPECT_EQ(CallAnsi([&](char* o, uint32_t n) {
              return base64encodefile(dir.Write("empty", "").c_str(), o, n);
            }),
            "");
  EXPECT_EQ(base64encodefile(dir.File("missing").c_str(), nullptr, 0), 0);
  EXPECT_EQ(LastText(), "BASE64文件加密源文件路径错误");
  EXPECT_EQ(LastCode(), 0);

  // Decoding into a file writes the bytes themselves, zeros included.
  const std::string out = dir.File("out.bin");
  EXPECT_EQ(base64decodefile(text.c_str(), out.c_str()), 1);
  EXPECT_EQ(TempDir::Read(out), hundred);
  EXPECT_EQ(base64decodefileW(u"", Wide(out).c_str()), 1);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(TempDir::Read(out), "");

  const std::string nowhere = dir.File("no/such/folder/out.bin");
  EXPECT_EQ(base64decodefile("Zm9v", nowhere.c_str()), 0);
  EXPECT_EQ(LastCode(), 155);
  EXPECT_EQ(LastText(), "BASE64文件解密算法异常:FileSink: error opening file for writing: " + nowhere);

  // No temporary file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 3);
}

TEST(NimbraBase64, CoderAgreesWithTheDependency) {
  std::mt19937 rng(7);
  const std::string junk = " \r\n=*-_.\t\x80\xFF";
  for (int round = 0; round < 400; ++round) {
    std::string bytes(rng() % 200, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    ASSERT_EQ(qn::Base64Encode(bytes), CryptoppEncode(bytes));
    std::string text = CryptoppEncode(bytes);
    for (int k = static_cast<int>(rng() % 6); k > 0; --k)
      text.insert(text.begin() + (text.empty() ? 0 : rng() % text.size()), junk[rng() % junk.size()]);
    if (round % 3 == 0 && !text.empty()) text.resize(rng() % text.size());
    ASSERT_EQ(qn::Base64Decode(text), CryptoppDecode(text)) << text;
    // Fed in pieces, the decoder gives the same bytes.
    qn::Base64Decoder decoder;
    std::string pieces;
    for (size_t at = 0; at < text.size();) {
      const size_t n = std::min<size_t>(1 + rng() % 7, text.size() - at);
      decoder.Put(text.data() + at, n, pieces);
      at += n;
    }
    ASSERT_EQ(pieces, CryptoppDecode(text));
  }
}
