#include "platform/fileio.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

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

namespace {

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(FileIoTest, SaveKeepsTheTargetsModeAndNewFilesFollowTheUmask) {
  struct Case {
    bool exists;
    mode_t mode;   // of the existing file, or the umask for a new one
    mode_t expected;
  } cases[] = {
      {true, 0600, 0600}, {true, 0640, 0640}, {true, 0755, 0755}, {true, 0620, 0620}, {true, 0200, 0200},
      {false, 022, 0644}, {false, 077, 0600}, {false, 002, 0664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.exists) + " " + std::to_string(c.mode));
    qk::test::TempDir dir;
    auto p = dir.path() / "a.txt";
    mode_t savedMask = 0;
    if (c.exists) {
      dir.Write("a.txt", "old");
      chmod(p.c_str(), c.mode);
    } else {
      savedMask = umask(c.mode);
    }
    const auto status = qk::WriteFileAtomicStatus(p.string(), "new");
    if (!c.exists) umask(savedMask);
    ASSERT_EQ(status, qk::WriteStatus::Written);
    EXPECT_EQ(ModeOf(p), c.expected);
    chmod(p.c_str(), 0600);
    EXPECT_EQ(qk::test::ReadBytes(p), "new");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
  }
}

// A file without write permission is refused, as a source save always did,
// also for a user the bits do not bind, and the caller can tell why.
TEST(FileIoTest, ReadOnlyTargetIsRefusedAndLeftAsItWas) {
  for (mode_t mode : {0444, 0400, 0555, 0000}) {
    SCOPED_TRACE(std::to_string(mode));
    qk::test::TempDir dir;
    auto p = dir.Write("a.txt", "old");
    chmod(p.c_str(), mode);
    EXPECT_EQ(qk::WriteFileAtomicStatus(p.string(), "new"), qk::WriteStatus::ReadOnly);
    EXPECT_FALSE(qk::WriteFileAtomic(p.string(), "new"));
    EXPECT_EQ(ModeOf(p), mode);
    chmod(p.c_str(), 0600);
    EXPECT_EQ(qk::test::ReadBytes(p), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
  }
  // Other failures are not mistaken for a read-only file.
  qk::test::TempDir dir;
  EXPECT_EQ(qk::WriteFileAtomicStatus((dir.path() / "nope" / "a.txt").string(), "x"), qk::WriteStatus::Failed);
  std::filesystem::create_directories(dir.path() / "folder");
  EXPECT_EQ(qk::WriteFileAtomicStatus((dir.path() / "folder").string(), "x"), qk::WriteStatus::Failed);
}

// A save killed between making its temporary file and the rename leaves the
// temporary behind; the next successful save of the same target removes it,
// and nothing that is not such a leftover.
TEST(FileIoTest, SuccessfulSaveRemovesStaleTemporariesOfItsTargetOnly) {
  struct Entry {
    const char* name;
    int ageSeconds;  // negative: newer than the save (a save still running elsewhere)
    bool folder;
    bool removed;
  } entries[] = {
      {".a.txt.Ab12Cd", 3600, false, true},
      {".a.txt.zzzzzz", 5, false, true},
      {".a.txt.Ab12C!", 3600, false, false},   // not a name mkstemp makes
      {".a.txt.Ab12C", 3600, false, false},    // one character short
      {".a.txt.Ab12Cde", 3600, false, false},  // one too many
      {".b.txt.Ab12Cd", 3600, false, false},   // another target's
      {"a.txt.tmp~", 3600, false, false},      // not this writer's pattern
      {".a.txt.Dir123", 3600, true, false},    // a folder
      {".a.txt.Nw1234", -60, false, false},    // newer than this save
  };
  qk::test::TempDir dir;
  auto p = dir.Write("a.txt", "old");
  const auto now = std::chrono::system_clock::now();
  for (const Entry& e : entries) {
    auto path = dir.path() / e.name;
    if (e.folder) std::filesystem::create_directory(path);
    else dir.Write(e.name, std::string(100, 'x'));
    const auto t = std::chrono::system_clock::to_time_t(now - std::chrono::seconds(e.ageSeconds));
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  ASSERT_TRUE(qk::WriteFileAtomic(p.string(), "new"));
  for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(dir.path() / e.name), !e.removed) << e.name;
  EXPECT_EQ(qk::test::ReadBytes(p), "new");

  // A failed save removes nothing.
  auto q = dir.Write(".a.txt.Old999", "x");
  struct timespec old[2] = {{1000, 0}, {1000, 0}};
  utimensat(AT_FDCWD, q.c_str(), old, 0);
  chmod(p.c_str(), 0444);
  EXPECT_FALSE(qk::WriteFileAtomic(p.string(), "newer"));
  EXPECT_TRUE(std::filesystem::exists(q));
}

// A writer with a fixed temporary name fails when something holds that name
// and lets two saves trample each other; the writer's names are its own.
TEST(FileIoTest, TemporaryNamesNeverCollide) {
  qk::test::TempDir dir;
  auto p = dir.Write("a.txt", "old");
  std::filesystem::create_directory(dir.path() / "a.txt.tmp~");
  ASSERT_TRUE(qk::WriteFileAtomic(p.string(), "one"));
  std::vector<std::thread> writers;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i)
    writers.emplace_back([&, i] {
      for (int k = 0; k < 20; ++k) ok += qk::WriteFileAtomic(p.string(), std::string(1000, char('a' + i)));
    });
  for (auto& t : writers) t.join();
  EXPECT_EQ(ok.load(), 160);
  const std::string last = qk::test::ReadBytes(p);
  ASSERT_EQ(last.size(), 1000u);
  EXPECT_EQ(last, std::string(1000, last[0]));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.txt", "a.txt.tmp~"}));
}

TEST(FileIoTest, SaveAsRootKeepsTheOwnerOfSomeoneElsesFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own a file for another user";
  qk::test::TempDir dir;
  auto p = dir.Write("a.txt", "old");
  ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(qk::WriteFileAtomic(p.string(), "new"));
  struct stat st {};
  stat(p.c_str(), &st);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}
