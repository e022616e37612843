// Resource updates of program files: begin, add or replace, commit or abandon.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/resources.h"
#include "temp_dir.h"

namespace {

using qk::res::Resource;
using qk::res::ResourceUpdate;

TEST(ResourceUpdate, AddsToAFileWithoutTableAndKeepsTheCode) {
  qk::test::TempDir dir;
  std::string path = dir.Write("p.exe", "program code").string();
  chmod(path.c_str(), 0755);
  ResourceUpdate u;
  ASSERT_TRUE(u.Begin(path));
  EXPECT_TRUE(u.Update({"LC", 139, 2052, "abc"}));
  EXPECT_TRUE(u.Update({"#3", 0, 2052, std::string("\0\1", 2)}));
  EXPECT_EQ(qk::test::ReadBytes(path), "program code");  // nothing before the commit
  ASSERT_TRUE(u.Commit());
  EXPECT_FALSE(u.active());
  std::vector<Resource> t;
  uint64_t code = 0;
  ASSERT_EQ(qk::res::ReadResources(path, t, &code), qk::res::ReadStatus::Ok);
  EXPECT_EQ(code, 12u);
  EXPECT_EQ(qk::test::ReadBytes(path).substr(0, 12), "program code");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(qk::res::FindResource(t, "LC", 139, 2052)->bytes, "abc");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(ResourceUpdate, ReplacesOnlyTheSameTypeIdAndLanguage) {
  qk::test::TempDir dir;
  std::string path = dir.Write("p.exe", "code").string();
  ASSERT_TRUE(qk::res::WriteResources(path, {{"LC", 139, 2052, "old"}, {"LC", 139, 1033, "other"}}));
  ResourceUpdate u;
  ASSERT_TRUE(u.Begin(path));
  u.Update({"LC", 139, 2052, "new"});
  ASSERT_TRUE(u.Commit());
  std::vector<Resource> t;
  ASSERT_EQ(qk::res::ReadResources(path, t), qk::res::ReadStatus::Ok);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(qk::res::FindResource(t, "LC", 139, 2052)->bytes, "new");
  EXPECT_EQ(qk::res::FindResource(t, "LC", 139, 1033)->bytes, "other");
}

TEST(ResourceUpdate, AbandonLeavesTheFileAndDamagedTablesAreRefused) {
  qk::test::TempDir dir;
  std::string path = dir.Write("p.exe", "code").string();
  ASSERT_TRUE(qk::res::WriteResources(path, {{"LC", 139, 2052, "keep"}}));
  std::string before = qk::test::ReadBytes(path);
  ResourceUpdate u;
  ASSERT_TRUE(u.Begin(path));
  u.Update({"LC", 139, 2052, "dropped"});
  u.Abandon();
  EXPECT_FALSE(u.Update({"LC", 1, 1, "x"}));
  EXPECT_FALSE(u.Commit());
  EXPECT_EQ(qk::test::ReadBytes(path), before);

  std::string damaged = before;
  damaged[5] ^= 0x55;  // inside the entries: the checksum no longer matches
  dir.Write("bad.exe", damaged);
  EXPECT_FALSE(u.Begin((dir / "bad.exe").string()));
  EXPECT_FALSE(u.Begin((dir / "missing.exe").string()));
}

}  // namespace
