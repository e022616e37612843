// TCP on loopback: connects with a limit, sends and receives with deadlines
// on the test's clock, gives up when quitting, and tells a free local port.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/loopback.h"
#include "platform/quit.h"

namespace {

// A listening socket on an ephemeral loopback port.
struct Listener {
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    listen(fd, 8);
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    port = ntohs(sa.sin_port);
  }
  ~Listener() {
    if (peer >= 0) close(peer);
    close(fd);
  }
  void Accept() { peer = accept(fd, nullptr, nullptr); }
  int fd = -1, peer = -1;
  uint16_t port = 0;
};

TEST(Loopback, SendAndReceiveExactAcrossSegments) {
  Listener l;
  qk::net::LoopbackSocket s;
  ASSERT_TRUE(s.Connect(l.port, 1000));
  l.Accept();
  ASSERT_TRUE(s.SendAll("heart", 1000));
  char got[5];
  ASSERT_EQ(recv(l.peer, got, 5, MSG_WAITALL), 5);
  EXPECT_EQ(std::string(got, 5), "heart");
  std::thread peer([&] {
    send(l.peer, "ab", 2, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    send(l.peer, "cdef", 4, 0);
  });
  char buf[6];
  EXPECT_TRUE(s.ReceiveExact(buf, 6, 2000));
  EXPECT_EQ(std::string(buf, 6), "abcdef");
  peer.join();
  close(l.peer);
  l.peer = -1;
  EXPECT_EQ(s.ReceiveOnce(buf, 6, 1000), 0);  // closed
  EXPECT_FALSE(s.ReceiveExact(buf, 1, 1000));
}

TEST(Loopback, ARefusedConnectFails) {
  uint16_t port;
  {
    Listener gone;
    port = gone.port;
  }
  qk::net::LoopbackSocket s;
  EXPECT_FALSE(s.Connect(port, 1000));
  EXPECT_FALSE(s.connected());
  EXPECT_FALSE(s.SendAll("x", 100));
  char c;
  EXPECT_EQ(s.ReceiveOnce(&c, 1, 100), -1);
}

TEST(Loopback, AReceiveEndsAtItsDeadlineOnTheGivenClock) {
  Listener l;
  qk::ManualClock clock;
  qk::net::LoopbackSocket s(clock);
  ASSERT_TRUE(s.Connect(l.port, 1000));
  l.Accept();
  std::thread advance([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clock.Advance(30000);
  });
  const auto start = std::chrono::steady_clock::now();
  char buf[4];
  EXPECT_FALSE(s.ReceiveExact(buf, 4, 30000));
  const auto spent = std::chrono::steady_clock::now() - start;
  advance.join();
  EXPECT_GE(spent, std::chrono::milliseconds(250));
  EXPECT_LT(spent, std::chrono::milliseconds(1500));
}

TEST(Loopback, WaitReadableTellsDataFromTheDeadline) {
  Listener l;
  qk::ManualClock clock;
  qk::net::LoopbackSocket s(clock);
  EXPECT_EQ(s.WaitReadable(0), -1);  // not connected
  ASSERT_TRUE(s.Connect(l.port, 1000));
  l.Accept();
  EXPECT_EQ(s.WaitReadable(0), 0);
  ASSERT_EQ(send(l.peer, "x", 1, 0), 1);
  EXPECT_EQ(s.WaitReadable(1000), 1);
  char c;
  EXPECT_EQ(s.ReceiveOnce(&c, 1, 0), 1);
}

TEST(Loopback, ShutdownEndsAReceiveWaitingOnAnotherThreadAtOnce) {
  Listener l;
  qk::net::LoopbackSocket s;
  ASSERT_TRUE(s.Connect(l.port, 1000));
  l.Accept();
  long got = 1;
  std::thread reader([&] {
    char c;
    got = s.ReceiveOnce(&c, 1, -1);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  s.Shutdown();
  reader.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(got, 0);
  EXPECT_TRUE(s.connected());  // the descriptor is kept until Close
  s.Close();
  EXPECT_FALSE(s.connected());
}

TEST(Loopback, QuittingEndsAWaitWithoutDeadline) {
  Listener l;
  qk::net::LoopbackSocket s;
  ASSERT_TRUE(s.Connect(l.port, 1000));
  l.Accept();
  std::thread quit([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    qk::SignalQuit();
  });
  const auto start = std::chrono::steady_clock::now();
  char c;
  EXPECT_EQ(s.ReceiveOnce(&c, 1, -1), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  quit.join();
  EXPECT_FALSE(s.Connect(l.port, 1000));  // nothing new while quitting
  qk::ResetQuitForTests();
}

TEST(Loopback, ALocalPortInUseIsNotFree) {
  Listener l;
  EXPECT_FALSE(qk::net::IsLocalPortFree(l.port));
  const uint16_t port = l.port;
  close(l.fd);
  l.fd = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_TRUE(qk::net::IsLocalPortFree(port));
}

}  // namespace
