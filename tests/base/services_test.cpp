// The service registry: one implementation per interface, found by its type,
// put back in order by scoped registrations.
#include "base/services.h"

#include <gtest/gtest.h>

namespace {

class IAnswer {
 public:
  virtual ~IAnswer() = default;
  virtual int Answer() = 0;
};
class IOther {
 public:
  virtual ~IOther() = default;
};

struct Fixed final : IAnswer {
  explicit Fixed(int v) : value(v) {}
  int Answer() override { return value; }
  int value;
};

TEST(Services, FoundByInterfaceAndRestoredInOrder) {
  EXPECT_EQ(qk::FindService<IAnswer>(), nullptr);
  Fixed one(1), two(2);
  EXPECT_EQ(qk::RegisterService<IAnswer>(&one), nullptr);
  EXPECT_EQ(qk::FindService<IAnswer>()->Answer(), 1);
  EXPECT_EQ(qk::FindService<IOther>(), nullptr) << "another interface is not served by it";
  {
    qk::ScopedService<IAnswer> scoped(&two);
    EXPECT_EQ(qk::FindService<IAnswer>()->Answer(), 2);
  }
  EXPECT_EQ(qk::FindService<IAnswer>()->Answer(), 1);
  EXPECT_EQ(qk::RegisterService<IAnswer>(nullptr), &one);
  EXPECT_EQ(qk::FindService<IAnswer>(), nullptr);
}

}  // namespace
