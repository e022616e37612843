#include <gtest/gtest.h>

#include <set>

#include "core/seams.h"
#include "protocol/SessionKey.h"

namespace {

TEST(SessionKeyTest, SeedOneGivesTheKnownKey) {
  SeedSessionKey(1);
  EXPECT_EQ(MakeSessionKey(), "pj+EhsWuSQJxx7pr");
}

TEST(SessionKeyTest, KeysUseTheBase64AlphabetAndChange) {
  SeedSessionKey(12345);
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string key = MakeSessionKey();
    ASSERT_EQ(key.size(), 16u);
    for (char c : key) EXPECT_TRUE(isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/');
    seen.insert(key);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(SessionKeyTest, LoginNumberTakesBitsSixteenToTwentyThreeOfFourSteps) {
  SeedSessionKey(7);
  uint32_t s = 7, n = 0;
  for (int i = 0; i < 4; ++i) {
    s = s * 214013u + 2531011u;
    n |= ((s >> 16) & 0xFF) << (8 * i);
  }
  SeedSessionKey(7);
  uint32_t number = DrawLoginNumber();
  EXPECT_EQ(number, (n + 1) % 200000000u);
  EXPECT_LT(number, 200000000u);
}

TEST(SessionKeyTest, SeedComesFromTheSystemRandomSource) {
  qn::SetRandomSource([](uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(0x11 * (i + 1));
  });
  EXPECT_EQ(SessionKeySeedFromSystem(), 0x44332211u);
  qn::ResetSeams();
  // The real source: two draws differ (a repeat has odds of 1 in 2^32).
  EXPECT_NE(SessionKeySeedFromSystem(), SessionKeySeedFromSystem());
}

}  // namespace
