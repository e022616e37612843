#include "projectfile/project_file.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>

#include "platform/wxtext.h"
#include "project_test_util.h"
#include "base/globals.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::U8;
using qk::test::W;

namespace {

const std::string kDecl = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>";

std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) {
    if (!out.empty()) out += "\r\n";
    out += l;
  }
  return out;
}

const std::string kDemoFile =
    Lines({kDecl.c_str(), "<Project>", "<ProjInfo>", "<EnterFile>demo.q</EnterFile>", "<Language>0</Language>",
           "<Version>7.0</Version>", "<ExeIco/>", "<Platform>pc</Platform>", "</ProjInfo>", "</Project>"});

class ProjectFileTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    file_ = work_.path() / "demo" / "demo.qkproj";
    fs::create_directories(file_.parent_path());
    CurrentProject.projectFile = W(file_);
  }
  std::string Bytes() const { return qk::test::ReadBytes(file_); }
  fs::path file_;
};

}  // namespace

TEST_F(ProjectFileTest, ANewFileHasTheFiveEmptyKeys) {
  ASSERT_TRUE(WriteEmptyProjectFile());
  EXPECT_EQ(Bytes(), Lines({kDecl.c_str(), "<Project>", "<ProjInfo>", "<EnterFile/>", "<Language/>", "<Version/>",
                            "<ExeIco/>", "<Platform/>", "</ProjInfo>", "</Project>"}));
  for (auto [k, v] : {std::pair{"EnterFile", "demo.q"}, {"Language", "0"}, {"Version", "7.0"}, {"Platform", "pc"}})
    ASSERT_TRUE(SetProjectValue("ProjInfo", k, v));
  EXPECT_EQ(Bytes(), kDemoFile);
}

TEST_F(ProjectFileTest, KeysAndSectionsAreAppendedAtTheEnd) {
  work_.Write("demo/demo.qkproj", kDemoFile);
  EXPECT_EQ(ReadProjectValue("ProjInfo", "PackageName"), "");
  EXPECT_EQ(ReadProjectValue("VersionInfo", "FileVersion"), "");
  ASSERT_TRUE(SetProjectValue("ProjInfo", "PackageName", "aa.bb"));
  ASSERT_TRUE(SetProjectValue("VersionInfo", "FileVersion", "1.0"));
  ASSERT_TRUE(SetProjectValue("ProjInfo", "ExeIco", "a.ico"));
  ASSERT_TRUE(SetProjectValue("ProjInfo", "Platform", ""));
  EXPECT_EQ(Bytes(), Lines({kDecl.c_str(), "<Project>", "<ProjInfo>", "<EnterFile>demo.q</EnterFile>",
                            "<Language>0</Language>", "<Version>7.0</Version>", "<ExeIco>a.ico</ExeIco>",
                            "<Platform/>", "<PackageName>aa.bb</PackageName>", "</ProjInfo>", "<VersionInfo>",
                            "<FileVersion>1.0</FileVersion>", "</VersionInfo>", "</Project>"}));
  EXPECT_EQ(ReadProjectValue("VersionInfo", "FileVersion"), "1.0");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProjectFileTest, ValuesAreEscapedAndComeBack) {
  work_.Write("demo/demo.qkproj", kDemoFile);
  const wxString value = U8("a<b>&c \"引号\" 'x'\r\nnext");
  ASSERT_TRUE(SetProjectValue("VersionInfo", "CompanyName", value));
  EXPECT_NE(Bytes().find("<CompanyName>a&lt;b&gt;&amp;c \"引号\" 'x'&#13;\nnext</CompanyName>"), std::string::npos);
  EXPECT_EQ(ReadProjectValue("VersionInfo", "CompanyName"), value);
}

TEST_F(ProjectFileTest, AByteOrderMarkIsKeptAndTheRootNameIsNotTested) {
  work_.Write("demo/demo.qkproj", "\xEF\xBB\xBF" + kDecl + "\r\n<Other><ProjInfo><EnterFile>x.q</EnterFile></ProjInfo></Other>");
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "x.q");
  ASSERT_TRUE(SetProjectValue("ProjInfo", "Language", "1"));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF" + Lines({kDecl.c_str(), "<Other>", "<ProjInfo>", "<EnterFile>x.q</EnterFile>",
                                              "<Language>1</Language>", "</ProjInfo>", "</Other>"}));
}

