#include "base/strutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/globals.h"
#include "platform/text.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

TEST(StrUtilTest, ConversionsAtTheToolkitBorder) {
  const wxString zhong = qk::FromUtf8("\xE4\xB8\xAD");
  EXPECT_EQ(qk::ToUtf8(zhong), "\xE4\xB8\xAD");
  EXPECT_EQ(qk::ToU16(zhong), u"中");
  EXPECT_EQ(qk::FromU16(u"中"), zhong);
  // Zero bytes and characters outside the basic plane survive both ways.
  const std::string withZero("ab\0cd", 5);
  EXPECT_EQ(qk::ToUtf8(qk::FromUtf8(withZero)), withZero);
  EXPECT_EQ(qk::ToU16(qk::FromU16(u"\U0001F600")), u"\U0001F600");
  EXPECT_EQ(WideToAnsi(qk::ToU16(zhong)), "\xD6\xD0");
  EXPECT_EQ(qk::ToUtf8(wxString()), "");
  EXPECT_EQ(FormatTimeStamp().length(), 14u);
}

TEST(StrUtilTest, OneLevelLookUpsAreCaseSensitive) {
  qk::test::TempDir dir;
  fs::create_directory(dir.path() / "bak");
  dir.Write("notes.txt", "x");
  wxString folder = wxString::FromUTF8(dir.str()), out;
  EXPECT_FALSE(FindSubfolder("Bak", folder, out));
  EXPECT_TRUE(FindSubfolder("bak", folder, out));
  EXPECT_EQ(out, "bak");
  EXPECT_FALSE(FindSubfolder("notes.txt", folder, out));
  EXPECT_TRUE(FindFileInFolder("notes.txt", folder, out));
  EXPECT_FALSE(FindFileInFolder("bak", folder, out));
  EXPECT_FALSE(FindFileInFolder("x", folder + "/missing", out));
}

TEST(StrUtilTest, CopyFolderCopiesEmptyFoldersAndReportsFailures) {
  qk::test::TempDir dir;
  dir.Write("src/a.txt", "a");
  dir.Write("src/sub/b.txt", "b");
  fs::create_directories(dir.path() / "src/empty/deeper");
  fs::create_directory(dir.path() / "dst");
  EXPECT_TRUE(CopyFolderRecursive(wxString::FromUTF8((dir.path() / "src").string()),
                                  wxString::FromUTF8((dir.path() / "dst").string())));
  EXPECT_EQ(qk::test::ReadBytes(dir.path() / "dst/sub/b.txt"), "b");
  EXPECT_TRUE(fs::is_directory(dir.path() / "dst/empty/deeper"));

  // A file that cannot be written in the target makes the copy fail.
  fs::create_directories(dir.path() / "dst2/a.txt");  // a folder where the file must go
  EXPECT_FALSE(CopyFolderRecursive(wxString::FromUTF8((dir.path() / "src").string()),
                                   wxString::FromUTF8((dir.path() / "dst2").string())));
  EXPECT_FALSE(CopyFolderRecursive(wxString::FromUTF8((dir.path() / "missing").string()),
                                   wxString::FromUTF8((dir.path() / "dst").string())));
}

TEST(StrUtilTest, CopyFolderWithAStopTestEndsWhenItAnswersTrue) {
  qk::test::TempDir dir;
  for (int i = 0; i < 5; ++i) dir.Write("src/sub/f" + std::to_string(i), "x");
  const wxString src = wxString::FromUTF8((dir.path() / "src").string());
  fs::create_directories(dir.path() / "all");
  int asked = 0;
  EXPECT_TRUE(CopyFolderRecursiveUnless(src, wxString::FromUTF8((dir.path() / "all").string()), [&] {
    ++asked;
    return false;
  }));
  EXPECT_EQ(asked, 6);  // before the folder and before each of its files
  fs::create_directories(dir.path() / "part");
  asked = 0;
  EXPECT_FALSE(CopyFolderRecursiveUnless(src, wxString::FromUTF8((dir.path() / "part").string()),
                                         [&] { return ++asked > 3; }));
  size_t copied = 0;
  for (const auto& e : fs::directory_iterator(dir.path() / "part/sub")) copied += e.is_regular_file();
  EXPECT_EQ(copied, 2u);
}

TEST(StrUtilTest, DeleteFolderStaysInsideTheInstallFolder) {
  qk::test::TempDir dir;
  dir.Write("qk/bak/windows/x_bak_1/a.q", "a");
  dir.Write("qk-other/keep.txt", "k");
  dir.Write("outside/keep.txt", "k");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "qk/bak/windows/x_bak_1/link");
  const wxString saved = g_ideFolder;
  g_ideFolder = wxString::FromUTF8((dir.path() / "qk").string());
  auto W = [](const fs::path& p) { return wxString::FromUTF8(p.string()); };

  EXPECT_FALSE(DeleteFolderRecursive(W(dir.path() / "qk-other")));
  EXPECT_FALSE(DeleteFolderRecursive(W(dir.path() / "qk/bak/../..")));
  EXPECT_FALSE(DeleteFolderRecursive(W(dir.path() / "qk")));  // the install folder itself
  EXPECT_TRUE(fs::exists(dir.path() / "qk-other/keep.txt"));

  EXPECT_TRUE(DeleteFolderRecursive(W(dir.path() / "qk/bak/windows/x_bak_1")));
  EXPECT_FALSE(fs::exists(dir.path() / "qk/bak/windows/x_bak_1"));
  EXPECT_TRUE(fs::exists(dir.path() / "outside/keep.txt"));  // the link was not followed
  EXPECT_FALSE(DeleteFolderRecursive(W(dir.path() / "qk/bak/windows/x_bak_1")));  // gone already

  EXPECT_TRUE(PathIsInside(W(dir.path() / "qk/bak"), g_ideFolder));
  EXPECT_FALSE(PathIsInside(W(dir.path() / "qk/bak/../../qk-other"), g_ideFolder));
  g_ideFolder = saved;
}

TEST(StrUtilTest, ResourceNameList) {
  qk::test::TempDir dir;
  dir.Write("demo/资源/Logo.png", "p");
  dir.Write("demo/资源/bg.bmp", "b");
  fs::create_directory(dir.path() / "demo/资源/sub");
  const CurrentProjectInfo saved = CurrentProject;
  CurrentProject.sourceFolder = wxString::FromUTF8((dir.path() / "demo").string());
  EXPECT_EQ(BuildResourceNameList("LO"), "Logo.png?4");
  EXPECT_EQ(BuildResourceNameList("  lo "), "Logo.png?4");
  wxString all = BuildResourceNameList("");
  EXPECT_TRUE(all == "Logo.png?4:bg.bmp?4" || all == "bg.bmp?4:Logo.png?4") << all;
  EXPECT_EQ(BuildResourceNameList("zz"), "");
  CurrentProject.sourceFolder = wxString::FromUTF8((dir.path() / "none").string());
  EXPECT_EQ(BuildResourceNameList(""), "");
  CurrentProject = saved;
}

TEST(StrUtilTest, SamePathIgnoresCase) {
  EXPECT_TRUE(SamePath("/x/Demo.q", "/X/demo.Q"));
  EXPECT_FALSE(SamePath("/x/demo.q", "/x/demo2.q"));
}
