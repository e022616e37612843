// libq_nimbra_win32.so as a program loads it: found by dlopen, configured by
// the settings file beside it, and unloaded with its session threads stopped
// and joined.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fake_cloud.h"
#include "thread_count.h"

namespace {

namespace fs = std::filesystem;

bool WaitUntil(const std::function<bool()>& pred, int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pred();
}

class LibraryUnloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud.Start();
    dir = fs::temp_directory_path() / ("qn_unload_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    library = dir / "libq_nimbra_win32.so";
    fs::copy_file(QN_LIBRARY_PATH, library);
    std::ofstream ini(dir / "q_nimbra_win32.ini");
    ini << "[cloud]\n"
        << "RequestKey=" << cloud.options().requestKey << "\n"
        << "PushKey=" << cloud.options().pushKey << "\n"
        << "RouteHost=127.0.0.1\n"
        << "RouteFallback=127.0.0.1\n"
        << "RoutePort=" << cloud.Port(fakecloud::kRoute) << "\n";
  }
  void TearDown() override {
    cloud.Stop();
    fs::remove_all(dir);
  }
  template <class F>
  F Symbol(void* handle, const char* name) {
    void* p = dlsym(handle, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }

  fakecloud::FakeCloud cloud;
  fs::path dir;
  fs::path library;
};

TEST_F(LibraryUnloadTest, ThreadsAreJoinedWhenTheLibraryUnloads) {
  size_t before = SessionThreadCount();
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto reg = Symbol<int32_t (*)(const char*, const char*)>(handle, "reg");
  auto login = Symbol<int32_t (*)(const char*, const char*, char*, uint32_t)>(handle, "login");
  auto getstatus = Symbol<int32_t (*)()>(handle, "getstatus");
  ASSERT_EQ(reg("first", "app-key"), 0);
  char out[32];
  ASSERT_EQ(login("alice", "t", out, sizeof out), 0);
  EXPECT_EQ(getstatus(), 2);
  ASSERT_TRUE(cloud.WaitForSessions(1, 2000));
  EXPECT_EQ(SessionThreadCount(), before + 2);

  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(dlclose(handle), 0);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 10000);  // the threads' waits end at once
  EXPECT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is still mapped";
  EXPECT_EQ(SessionThreadCount(), before);
  // The session socket went with the library.
  EXPECT_TRUE(WaitUntil([&] { return cloud.OpenSessions() == 0; }, 2000));
}

TEST_F(LibraryUnloadTest, LoadsAndUnloadsWithoutASession) {
  size_t before = SessionThreadCount();
  for (int i = 0; i < 3; ++i) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto getstatus = Symbol<int32_t (*)()>(handle, "getstatus");
    EXPECT_EQ(getstatus(), 0);
    ASSERT_EQ(dlclose(handle), 0);
  }
  EXPECT_EQ(SessionThreadCount(), before);
}

}  // namespace
