// Named shared memory and auto-reset events: owner-only objects, stale names
// replaced, names removed when the owner closes, and the event's semantics
// across threads and processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/ipc.h"

namespace {
std::string Unique(const char* base) { return std::string(base) + "Test" + std::to_string(getpid()); }
}  // namespace

TEST(SharedMemory, CreatedOwnerOnlyZeroedAndRemovedOnClose) {
  std::string name = Unique("FMapdebuger");
  {
    qk::ipc::SharedMemory owner;
    ASSERT_TRUE(owner.Create(name, 134692));
    EXPECT_EQ(owner.size(), 134692u);
    EXPECT_EQ(qk::ipc::SharedMemoryMode(name), 0600);
    for (size_t i = 0; i < owner.size(); i += 4096) EXPECT_EQ(owner.data()[i], 0);
    int32_t minusOne = -1;
    std::memcpy(owner.data() + 134680, &minusOne, 4);

    qk::ipc::SharedMemory peer;
    ASSERT_TRUE(peer.Open(name, 134692));
    int32_t seen;
    std::memcpy(&seen, peer.data() + 134680, 4);
    EXPECT_EQ(seen, -1);
    EXPECT_FALSE(qk::ipc::SharedMemory().Open(name, 134693)) << "larger than the block";
    peer.Close();
    EXPECT_TRUE(qk::ipc::SharedMemoryExists(name)) << "a peer's close leaves the name";
  }
  EXPECT_FALSE(qk::ipc::SharedMemoryExists(name));
  EXPECT_EQ(qk::ipc::SharedMemoryMode(name), -1);
}

TEST(SharedMemory, StaleObjectIsReplaced) {
  std::string name = Unique("FMapStale");
  {
    // A leftover of a process that did not end cleanly: other size, wider mode.
    qk::ipc::SharedMemory stale;
    ASSERT_TRUE(stale.Create(name, 16));
    stale.data()[0] = 0x55;
    // Keep the name, drop the mapping as a crashed process would.
    qk::ipc::SharedMemory keep;
    ASSERT_TRUE(keep.Open(name, 16));
    std::string path = "/dev/shm/" + name;
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    qk::ipc::SharedMemory fresh;
    ASSERT_TRUE(fresh.Create(name, 4096));
    EXPECT_EQ(fresh.size(), 4096u);
    EXPECT_EQ(fresh.data()[0], 0) << "a new block, not the stale one";
    EXPECT_EQ(qk::ipc::SharedMemoryMode(name), 0600);
  }
  EXPECT_FALSE(qk::ipc::SharedMemoryExists(name));
}

TEST(SharedMemory, BadNamesAndSizesAreRefused) {
  qk::ipc::SharedMemory m;
  EXPECT_FALSE(m.Create("", 16));
  EXPECT_FALSE(m.Create("a/b", 16));
  EXPECT_FALSE(m.Create(Unique("Zero"), 0));
  EXPECT_FALSE(m.Open(Unique("NoSuchBlock"), 16));
  EXPECT_FALSE(m.valid());
}

TEST(NamedEvent, AutoResetAndOwnerOnly) {
  std::string name = Unique("WinEdebuger");
  qk::ipc::NamedEvent owner;
  ASSERT_TRUE(owner.Create(name));
  EXPECT_EQ(qk::ipc::NamedEventMode(name), 0600);
  EXPECT_FALSE(owner.Wait(0)) << "created not signalled";
  // Two sets before a wait count as one.
  EXPECT_TRUE(owner.Set());
  EXPECT_TRUE(owner.Set());
  EXPECT_TRUE(owner.Wait(0));
  EXPECT_FALSE(owner.Wait(10));

  qk::ipc::NamedEvent peer;
  ASSERT_TRUE(peer.Open(name));
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    peer.Set();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(owner.Wait(5000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  setter.join();
  owner.Close();
  EXPECT_FALSE(qk::ipc::NamedEventExists(name));
}

TEST(NamedEvent, StaleEventIsReplacedAndOtherProcessesSignal) {
  std::string name = Unique("LibEdebuger");
  qk::ipc::NamedEvent stale;
  ASSERT_TRUE(stale.Create(name));
  stale.Set();  // a leftover that is signalled
  qk::ipc::NamedEvent fresh;
  ASSERT_TRUE(fresh.Create(name));
  EXPECT_FALSE(fresh.Wait(0)) << "the new event starts unsignalled";

  pid_t child = fork();
  if (child == 0) {
    qk::ipc::NamedEvent e;
    _exit(e.Open(name) && e.Set() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fresh.Wait(1000));
}

TEST(NamedEvent, TwoOwnersWithTheirOwnIds) {
  // Each environment names its objects with its own process id.
  qk::ipc::NamedEvent a, b;
  ASSERT_TRUE(a.Create(Unique("WinEdebuger") + "1"));
  ASSERT_TRUE(b.Create(Unique("WinEdebuger") + "2"));
  a.Set();
  EXPECT_FALSE(b.Wait(0));
  EXPECT_TRUE(a.Wait(0));
}
