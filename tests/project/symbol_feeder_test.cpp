// The symbol feeder: a project source is listed and parsed into the symbol
// index only when its content digest changed; a project's top-level sources
// are fed at once; forgetting the digests empties the index.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/symbol_index.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"
#include "temp_dir.h"

namespace {

class SymbolFeederTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearSymbolIndex(); }
  void TearDown() override { ClearSymbolIndex(); }
  wxString Write(const std::string& name, const std::string& body) {
    return qk::FromUtf8(dir.Write(name, "\xEF\xBB\xBF" + body).string());
  }
  static std::vector<std::string> Functions(const wxString& path) {
    std::vector<std::string> names;
    for (const SYMBOL_FUNCTION& f : GetFileSymbols(qk::ToUtf8(path)).functions) names.push_back(f.name + ":" + f.line);
    return names;
  }

  qk::test::TempDir dir;
  SymbolFeeder feeder;
};

TEST_F(SymbolFeederTest, OnlyAChangedDigestParsesAgain) {
  const wxString a = Write("a.q", "var g = 1\nfunction f(x)\nend\n");
  EXPECT_TRUE(feeder.Feed(a));
  EXPECT_EQ(Functions(a), std::vector<std::string>{"f:2"});
  ASSERT_EQ(GetFileSymbols(qk::ToUtf8(a)).globals.size(), 1u);
  // Unchanged: not parsed again (a record changed behind the feeder stays).
  ParseSymbolBuffer(qk::ToUtf8(a), "####other():9|");
  EXPECT_FALSE(feeder.Feed(a));
  EXPECT_EQ(Functions(a), std::vector<std::string>{"other:9"});
  Write("a.q", "function f(x)\nend\nfunction h()\nend\n");
  EXPECT_TRUE(feeder.Feed(a));
  EXPECT_EQ(Functions(a), (std::vector<std::string>{"f:1", "h:3"}));
  EXPECT_EQ(feeder.DigestCount(), 1u);
  // A missing file changes nothing.
  EXPECT_FALSE(feeder.Feed(qk::FromUtf8((dir.path() / "gone.q").string())));
  EXPECT_EQ(feeder.DigestCount(), 1u);
}

TEST_F(SymbolFeederTest, FolderSourcesAreTheTopLevelDotQFiles) {
  const wxString b = Write("b.q", "function fb()\nend\n");
  const wxString a = Write("a.q", "function fa()\nend\n");
  Write("UPPER.Q", "function fu()\nend\n");
  Write("sub/c.q", "function fc()\nend\n");
  Write("note.txt", "function fn()\nend\n");
  std::filesystem::create_directories(dir.path() / "folder.q");
  const std::vector<wxString> sources = TopLevelSources(qk::FromUtf8(dir.str()));
  EXPECT_EQ(sources, (std::vector<wxString>{a, b}));
  feeder.FeedFolderSources(qk::FromUtf8(dir.str()));
  ASSERT_EQ(g_symbolIndex.size(), 2u);
  EXPECT_EQ(Functions(a), std::vector<std::string>{"fa:1"});
  EXPECT_EQ(Functions(b), std::vector<std::string>{"fb:1"});

  // Forgetting the digests empties the index, and the next feed reads all.
  feeder.ClearDigests();
  EXPECT_TRUE(g_symbolIndex.empty());
  EXPECT_EQ(feeder.DigestCount(), 0u);
  EXPECT_TRUE(feeder.Feed(a));
}

TEST_F(SymbolFeederTest, DigestsAreMd5OfTheBytes) {
  std::string digest;
  ASSERT_TRUE(FileDigest(qk::FromUtf8(dir.Write("abc.q", "abc").string()), digest));
  const unsigned char expected[] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                    0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(digest, std::string(reinterpret_cast<const char*>(expected), 16));
  ASSERT_TRUE(FileDigest(qk::FromUtf8(dir.Write("empty.q", "").string()), digest));
  EXPECT_EQ(digest.size(), 16u);
  EXPECT_FALSE(FileDigest(qk::FromUtf8(dir.str()), digest));
}

}  // namespace
