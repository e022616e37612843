// RSA exports: key sizes, round trips, limits, failures and the pools' seeding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "test_util.h"

using namespace qn_test;

namespace {

struct KeyPair {
  std::string priv, pub;
};

KeyPair Generate(int bits, const char* seed = "seed") {
  std::vector<char> priv(8192), pub(4096);
  EXPECT_EQ(generatersakey(seed, priv.data(), static_cast<int32_t>(priv.size()), pub.data(),
                           static_cast<int32_t>(pub.size()), bits),
            1);
  return {priv.data(), pub.data()};
}

std::string Encrypt(const std::string& text, const std::string& pub, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return rsaencrypt(text.c_str(), pub.c_str(), o, n); }, r);
}
std::string Decrypt(const std::string& hex, const std::string& priv, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return rsadecrypt(hex.c_str(), priv.c_str(), o, n); }, r);
}

const KeyPair& Shared() {
  static const KeyPair pair = Generate(1024);
  return pair;
}

}  // namespace

TEST(NimbraRsa, SmallKeySizesGive1024Bits) {
  for (int bits : {0, -5, 999}) {
    SCOPED_TRACE(bits);
    const KeyPair k = Generate(bits);
    EXPECT_EQ(k.pub.size(), 320u);
    EXPECT_NEAR(static_cast<double>(k.priv.size()), 1270.0, 16.0);
    EXPECT_EQ(k.pub.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(LastCode(), 0);
  }
  EXPECT_NE(Generate(1024, "same").pub, Generate(1024, "same").pub);
}

TEST(NimbraRsa, RoundTrips) {
  const KeyPair& k = Shared();
  int r = 0;
  const std::string hex = Encrypt("abc", k.pub, &r);
  EXPECT_EQ(hex.size(), 256u);
  EXPECT_EQ(r, 256);
  EXPECT_EQ(Decrypt(hex, k.priv), "abc");

  const std::u16string pubW = Wide(k.pub), privW = Wide(k.priv);
  const std::string hexW = CallWide(
      [&](char16_t* o, uint32_t n) { return rsaencryptW(u"中文", pubW.c_str(), o, n); });
  EXPECT_EQ(CallWide([&](char16_t* o, uint32_t n) {
              return rsadecryptW(Wide(hexW).c_str(), privW.c_str(), o, n);
            }),
            "中文");
  EXPECT_EQ(Decrypt(hexW, k.priv), "中文");  // ANSI form: back in the code page

  EXPECT_EQ(Encrypt("", k.pub).size(), 256u);
  const std::string again = Encrypt("abc", k.pub);
  EXPECT_NE(again, hex);
  EXPECT_EQ(Decrypt(again, k.priv), "abc");
  EXPECT_EQ(Encrypt(std::string(86, 'x'), k.pub).size(), 256u);
}

TEST(NimbraRsa, Failures) {
  const KeyPair& k = Shared();
  EXPECT_EQ(Encrypt(std::string(87, 'x'), k.pub), "");
  EXPECT_EQ(LastCode(), 86);
  EXPECT_EQ(LastText(),
            "RSA加密算法异常:RSA/OAEP-MGF1(SHA-1): message length of 87 exceeds the maximum of 86 "
            "for this public key");
  EXPECT_EQ(Encrypt("abc", "00FF"), "");
  EXPECT_EQ(LastCode(), 86);
  EXPECT_EQ(LastText(), "RSA加密算法异常:BER decode error");

  const KeyPair other = Generate(1024);
  EXPECT_EQ(Decrypt(Encrypt("abc", k.pub), other.priv), "");
  EXPECT_EQ(LastCode(), 89);
  // Which check refuses it depends on the two random moduli: a ciphertext
  // below the other key's modulus fails the padding, one above it the
  // private-key operation.
  EXPECT_THAT(LastText(),
              ::testing::AnyOf(::testing::Eq("RSA解密算法异常:RSA/OAEP-MGF1(SHA-1): invalid ciphertext"),
                               ::testing::Eq("RSA解密算法异常:InvertibleRSAFunction: computational error during "
                                             "private key operation")));

  EXPECT_EQ(rsaencrypt(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(LastText(), "RSA加密算法源数据指针为空");
  EXPECT_EQ(LastCode(), 0);
  EXPECT_EQ(rsaencryptW(u"a", nullptr, nullptr, 0), 1);
  EXPECT_EQ(LastText(), "RSA加密算法公钥指针为空");
  EXPECT_EQ(rsadecrypt(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(LastText(), "RSA解密算法源数据指针为空");
  EXPECT_EQ(rsadecrypt("00", nullptr, nullptr, 0), 0);
  EXPECT_EQ(LastText(), "RSA解密算法私钥指针为空");
}

TEST(NimbraRsa, KeyBuffers) {
  // A size query first, to learn the exact length of this pair's texts.
  std::vector<char16_t> priv(4096, u'x'), pub(1024, u'x');
  ASSERT_EQ(generatersakeyW(u"s", priv.data(), 4096, pub.data(), 1024, 0), 1);
  const size_t privLen = std::u16string(priv.data()).size();
  EXPECT_EQ(priv[privLen], u'\0');
  EXPECT_EQ(priv[4095], u'\0');  // the whole buffer is zeroed

  // A buffer exactly as long as the text receives it unterminated.
  std::vector<char> exact(320 + 1, 'x'), p(4096);
  ASSERT_EQ(generatersakey("s", p.data(), 4096, exact.data(), 320, 0), 1);
  EXPECT_EQ(exact[320], 'x');
  EXPECT_EQ(std::string(exact.data(), 320).find('\0'), std::string::npos);

  EXPECT_EQ(generatersakey("s", nullptr, 10, exact.data(), 320, 0), 0);
  EXPECT_EQ(LastText(), "无效的指针");
  EXPECT_EQ(generatersakey("s", p.data(), -1, exact.data(), 320, 0), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_EQ(generatersakey(nullptr, p.data(), 4096, exact.data(), 321, 0), 1);  // no seed: fine
}

TEST(NimbraRsa, KeyGenerationDrawsOnTheSystemRandomSource) {
  std::atomic<int> draws{0};
  qn::SetRandomSource([&](uint8_t* buf, size_t n) {
    ++draws;
    std::memset(buf, 0x5A, n);
  });
  const KeyPair a = Generate(1024, "fixed");
  qn::ResetSeams();
  EXPECT_GE(draws.load(), 1);
  EXPECT_EQ(a.pub.size(), 320u);
}

TEST(NimbraRsa, ConcurrentUseOfTheSharedPool) {
  const KeyPair& k = Shared();
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        std::vector<char> out(1024), back(64);
        if (rsaencrypt("x", k.pub.c_str(), out.data(), 1024) == 256 &&
            rsadecrypt(out.data(), k.priv.c_str(), back.data(), 64) == 1 && back[0] == 'x')
          ++good;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(good.load(), 20);
}
