// The HTTP GET: schemes, headers, the byte cap, and a silent server that
// neither time-outs nor shutdown leave waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_http.h"
#include "platform/http.h"
#include "platform/quit.h"

using Clock = std::chrono::steady_clock;

TEST(HttpGet, OnlyWebAddresses) {
  for (const char* url : {"", "ftp://x", "file:///etc/passwd", "http://", "https://", "javascript:1", "x"})
    EXPECT_FALSE(qk::http::IsWebAddress(url)) << url;
  for (const char* url : {"http://a", "https://a/b", "HTTPS://A"}) EXPECT_TRUE(qk::http::IsWebAddress(url)) << url;
  qk::http::Request r;
  r.url = "file:///etc/passwd";
  EXPECT_FALSE(qk::http::Get(r).ok);
}

TEST(HttpGet, HeadersBodyAndCap) {
  fakehttp::Server server;
  server.SetReply("/a", {200, std::string(5000, 'x')});
  qk::http::Request r;
  r.url = server.Url("/a");
  r.userAgent = "RODEZO";
  r.maxBytes = 2047;
  qk::http::Response got = qk::http::Get(r);
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body.size(), 2047u);
  EXPECT_EQ(got.contentLength, "5000");
  ASSERT_EQ(server.Requests().size(), 1u);
  const std::string& h = server.Requests()[0].headers;
  EXPECT_NE(h.find("user-agent: rodezo\r\n"), std::string::npos);
  EXPECT_NE(h.find("cache-control: no-cache\r\n"), std::string::npos);
  EXPECT_NE(h.find("pragma: no-cache\r\n"), std::string::npos);

  fakehttp::Reply bare{200, "hello"};
  bare.withLength = false;
  server.SetReply("/b", bare);
  r.url = server.Url("/b");
  r.userAgent.clear();
  got = qk::http::Get(r);
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.body, "hello");
  EXPECT_EQ(got.contentLength, "");
  EXPECT_EQ(server.Requests()[1].headers.find("user-agent"), std::string::npos);

  server.SetReply("/c", {404, "gone"});
  r.url = server.Url("/c");
  got = qk::http::Get(r);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.status, 404);

  // Nobody listening: no answer.
  const uint16_t port = server.port();
  server.Stop();
  r.url = "http://127.0.0.1:" + std::to_string(port) + "/a";
  EXPECT_FALSE(qk::http::Get(r).ok);
}

TEST(HttpGet, ASilentServerTimesOut) {
  fakehttp::Server server;
  server.SetReply("/s", fakehttp::Reply::Silent());
  qk::http::Request r;
  r.url = server.Url("/s");
  r.timeoutMs = 600;
  const auto start = Clock::now();
  EXPECT_FALSE(qk::http::Get(r).ok);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST(HttpGet, QuittingEndsARequestToASilentServer) {
  qk::ResetQuitForTests();
  fakehttp::Server server;
  server.SetReply("/s", fakehttp::Reply::Silent());
  qk::http::Request r;
  r.url = server.Url("/s");
  r.timeoutMs = 60000;
  qk::http::Response got;
  Clock::time_point ended;
  std::thread worker([&] {
    got = qk::http::Get(r);
    ended = Clock::now();
  });
  while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto quit = Clock::now();
  qk::SignalQuit();
  worker.join();
  EXPECT_FALSE(got.ok);
  EXPECT_LT(ended - quit, std::chrono::milliseconds(2000));
  qk::ResetQuitForTests();
  // Once quitting, no request starts.
  qk::SignalQuit();
  server.SetReply("/a", {200, "x"});
  r.url = server.Url("/a");
  EXPECT_FALSE(qk::http::Get(r).ok);
  qk::ResetQuitForTests();
}
