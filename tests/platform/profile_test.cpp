#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/text.h"
#include "temp_dir.h"
#include "unprivileged.h"

using qk::profile::GetString;
using qk::profile::WriteString;


TEST(ProfileTest, Utf16FileStaysUtf16AndKeepsOtherSections) {
  qk::test::TempDir dir;
  auto p = dir.Write("MainSettings.ini", qk::test::Utf16File(u"[Other]\r\nkeep=值\r\n[Editor]\r\nFontSize=11\r\n"));
  ASSERT_TRUE(WriteString(u"editor", u"FONTSIZE", u"14", p.string()));
  ASSERT_TRUE(WriteString(u"Editor", u"FontFace", u"新宋体", p.string()));
  ASSERT_TRUE(WriteString(u"新节", u"键", u"中文", p.string()));
  EXPECT_EQ(qk::test::ReadBytes(p),
            qk::test::Utf16File(u"[Other]\r\nkeep=值\r\n[Editor]\r\nFONTSIZE=14\r\nFontFace=新宋体\r\n[新节]\r\n键=中文\r\n"));
  EXPECT_EQ(GetString(u"OTHER", u"Keep", u"", p.string()), u"值");
  EXPECT_EQ(GetString(u"Editor", u"fontsize", u"", p.string()), u"14");
  EXPECT_EQ(GetString(u"新节", u"键", u"", p.string()), u"中文");
}

TEST(ProfileTest, BomOnlyFileGetsItsFirstSection) {
  qk::test::TempDir dir;
  auto p = dir.Write("s.ini", "\xFF\xFE");
  EXPECT_EQ(GetString(u"A", u"b", u"", p.string()), u"");
  ASSERT_TRUE(WriteString(u"A", u"b", u"1", p.string()));
  EXPECT_EQ(qk::test::ReadBytes(p), qk::test::Utf16File(u"[A]\r\nb=1\r\n"));
}

TEST(ProfileTest, MissingFileIsCreatedAsAnsiOnWrite) {
  qk::test::TempDir dir;
  auto p = dir.path() / "new.ini";
  EXPECT_EQ(GetString(u"A", u"b", u"def", p.string()), u"def");
  ASSERT_TRUE(WriteString(u"A", u"b", u"中", p.string()));
  EXPECT_EQ(qk::test::ReadBytes(p), "[A]\r\nb=\xD6\xD0\r\n");
  EXPECT_EQ(GetString(u"a", u"B", u"", p.string()), u"中");
}

TEST(ProfileTest, ReadIsCutToTheBuffer) {
  qk::test::TempDir dir;
  auto p = dir.Write("s.ini", "\xFF\xFE");
  std::u16string longValue(1100, u'x');
  ASSERT_TRUE(WriteString(u"A", u"k", longValue, p.string()));
  EXPECT_EQ(GetString(u"A", u"k", u"", p.string()).size(), 1023u);
  EXPECT_EQ(GetString(u"A", u"k", u"", p.string(), 2000).size(), 1100u);
}

TEST(ProfileTest, ValuesAreTrimmedAndUnquoted) {
  qk::test::TempDir dir;
  auto p = dir.Write("s.ini", "  [ S ]  \r\n  key  =  \"a b\"  \r\nother= x \r\n");
  EXPECT_EQ(GetString(u"S", u"key", u"", p.string()), u"a b");
  EXPECT_EQ(GetString(u"s", u"OTHER", u"", p.string()), u"x");
  EXPECT_EQ(GetString(u"S", u"none", u"d", p.string()), u"d");
}

