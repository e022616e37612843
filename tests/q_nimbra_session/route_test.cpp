// Service addresses: the route query, the per-kind cache and the retry rule.
#include "cloud_fixture.h"

namespace {

using fakecloud::kApp;
using fakecloud::kRoute;

class CloudRouteTest : public CloudTest {};

TEST_F(CloudRouteTest, FirstRegistrationQueriesTheRouteOnce) {
  EXPECT_EQ(reg("first", "app-key-1"), 0);
  auto queries = cloud.Requests(0x81, kRoute);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_TRUE(queries[0].opened);  // sealed with the request key
  EXPECT_EQ(queries[0].U32(64), 5u);
  EXPECT_EQ(queries[0].Field(32, 32), "");        // no service name yet
  EXPECT_EQ(queries[0].Field(68, 36), "app-key-1");
  EXPECT_EQ(reg("first", "app-key-1"), 0);
  EXPECT_EQ(cloud.Count(0x81), 1u);
  EXPECT_EQ(cloud.Count(0x18, kApp), 2u);
}

TEST_F(CloudRouteTest, RouteTextFieldsKeepAZero) {
  std::string longKey(40, 'k');
  EXPECT_EQ(reg("first", longKey.c_str()), 0);
  auto q = cloud.Requests(0x81).at(0);
  EXPECT_EQ(q.Field(68, 36), std::string(35, 'k'));
  EXPECT_EQ(q.body.at(68 + 35), 0);
}

TEST_F(CloudRouteTest, RefusedServiceIsLookedUpAgainAtMostThreeConnects) {
  cloud.SetRouteServiceName(5, "app-east");
  ASSERT_EQ(reg("first", "key"), 0);
  cloud.RefuseService(kApp, true);
  EXPECT_EQ(reg("first", "key"), -3);
  EXPECT_EQ(LastErrorText(), "连接服务器失败,请检查您的网络是否正常连接");
  auto queries = cloud.Requests(0x81);
  // One query for the first registration, then one after each of the two
  // refused connects that are retried: three connects in all.
  ASSERT_EQ(queries.size(), 3u);
  for (size_t i = 1; i < queries.size(); ++i) {
    EXPECT_EQ(queries[i].Field(32, 32), "app-east");  // the cached service name
    EXPECT_EQ(queries[i].U32(64), 5u);
  }
  EXPECT_GE(MsBetween(queries[1], queries[2]), 90);
  EXPECT_EQ(cloud.Count(0x18), 1u);
  // The service answers again: the next registration finds it.
  cloud.RefuseService(kApp, false);
  EXPECT_EQ(reg("first", "key"), 0);
}

TEST_F(CloudRouteTest, FailedRouteResultLeavesTheCacheEmpty) {
  cloud.SetRouteResult(0x20007556);
  EXPECT_EQ(reg("first", "key"), -7);
  EXPECT_EQ(LastErrorCode(), -7);
  EXPECT_EQ(LastErrorText(), "云应用不存在");
  EXPECT_TRUE(TheSession().Address(5).address.empty());
  EXPECT_EQ(cloud.Count(0x18), 0u);
  cloud.SetRouteResult(fakecloud::kOk);
  EXPECT_EQ(reg("first", "key"), 0);
  EXPECT_EQ(cloud.Count(0x81), 2u);
  EXPECT_EQ(TheSession().Address(5).address, "127.0.0.1");
}

TEST_F(CloudRouteTest, UnreachableRouteServerFailsTheRequest) {
  cloud.RefuseService(kRoute, true);
  EXPECT_EQ(reg("first", "key"), -3);
  EXPECT_EQ(getstatus(), 0);
}

TEST_F(CloudRouteTest, RouteHostNameIsResolved) {
  // "localhost" resolves from the hosts file; the fallback is not used.
  CloudSettings s = CloudSettings::Get();
  s.routeHost = "localhost";
  s.routeFallback = "no-fallback";  // would fail the connect
  CloudSettings::Override(s);
  EXPECT_EQ(reg("first", "key"), 0);
  EXPECT_EQ(cloud.Count(0x81), 1u);
}

TEST_F(CloudRouteTest, InvalidCachedAddressTriggersTheRetry) {
  cloud.SetRouteAnswer(5, "999.1.1.1", 1);
  EXPECT_EQ(reg("first", "key"), -3);
  EXPECT_EQ(cloud.Count(0x81), 3u);
}

}  // namespace