TEST_F(ProjectFileTest, WithoutAPathNothingIsWritten) {
  CurrentProject.projectFile.clear();
  EXPECT_FALSE(SetProjectValue("ProjInfo", "Language", "1"));
  EXPECT_EQ(ReadProjectValue("ProjInfo", "Language"), "");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProjectFileTest, BrokenBytesDoNotLoad) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  const std::string cases[] = {
      "",
      "just text",
      kDecl,
      "garbage <Project/>",                           // text outside the root
      "<Project/> tail",
      "<Project/><Project/>",                         // two roots
      kDecl + "<Project><ProjInfo>",                  // truncated
      kDecl + "<Project></ProjInfo>",                  // mismatched
      std::string("<Project>\0</Project>", 20),       // a NUL byte
      "<Project>\xFF\xFE</Project>",                 // not UTF-8
      "\xFF\xFE<\0P\0/\0>\0",                        // UTF-16
      deep,                                          // deeply nested and unclosed
      "<Project>&#xD800;</Project>",                 // a reference to no character
      "<Project a=\"&#x110000;\"/>",
  };
  for (const std::string& c : cases) {
    ProjectDocument doc;
    EXPECT_FALSE(doc.Parse(c)) << c.substr(0, 40);
  }
}

TEST_F(ProjectFileTest, DeepDocumentsReadAndWriteWithoutRecursion) {
  std::string deep = "<Project>";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  deep += "</Project>";
  ProjectDocument doc;
  ASSERT_TRUE(doc.Parse(deep));
  doc.Write("ProjInfo", "Language", "1");
  const std::string out = doc.Serialize();
  ProjectDocument again;
  ASSERT_TRUE(again.Parse(out));
  EXPECT_EQ(again.Read("ProjInfo", "Language"), "1");
}

TEST_F(ProjectFileTest, HugeFilesAreTreatedAsDamaged) {
  std::string huge = kDecl + "<Project><ProjInfo><EnterFile>";
  huge.append(kMaxProjectFileBytes, 'x');
  huge += "</EnterFile></ProjInfo></Project>";
  work_.Write("demo/demo.qkproj", huge);
  Answer({wxCANCEL});
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], U8("项目管理文件(.qkproj)损坏，自动修复点击是，否则点击否！"));
  EXPECT_EQ(fs::file_size(file_), huge.size());  // refused repair: untouched
}

TEST_F(ProjectFileTest, RefusedRepairReadsEmptyAndWritesNothing) {
  work_.Write("demo/demo.qkproj", "<Project><Proj");
  Answer({wxCANCEL, wxCANCEL});
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "");
  EXPECT_FALSE(WriteProjectFileValue("ProjInfo", "Language", "1"));
  EXPECT_EQ(Bytes(), "<Project><Proj");
  EXPECT_EQ(Boxes().size(), 2u);  // asked once per operation
}

TEST_F(ProjectFileTest, RepairWritesAFreshFileWhosePlatformFollowsMainQwin) {
  struct Case {
    std::string qwin;
    const char* platform;
  } cases[] = {
      {"\xFF\xFE\x97\x7A\xE3\x53", "pc"},
      {"\xEF\xBB\xBF<?xml version='1.0'?>", "android"},
      {"<?xml version='1.0'?>", "android"},
      {"", "pc"},
  };
  for (const Case& c : cases) {
    if (c.qwin.empty())
      fs::remove(work_.path() / "demo/demo/main.qwin");
    else
      work_.Write("demo/demo/main.qwin", c.qwin);
    work_.Write("demo/demo.qkproj", "garbage <Language>1</Language>");
    ClearBoxes();
    EXPECT_EQ(ReadProjectValue("ProjInfo", "Platform"), c.platform);
    EXPECT_EQ(Boxes().size(), 1u);
    // The language the damaged file still named is kept.
    EXPECT_EQ(Bytes(), Lines({kDecl.c_str(), "<Project>", "<ProjInfo>", "<EnterFile>demo.q</EnterFile>",
                              "<Language>1</Language>", "<Version>7.0</Version>", "<ExeIco/>",
                              (std::string("<Platform>") + c.platform + "</Platform>").c_str(), "</ProjInfo>",
                              "</Project>"}));
  }
  work_.Write("demo/demo.qkproj", "");
  EXPECT_EQ(ReadProjectValue("ProjInfo", "Language"), "0");
}

