#include "platform/fileio.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "temp_dir.h"

TEST(FileIoTest, AtomicWriteReplacesAndKeepsModeOnSuccess) {
  qk::test::TempDir dir;
  auto p = dir.Write("a.txt", "old");
  chmod(p.c_str(), 0600);
  ASSERT_TRUE(qk::WriteFileAtomic(p.string(), "new"));
  EXPECT_EQ(qk::test::ReadBytes(p), "new");
  struct stat st {};
  stat(p.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file stays behind.
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++n; }
  EXPECT_EQ(n, 1);
}

TEST(FileIoTest, FailedWriteLeavesOldFile) {
  // A file-size limit makes the write fail the way a full disk does, also for root.
  qk::test::TempDir dir;
  auto p = dir.Write("a.txt", "old");
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  bool ok = qk::WriteFileAtomic(p.string(), std::string(4096, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(qk::test::ReadBytes(p), "old");
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++n; }
  EXPECT_EQ(n, 1);
}

TEST(FileIoTest, WriteIntoMissingFolderFails) {
  qk::test::TempDir dir;
  EXPECT_FALSE(qk::WriteFileAtomic((dir.path() / "nope" / "a.txt").string(), "x"));
  std::string out;
  EXPECT_FALSE(qk::ReadWholeFile((dir.path() / "nope").string(), out));
}
