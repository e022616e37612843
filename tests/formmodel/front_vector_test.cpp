// The vector with room in front: every operation against std::vector doing
// the same, over elements that own memory (so a lost, doubled or stale
// element shows under the sanitizers), and the promise of the room in
// front: putting elements there, or taking the front one away, moves none
// of the others.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formmodel/front_vector.h"

namespace {

using Strings = FrontVector<std::string>;

std::vector<std::string> AsVector(const Strings& v) { return {v.begin(), v.end()}; }

std::string Value(int n) { return "element " + std::to_string(n) + std::string(size_t(n % 7) * 5, 'x'); }

TEST(FrontVector, RandomOperationsMatchAVector) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    Strings v;
    std::vector<std::string> expected;
    for (int step = 0; step < 400; ++step) {
      const int n = int(random() % 1000);
      const size_t at = expected.empty() ? 0 : random() % (expected.size() + 1);
      switch (random() % 13) {
        case 0:
          v.push_back(Value(n));
          expected.push_back(Value(n));
          break;
        case 1:
          v.emplace_front_with([&] { return Value(n); });
          expected.insert(expected.begin(), Value(n));
          break;
        case 2:
          v.insert(v.begin() + at, Value(n));
          expected.insert(expected.begin() + long(at), Value(n));
          break;
        case 3: {
          const std::vector<std::string> more{Value(n), Value(n + 1), Value(n + 2)};
          v.insert(v.begin() + at, more.begin(), more.end());
          expected.insert(expected.begin() + long(at), more.begin(), more.end());
          break;
        }
        case 4:
          if (!expected.empty()) {
            const size_t i = random() % expected.size();
            v.erase(v.begin() + i);
            expected.erase(expected.begin() + long(i));
          }
          break;
        case 5:
          if (!expected.empty()) {
            v.erase(v.begin());
            expected.erase(expected.begin());
          }
          break;
        case 6:
          if (expected.size() > 2) {
            const size_t i = random() % (expected.size() - 2);
            v.erase(v.begin() + i, v.begin() + i + 2);
            expected.erase(expected.begin() + long(i), expected.begin() + long(i) + 2);
          }
          break;
        case 7:
          v.reserve_front(size_t(n % 50));
          break;
        case 8:
          v.reserve(size_t(n % 500));
          break;
        case 9:
          if (!expected.empty()) {
            // A range of the list itself, put back at another place.
            const size_t i = random() % expected.size();
            const size_t k = std::min(expected.size() - i, size_t(3));
            const std::vector<std::string> part(expected.begin() + long(i), expected.begin() + long(i + k));
            v.insert(v.begin() + at, v.begin() + i, v.begin() + i + k);
            expected.insert(expected.begin() + long(at), part.begin(), part.end());
          }
          break;
        case 10: {
          Strings copy(v);
          v = std::move(copy);
          break;
        }
        case 11:
          if (!expected.empty()) {
            v.pop_back();
            expected.pop_back();
          }
          break;
        case 12:
          if (random() % 20 == 0) {
            v.clear();
            expected.clear();
          } else if (!expected.empty()) {
            // An element of the list itself, put in front.
            const std::string& first = v.back();
            v.insert(v.begin(), first);
            expected.insert(expected.begin(), expected.back());
          }
          break;
      }
      ASSERT_EQ(AsVector(v), expected) << "round " << round << ", step " << step;
    }
  }
}

TEST(FrontVector, TheFrontMovesNothingElse) {
  Strings v;
  for (int i = 0; i < 10; ++i) v.push_back(Value(i));
  v.reserve_front(20);
  const std::string* first = &v[0];
  const std::string* last = &v[9];
  for (int i = 0; i < 20; ++i) v.emplace_front_with([&] { return Value(100 + i); });
  EXPECT_EQ(first, &v[20]);
  EXPECT_EQ(last, &v[29]);
  for (int i = 0; i < 20; ++i) v.erase(v.begin());
  EXPECT_EQ(first, &v[0]);
  // The room is there again.
  const std::string* kept = &v[5];
  const std::vector<std::string> block(15, "new");
  v.insert(v.begin(), block.begin(), block.end());
  EXPECT_EQ(kept, &v[20]);
  EXPECT_EQ(v.size(), 25u);
  EXPECT_EQ(v[14], "new");
  EXPECT_EQ(v[15], Value(0));
}

TEST(FrontVector, CopiesCompareAndSizes) {
  Strings v{Value(1), Value(2), Value(3)};
  Strings copy = v;
  EXPECT_TRUE(copy == v);
  copy[1] = "changed";
  EXPECT_TRUE(copy != v);
  Strings moved = std::move(copy);
  EXPECT_EQ(moved[1], "changed");
  v.resize(5);
  EXPECT_EQ(v.size(), 5u);
  EXPECT_EQ(v[4], "");
  v.resize(1);
  EXPECT_EQ(AsVector(v), std::vector<std::string>{Value(1)});
  v.assign(3, "same");
  EXPECT_EQ(AsVector(v), (std::vector<std::string>{"same", "same", "same"}));
  v.insert(v.begin() + 1, 2, "two");
  EXPECT_EQ(AsVector(v), (std::vector<std::string>{"same", "two", "two", "same", "same"}));
  EXPECT_THROW(v.at(5), std::out_of_range);
  EXPECT_EQ(std::vector<std::string>(v.rbegin(), v.rend()).front(), "same");
}

}  // namespace