TEST(ProfileTest, BrokenFilesReadEmptyAndWritesKeepTheRest) {
  qk::test::TempDir dir;
  const std::string cases[] = {
      std::string("\xFF\xFE[\x00", 5),                       // odd length UTF-16
      std::string("\xFF\xFE", 2) + std::string(301, '\x00'),  // NULs
      "\x01\x02\x03\xFF\xFE\x80\x81[[[===]]]\n\n\r\r",         // binary garbage
      "[A",                                                   // truncated header
  };
  for (const auto& bytes : cases) {
    auto p = dir.Write("bad.ini", bytes);
    EXPECT_EQ(GetString(u"A", u"k", u"", p.string()), u"");
    ASSERT_TRUE(WriteString(u"B", u"k", u"v", p.string()));
    EXPECT_EQ(GetString(u"B", u"k", u"", p.string()), u"v");
  }
  // A valid section beside garbage survives a write to another section.
  auto p = dir.Write("mixed.ini", "\x01\x02garbage\r\n[Keep]\r\nx=1\r\n\x7f\x7f\r\n");
  ASSERT_TRUE(WriteString(u"New", u"k", u"v", p.string()));
  EXPECT_EQ(GetString(u"Keep", u"x", u"", p.string()), u"1");
}

TEST(ProfileTest, DeleteKeyRemovesOnlyThatKey) {
  qk::test::TempDir dir;
  auto p = dir.Write("s.ini", "[A]\r\nx=1\r\ny=2\r\n");
  ASSERT_TRUE(qk::profile::DeleteKey(u"a", u"X", p.string()));
  EXPECT_EQ(qk::test::ReadBytes(p), "[A]\r\ny=2\r\n");
}

// A settings file that is there but cannot be read must not be rewritten from
// nothing: the write fails and every other key stays.
TEST(ProfileTest, WriteToAFileThatCannotBeReadFailsAndKeepsIt) {
  const std::string kept = "[Keep]\r\nx=1\r\n[Editor]\r\nFontSize=11\r\n";
  struct Case {
    const char* what;
    bool unprivileged;  // the permission bits must bind the writer
    std::function<std::filesystem::path(const qk::test::TempDir&)> make;
  } cases[] = {
      {"writable but unreadable (0200)", true,
       [&](const qk::test::TempDir& dir) {
         auto folder = dir.path() / "shared";
         std::filesystem::create_directories(folder);
         qk::test::ShareWithUnprivileged(folder);
         auto p = folder / "MainSettings.ini";
         {
           std::ofstream(p, std::ios::binary) << kept;
         }
         if (geteuid() == 0 && chown(p.c_str(), qk::test::kNobody, qk::test::kNobody) != 0) return p;
         chmod(p.c_str(), 0200);
         return p;
       }},
      {"a folder in the file's place", false,
       [](const qk::test::TempDir& dir) {
         auto p = dir.path() / "MainSettings.ini";
         std::filesystem::create_directories(p / "inside");
         return p;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qk::test::TempDir dir;
    const auto p = c.make(dir);
    auto check = [&]() -> int {
      if (WriteString(u"Editor", u"FontFace", u"新宋体", p.string())) return 1;
      if (qk::profile::DeleteKey(u"Keep", u"x", p.string())) return 2;
      if (GetString(u"Keep", u"x", u"def", p.string()) != u"def") return 3;
      return 0;
    };
    if (c.unprivileged) {
      std::string why;
      const int r = qk::test::RunUnprivileged(check, why);
      if (r == -1) {
        std::printf("skipped \"%s\": %s\n", c.what, why.c_str());
        continue;
      }
      EXPECT_EQ(r, 0) << "step that went wrong: " << r;
      chmod(p.c_str(), 0600);
      EXPECT_EQ(qk::test::ReadBytes(p), kept);
    } else {
      EXPECT_EQ(check(), 0);
      EXPECT_TRUE(std::filesystem::is_directory(p / "inside"));
    }
    // Nothing of the failed writes stays beside the file.
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(p.parent_path())) n += e.path() != p;
    EXPECT_EQ(n, 0);
  }
}

TEST(ProfileTest, MissingFileStillReadsAsEmptyAndDeletesAsDone) {
  qk::test::TempDir dir;
  auto p = dir.path() / "none.ini";
  EXPECT_TRUE(qk::profile::DeleteKey(u"A", u"b", p.string()));
  EXPECT_FALSE(std::filesystem::exists(p));
}