TEST_F(ProjectFileTest, RepairTakesTheProjectsOwnNewestBackup) {
  // Project "my_proj": its own backups match by the whole name, not by the
  // part before the first underscore.
  file_ = work_.path() / "my_proj" / "my_proj.qkproj";
  CurrentProject.projectFile = W(file_);
  const fs::path root = home_.path() / "autobak/windows";
  const std::string older = kDecl + "<Project><ProjInfo><EnterFile>old.q</EnterFile></ProjInfo></Project>";
  const std::string newer = kDecl + "<Project><ProjInfo><EnterFile>new.q</EnterFile></ProjInfo></Project>";
  fs::create_directories(root / "my_autobak_20240101000000");
  work_.Write("my_proj/my_proj.qkproj", "broken");
  auto put = [&](const std::string& folder, const std::string& bytes) {
    fs::create_directories(root / folder);
    std::ofstream(root / folder / "my_proj.qkproj", std::ios::binary) << bytes;
  };
  put("my_autobak_20250101000000", newer);  // another project "my"
  put("my_proj_autobak_20230101000000", older);
  put("my_proj_autobak_20240101000000", newer);
  put("my_proj_autobak_20990101000000", "also broken");  // a backup that does not load is passed over
  put("my_proj_autobak_2024", newer);                    // not a time stamp
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "new.q");
  EXPECT_EQ(Bytes(), newer);

  // A project "my" does not take "my_proj"'s backups.
  file_ = work_.path() / "my" / "my.qkproj";
  CurrentProject.projectFile = W(file_);
  work_.Write("my/my.qkproj", "broken");
  fs::remove_all(root / "my_autobak_20250101000000");
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "my.q");
}

TEST_F(ProjectFileTest, AFailedRepairIsReported) {
  CurrentProject.projectFile = W(work_.path() / "missing-folder" / "x.qkproj");
  EXPECT_EQ(ReadProjectValue("ProjInfo", "EnterFile"), "");
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1], U8("自动修复失败，请手动处理！"));
}

TEST(ApkPackageNameTest, Rules) {
  const wxString ends = wxString::FromUTF8("APK的包名格式错误：包名不能以.符号结尾,请修改!");
  const wxString afterDot = wxString::FromUTF8("APK的包名格式错误：符号.的后面必须有小写字母,请修改!");
  const wxString letters = wxString::FromUTF8("APK的包名格式错误：包名只允许小写字母,请修改!");
  const wxString dots = wxString::FromUTF8("APK的包名格式错误：包名必须包含一个或二个点,请修改!");
  struct Case {
    const char* name;
    wxString problem;
  } cases[] = {
      {"aa.bb", ""},
      {"aa.bb.cc", ""},
      {"com.qk", ""},
      {"", wxString::FromUTF8("请输入包名!")},
      {"aa", dots},
      {"aa.bb.cc.dd", dots},
      {"aa.", ends},
      {"aa.bb.", ends},
      {"aa.1b", afterDot},
      {"aa.Bb", afterDot},
      {"aa..bb", afterDot},
      {"aA.bb", letters},
      {"a1.bb", letters},
      {"a_b.cc", letters},
      {"中.文", letters},
      {".aa.bb", letters},  // the first part may not be empty
      {".", ends},
  };
  for (const Case& c : cases) EXPECT_EQ(ApkPackageNameProblem(wxString::FromUTF8(c.name)), c.problem) << c.name;
}

TEST(PlainFileNameTest, OnlyNamesDirectlyInsideAFolder) {
  for (const char* ok : {"demo.q", "a b.q", "..q", "中文.q"}) EXPECT_TRUE(IsPlainFileName(wxString::FromUTF8(ok))) << ok;
  for (const char* bad : {"", ".", "..", "../x.q", "a/b.q", "a\\b.q", "/etc/passwd"})
    EXPECT_FALSE(IsPlainFileName(wxString::FromUTF8(bad))) << bad;
  EXPECT_FALSE(IsPlainFileName(wxString("a\0b", 3)));
}
