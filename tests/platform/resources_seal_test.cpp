// The trailer repair the fuzz targets use to reach the resource table reader.
#include <gtest/gtest.h>

#include <functional>

#include "platform/fileio.h"
#include "platform/resources.h"
#include "temp_dir.h"

namespace {

std::string TableFile(const qk::test::TempDir& dir) {
  auto p = dir.Write("p.exe", "MZ program bytes");
  EXPECT_TRUE(qk::res::WriteResources(p.string(), {{"LC", 1, 0, "attachments"}, {"#3", 7, 2052, "icon"}}));
  return qk::test::ReadBytes(p);
}

qk::res::ReadStatus Read(const qk::test::TempDir& dir, const std::string& bytes,
                         std::vector<qk::res::Resource>* out = nullptr) {
  auto p = (dir.path() / "q.exe").string();
  EXPECT_TRUE(qk::WriteFileAtomic(p, bytes));
  std::vector<qk::res::Resource> table;
  auto st = qk::res::ReadResources(p, table);
  if (out) *out = table;
  return st;
}

}  // namespace

TEST(SealResourceTable, MutatedEntriesPassTheCheckAfterSealing) {
  qk::test::TempDir dir;
  const std::string good = TableFile(dir);
  const size_t entries = std::string("MZ program bytes").size();
  struct Case {
    const char* what;
    std::function<void(std::string&)> mutate;
    qk::res::ReadStatus after;
  } cases[] = {
      {"a byte of an entry's data", [&](std::string& f) { f[f.size() - 32 - 1] ^= 0x20; }, qk::res::ReadStatus::Ok},
      {"the trailer's CRC", [](std::string& f) { f[f.size() - 1] ^= 1; }, qk::res::ReadStatus::Ok},
      {"bytes inserted into the table", [&](std::string& f) { f.insert(entries + 3, "xyz"); },
       qk::res::ReadStatus::Damaged},  // sealed, but the entries no longer parse
      {"an offset past the trailer", [](std::string& f) { f[f.size() - 32 + 15] = 0x7F; },
       qk::res::ReadStatus::Damaged},  // cut to an empty table holding two entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = good;
    c.mutate(f);
    EXPECT_EQ(Read(dir, f), qk::res::ReadStatus::Damaged);
    ASSERT_TRUE(qk::res::SealResourceTable(f));
    EXPECT_EQ(Read(dir, f), c.after);
  }
  std::string f = good;
  f[f.size() - 32 - 1] ^= 0x20;
  qk::res::SealResourceTable(f);
  std::vector<qk::res::Resource> table;
  ASSERT_EQ(Read(dir, f, &table), qk::res::ReadStatus::Ok);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1].bytes, "icoN");
}

TEST(SealResourceTable, BytesWithoutATrailerStayAsTheyAre) {
  for (std::string f : {std::string(), std::string("short"), std::string(64, 'x'), std::string("QKRSRC01") + std::string(40, '\0')}) {
    const std::string before = f;
    EXPECT_FALSE(qk::res::SealResourceTable(f));
    EXPECT_EQ(f, before);
  }
}
