#include <gtest/gtest.h>

#include <filesystem>

#include "editor/gotoline.h"
#include "editor/source_file.h"
#include "temp_dir.h"

namespace {

using qk::test::ReadBytes;
using qk::test::TempDir;

TEST(SourceFile, ByteOrderMarkAndRefusals) {
  TempDir dir;
  auto bom = dir.Write("bom.q", "\xEF\xBB\xBFx = 1");
  SourceLoad r = ReadSourceFile(bom.string());
  EXPECT_EQ(r.status, SourceLoadStatus::Ok);
  EXPECT_EQ(r.text, "x = 1");
  EXPECT_EQ(ReadSourceFile(dir.Write("u16.q", std::string_view("\xFF\xFEx\0", 4)).string()).status, SourceLoadStatus::Utf16);
  SourceLoad be = ReadSourceFile(dir.Write("be.q", std::string("\xFE\xFF\0x", 4)).string());
  EXPECT_EQ(be.status, SourceLoadStatus::Ok);
  EXPECT_EQ(be.text, std::string("\xFE\xFF\0x", 4));
  EXPECT_EQ(ReadSourceFile((dir / "none.q").string()).status, SourceLoadStatus::Missing);
  EXPECT_EQ(ReadSourceFile(dir.str()).status, SourceLoadStatus::CannotOpen);
  for (std::string small : {std::string(), std::string("a"), std::string("\xEF\xBB"), std::string("\xEF\xBB\xBF")}) {
    SourceLoad s = ReadSourceFile(dir.Write("small.q", small).string());
    EXPECT_EQ(s.status, SourceLoadStatus::Ok);
    EXPECT_EQ(s.text, small == "\xEF\xBB\xBF" ? "" : small);
  }
}

TEST(SourceFile, NulBytesLoadAndSaveWhole) {
  TempDir dir;
  const std::string body("a\0b\nc", 5);
  auto p = dir.Write("nul.q", "\xEF\xBB\xBF" + body);
  SourceLoad r = ReadSourceFile(p.string());
  EXPECT_EQ(r.text, body);
  ASSERT_EQ(WriteSourceFile(p.string(), r.text), SourceSaveStatus::Ok);
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBF" + body);
}

TEST(SourceFile, ReadOnlyFileIsReadAndNotReplaced) {
  TempDir dir;
  auto p = dir.Write("ro.q", "\xEF\xBB\xBFold");
  std::filesystem::permissions(p, std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadSourceFile(p.string()).text, "old");
  // Root may write any file; everyone else gets the refusal.
  SourceSaveStatus s = WriteSourceFile(p.string(), "new");
  if (s == SourceSaveStatus::Failed) {
    EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBFold");
  }
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

TEST(SourceFile, SaveIsAtomicAndNeverCreates) {
  TempDir dir;
  EXPECT_EQ(WriteSourceFile((dir / "new.q").string(), "x"), SourceSaveStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "new.q"));
  auto p = dir.Write("a.q", "\xEF\xBB\xBFold");
  auto old = SetSourceWriter([](const std::string&, std::string_view) { return false; });
  EXPECT_EQ(WriteSourceFile(p.string(), "new"), SourceSaveStatus::Failed);
  SetSourceWriter(old);
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBFold");
  // A name so long that no temporary file fits beside it: the real writer fails.
  auto longName = dir.Write(std::string(250, 'n') + ".q", "\xEF\xBB\xBFold");
  EXPECT_EQ(WriteSourceFile(longName.string(), "new"), SourceSaveStatus::Failed);
  EXPECT_EQ(ReadBytes(longName), "\xEF\xBB\xBFold");
  ASSERT_EQ(WriteSourceFile(p.string(), "新"), SourceSaveStatus::Ok);
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBF新");
}

TEST(GoToLineText, ParseAndCheck) {
  const std::pair<const char*, int> parsed[] = {{"10", 10}, {" 7 ", 7}, {"-3", -3}, {"", 0}, {"abc", 0}, {"3x", 0},
                                                {"99999999999", 0}};
  for (auto [text, n] : parsed) EXPECT_EQ(ParseGoToLineText(text), n) << text;
  EXPECT_TRUE(IsGoToLineValid(10, 10));
  EXPECT_FALSE(IsGoToLineValid(11, 10));
  EXPECT_FALSE(IsGoToLineValid(0, 10));
  EXPECT_FALSE(IsGoToLineValid(-1, 10));
  EXPECT_EQ(GoToLineFailureText(11, 10, false), "跳转失败,原因:\n指定行数(11)已超出最大行数(10)!");
  EXPECT_EQ(GoToLineFailureText(0, 10, true), "跳转失败,原因:\n指定行数( 0 )已超出最大行数( 10 )!");
}

TEST(SourceFile, DominantLineEnd) {
  const std::pair<std::string, LineEnd> cases[] = {
      {"", LineEnd::CrLf},                 // a new file: as the templates are written
      {"no line end", LineEnd::CrLf},
      {"a\r\nb\r\nc\n", LineEnd::CrLf},
      {"a\nb\nc\r\n", LineEnd::Lf},
      {"a\rb\rc\n", LineEnd::Cr},
      {"a\r\nb\n", LineEnd::CrLf},         // a tie: CRLF first
      {"a\rb\n", LineEnd::Cr},              // then a lone CR
      {"\r\n\r\r\r", LineEnd::Cr},
      {std::string("\n\0\r\n\0\r\n", 7), LineEnd::CrLf},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(DominantLineEnd(text), want) << text;
}

}  // namespace
