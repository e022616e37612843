// The notifier with a real event loop: events told on a worker arrive once, on
// the UI thread; a subscription that is gone receives nothing, also of what
// was queued before it went.
#include "base/notifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "gui_test.h"
#include "platform/uithread.h"

namespace {

struct Told {
  int value = 0;
};
struct Other {
  std::string text;
};

using qk::test::PumpEvents;
using qk::test::PumpUntil;

TEST(Notifier, AWorkersEventArrivesOnceOnTheUiThread) {
  std::vector<int> got;
  int offThread = 0;
  qk::Subscription sub = qk::Subscribe<Told>([&](const Told& e) {
    got.push_back(e.value);
    if (!qk::IsUiThread()) ++offThread;
  });
  int others = 0;
  qk::Subscription other = qk::Subscribe<Other>([&](const Other&) { ++others; });

  std::thread worker([] { qk::Publish(Told{7}); });
  worker.join();
  EXPECT_TRUE(got.empty()) << "queued for the UI thread, not delivered on the worker";
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }, 3000));
  PumpEvents(50);
  EXPECT_EQ(got, std::vector<int>{7});
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(others, 0) << "an event reaches only its own type's subscribers";
}

TEST(Notifier, OnTheUiThreadEveryoneGetsItAtOnceInOrder) {
  std::vector<std::string> order;
  qk::Subscriptions subs;
  subs.Add<Told>([&](const Told& e) { order.push_back("a" + std::to_string(e.value)); });
  subs.Add<Told>([&](const Told& e) { order.push_back("b" + std::to_string(e.value)); });
  qk::Publish(Told{1});
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1"}));
  subs.Clear();
  qk::Publish(Told{2});
  EXPECT_EQ(order.size(), 2u);
}

TEST(Notifier, ADestroyedSubscriberReceivesNothing) {
  std::atomic<int> calls{0};
  auto sub = std::make_unique<qk::Subscription>(qk::Subscribe<Told>([&](const Told&) { ++calls; }));
  // Queued while the subscription lives, delivered after it is gone.
  std::thread worker([] { qk::Publish(Told{3}); });
  worker.join();
  sub.reset();
  PumpEvents(100);
  EXPECT_EQ(calls.load(), 0);
  qk::Publish(Told{4});
  EXPECT_EQ(calls.load(), 0);

  // A handler may end its own subscription; later events pass it by.
  qk::Subscription self;
  self = qk::Subscribe<Told>([&](const Told&) {
    ++calls;
    self.Reset();
  });
  qk::Publish(Told{5});
  qk::Publish(Told{6});
  EXPECT_EQ(calls.load(), 1);
  EXPECT_FALSE(self.active());
}

TEST(Notifier, PublishAndWaitReturnsOnlyAfterDelivery) {
  std::atomic<bool> delivered{false};
  std::atomic<bool> returned{false};
  bool seenBeforeReturn = false;
  qk::Subscription sub = qk::Subscribe<Told>([&](const Told&) {
    delivered = true;
    seenBeforeReturn = !returned.load();
  });
  std::thread worker([&] {
    qk::PublishAndWait(Told{8});
    returned = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return returned.load(); }, 3000));
  worker.join();
  EXPECT_TRUE(delivered.load());
  EXPECT_TRUE(seenBeforeReturn);
}

}  // namespace
