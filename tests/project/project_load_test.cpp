#include "project/project_load.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>

#include "formfile/window_table.h"
#include "platform/wxtext.h"
#include "project/current_project.h"
#include "project/frame_service.h"
#include "projectfile/project_file.h"
#include "project/recent.h"
#include "project_test_util.h"
#include "base/globals.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::U8;
using qk::test::W;

namespace {

class LoadTest : public ProjectTest {
 protected:
  // Records what the load asks of the frame.
  wxString Path(const std::string& rel) const { return W(work_.path() / rel); }
  void WriteProjectFile(const std::string& rel, const std::string& platform, const std::string& enter = "p.q",
                        const std::string& language = "0") {
    work_.Write(rel, "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n<Project><ProjInfo><EnterFile>" +
                         enter + "</EnterFile><Language>" + language + "</Language><Platform>" + platform +
                         "</Platform></ProjInfo></Project>");
  }

  const std::vector<int>& progress_ = frameService_.progress;
  const std::vector<wxString>& scanned_ = loaded_sources_;
  const std::vector<wxString>& opened_ = frameService_.opened;
  const std::vector<wxString>& designs_ = frameService_.designs;
  const std::vector<wxString>& status_ = frameService_.status;
  const std::vector<ProjectPlatform>& switched_ = opened_platforms_;
};

}  // namespace

TEST_F(LoadTest, LoadingAnotherProjectTellsTheOpenOneClosed) {
  int closed = 0;
  qk::Subscription sub = qk::Subscribe<qk::events::ProjectClosed>([&](const qk::events::ProjectClosed&) { ++closed; });
  ASSERT_TRUE(LoadProject(MakeProject("first")));
  EXPECT_EQ(closed, 0) << "no project was open";
  ASSERT_TRUE(LoadProject(MakeProject("second")));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CurrentProject.name, "second");
}

TEST_F(LoadTest, AWindowsProjectBecomesCurrent) {
  const wxString file = MakeProject("demo");
  fs::remove_all(work_.path() / "demo/生成");
  fs::remove_all(work_.path() / "demo/编译");
  ASSERT_TRUE(LoadProject(file));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CurrentProject.folder, Path("demo"));
  EXPECT_EQ(CurrentProject.name, "demo");
  EXPECT_EQ(CurrentProject.projectFile, file);
  EXPECT_EQ(CurrentProject.sourceFolder, Path("demo/demo"));
  EXPECT_EQ(CurrentProject.entryFile, Path("demo/demo/demo.q"));
  EXPECT_EQ(CurrentEntryFileName(), "demo.q");
  EXPECT_EQ(CurrentProject.uiFilePath, Path("demo/demo/main.qwin"));
  EXPECT_EQ(CurrentProject.buildFolder, W(work_.path() / "demo" / "生成"));
  EXPECT_EQ(CurrentProject.compileFolder, W(work_.path() / "demo" / "编译"));
  EXPECT_TRUE(fs::is_directory(work_.path() / "demo/生成"));
  EXPECT_TRUE(fs::is_directory(work_.path() / "demo/编译"));
  EXPECT_TRUE(CurrentProject.open);
  EXPECT_TRUE(g_projectLoaded);
  EXPECT_EQ(g_projectPlatform, ProjectPlatform::Windows);
  ASSERT_EQ(GetWindowTable().count, 1u);
  EXPECT_EQ(std::u16string(GetWindowTable().entries[0].name), u"demo");
  EXPECT_EQ(designs_, std::vector<wxString>{"demo"});
  EXPECT_EQ(status_, (std::vector<wxString>{U8("正在加载项目:demo..."), U8("准备就绪")}));
  EXPECT_EQ(scanned_, std::vector<wxString>{Path("demo/demo/demo.q")});
  EXPECT_EQ(switched_, std::vector<ProjectPlatform>{ProjectPlatform::Windows});
  EXPECT_EQ(GetRecentFile(0), file);
}

TEST_F(LoadTest, ProgressCountsTheSourcesWithoutReaching100) {
  const wxString file = MakeProject("demo");
  for (const char* n : {"b.q", "c.q", "d.Q", "notes.txt", "e.qwin"}) work_.Write(std::string("demo/demo/") + n, "x");
  ASSERT_TRUE(LoadProject(file));
  EXPECT_EQ(progress_, (std::vector<int>{0, 25, 50, 75}));
  EXPECT_EQ(scanned_.size(), 4u);
}

TEST_F(LoadTest, RefusalsLeaveThePreviousProjectWhole) {
  const wxString good = MakeProject("good");
  ASSERT_TRUE(LoadProject(good));
  const CurrentProjectInfo before = CurrentProject;
  const uint32_t windows = GetWindowTable().count;

  fs::create_directories(work_.path() / "p/p");
  work_.Write("p/p/main.qwin", "\xFF\xFE");
  fs::create_directories(work_.path() / "nosrc");
  fs::create_directories(work_.path() / "noqwin/noqwin");
  fs::create_directories(work_.path() / "cloudish/cloudish");
  const wxString broken = U8("项目配置文件出错!");
  struct Case {
    std::string rel, platform, enter, language;
    wxString message;
  } cases[] = {
      {"p/p.qkproj", "android", "", "0", broken},
      {"p/p.qkproj", "android", "p.q", "2", broken},
      {"p/p.qkproj", "android", "p.q", "-1", broken},
      {"p/p.qkproj", "android", "../../outside.q", "0", broken},
      {"p/p.qkproj", "android", "sub/p.q", "0", broken},
      {"p/p.qkproj", "android", "/etc/passwd", "0", broken},
      {"p/p.qkproj", "android", "..", "0", broken},
      {"nosrc/nosrc.qkproj", "android", "p.q", "0", U8("项目配置文件出错,不能定位项目源文件目录!")},
      {"noqwin/noqwin.qkproj", "android", "p.q", "0", U8("项目配置文件出错,不能定位界面资源文件!")},
      {"noqwin/noqwin.qkproj", "pc", "p.q", "0", U8("项目配置文件出错,不能定位界面资源文件!")},
      {"p/.qkproj", "pc", "p.q", "0", U8("项目配置文件出错,不能定位项目源文件目录!")},
  };
  for (const Case& c : cases) {
    WriteProjectFile(c.rel, c.platform, c.enter, c.language);
    ClearBoxes();
    EXPECT_FALSE(LoadProject(Path(c.rel))) << c.rel << " " << c.enter << " " << c.language;
    EXPECT_EQ(Boxes(), std::vector<wxString>{c.message}) << c.rel << " " << c.enter;
    EXPECT_EQ(CurrentProject.projectFile, before.projectFile);
    EXPECT_EQ(CurrentProject.name, before.name);
    EXPECT_EQ(CurrentProject.sourceFolder, before.sourceFolder);
    EXPECT_EQ(g_projectPlatform, ProjectPlatform::Windows);
    EXPECT_EQ(GetWindowTable().count, windows);
  }
  // An entry file that is a link out of the source folder.
  WriteProjectFile("p/p.qkproj", "android", "link.q");
  fs::create_symlink(work_.path() / "outside.q", work_.path() / "p/p/link.q");
  work_.Write("outside.q", "x");
  ClearBoxes();
  EXPECT_FALSE(LoadProject(Path("p/p.qkproj")));
  EXPECT_EQ(Boxes(), std::vector<wxString>{broken});
  // Writes of the previous project still land in its own file.
  ASSERT_TRUE(SetProjectValue("VersionInfo", "CompanyName", "me"));
  EXPECT_EQ(ReadProjectValueAt(good, "VersionInfo", "CompanyName"), "me");
}

TEST_F(LoadTest, LanguageIsReadAsADecimalNumber) {
  fs::create_directories(work_.path() / "p/p");
  work_.Write("p/p/main.qwin", "\xFF\xFE");
  for (auto [text, language] : {std::pair{"", 0}, {"1", 1}, {" 1", 1}, {"1abc", 1}, {"x", 0}}) {
    WriteProjectFile("p/p.qkproj", "pc", "p.q", text);
    EXPECT_TRUE(LoadProject(Path("p/p.qkproj"))) << text;
    EXPECT_EQ(CurrentProject.language, language) << text;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoadTest, ACloudProjectNeedsNoUiFile) {
  fs::create_directories(work_.path() / "c/c");
  WriteProjectFile("c/c.qkproj", "CLOUD", "c.q");
  ASSERT_TRUE(LoadProject(Path("c/c.qkproj")));
  EXPECT_EQ(g_projectPlatform, ProjectPlatform::Cloud);
  EXPECT_EQ(CurrentProject.uiFilePath, "");
  EXPECT_EQ(opened_, std::vector<wxString>{Path("c/c/c.q")});
  EXPECT_EQ(switched_, std::vector<ProjectPlatform>{ProjectPlatform::Cloud});
}

TEST_F(LoadTest, AnUnknownPlatformKeepsThePreviousOne) {
  fs::create_directories(work_.path() / "p/p");
  WriteProjectFile("p/p.qkproj", "mars");
  ClearBoxes();
  EXPECT_FALSE(LoadProject(Path("p/p.qkproj")));  // taken for Windows: main.qwin is needed
  EXPECT_EQ(Boxes(), std::vector<wxString>{U8("项目配置文件出错,不能定位界面资源文件!")});
  g_projectPlatform = ProjectPlatform::Cloud;
  EXPECT_TRUE(LoadProject(Path("p/p.qkproj")));
  EXPECT_EQ(g_projectPlatform, ProjectPlatform::Cloud);
}

TEST_F(LoadTest, AnAndroidProjectLeavesTheWindowTableAlone) {
  ASSERT_TRUE(LoadProject(MakeProject("win")));
  ASSERT_EQ(GetWindowTable().count, 1u);
  const wxString android = MakeProject("droid", 1);
  ASSERT_TRUE(WriteProjectFileValueAt(android, "ProjInfo", "PackageName", "aa.bb"));
  g_apkPackagePrefix = "com.qk";
  ASSERT_TRUE(LoadProject(android));
  EXPECT_EQ(g_projectPlatform, ProjectPlatform::Android);
  EXPECT_EQ(GetWindowTable().count, 1u);
  EXPECT_EQ(g_apkPackagePrefix, "aa.bb");
  EXPECT_EQ(opened_, std::vector<wxString>{Path("droid/droid/droid.q")});
  EXPECT_EQ(CurrentProject.uiFilePath, Path("droid/droid/main.qwin"));
}

TEST_F(LoadTest, ADamagedFileIsOfferedForRepairOncePerRead) {
  const wxString file = MakeProject("demo", 0, 1);
  work_.Write("demo/demo.qkproj", "<Project><ProjInfo><Language>1</Language>");
  Answer({wxCANCEL, wxCANCEL, wxCANCEL});
  EXPECT_FALSE(LoadProject(file));
  const wxString damaged = U8("项目管理文件(.qkproj)损坏，自动修复点击是，否则点击否！");
  EXPECT_EQ(Boxes(), (std::vector<wxString>{damaged, damaged, U8("项目配置文件出错!")}));
  ClearBoxes();
  EXPECT_TRUE(LoadProject(file));  // accepting the repair
  EXPECT_EQ(Boxes(), std::vector<wxString>{damaged});
  EXPECT_EQ(CurrentProject.language, 1);
  EXPECT_EQ(ReadProjectValue("ProjInfo", "Platform"), "pc");
}

TEST_F(LoadTest, ANameWithoutTheExtensionLosesItsLastSevenCharacters) {
  fs::create_directories(work_.path() / "ab/ab");
  work_.Write("ab/ab/main.qwin", "\xFF\xFE");
  WriteProjectFile("ab/ab1234567", "pc", "ab.q");
  ASSERT_TRUE(LoadProject(Path("ab/ab1234567")));
  EXPECT_EQ(CurrentProject.name, "ab");
}

TEST_F(LoadTest, SaveAllReportsTheDesignsResult) {
  EXPECT_TRUE(SaveAllDocuments());
  frameService_.failDesignTexts = true;
  EXPECT_FALSE(SaveAllDocuments());
  // A save that fails keeps the documents and the project open.
  const wxString file = MakeProject("demo");
  EXPECT_FALSE(LoadProject(file));
  EXPECT_FALSE(CurrentProject.open);
}

TEST_F(LoadTest, NamesFromTheProjectFileStayInTheSourceFolder) {
  ASSERT_TRUE(LoadProject(MakeProject("demo")));
  EXPECT_EQ(ProjectPathInSourceFolder("app.ico"), Path("demo/demo/app.ico"));
  work_.Write("secret.ico", "x");
  fs::create_symlink(work_.path() / "secret.ico", work_.path() / "demo/demo/link.ico");
  for (const char* bad : {"", "../secret.ico", "sub/a.ico", "/etc/passwd", "..", "link.ico"})
    EXPECT_EQ(ProjectPathInSourceFolder(bad), "") << bad;
}

TEST_F(LoadTest, ListingFilesAndPictures) {
  for (const char* n : {"b.q", "A.Q", "c.qwin", "d.txt"}) work_.Write(std::string("src/") + n, "x");
  std::vector<wxString> files;
  EXPECT_TRUE(ListFilesInFolder("*.q", W(work_.path() / "src") + "/", files));
  EXPECT_EQ(files, (std::vector<wxString>{W(work_.path() / "src/A.Q"), W(work_.path() / "src/b.q")}));
  files.clear();
  EXPECT_FALSE(ListFilesInFolder("*.zip", W(work_.path() / "src") + "/", files));
  EXPECT_FALSE(ListFilesInFolder("*.q", W(work_.path() / "missing") + "/", files));
  EXPECT_FALSE(ListFilesInFolder("*.q", W(work_.path()) + "/" + wxString('x', 300) + "/", files));

  CurrentProject.sourceFolder = W(work_.path() / "src");
  for (const char* n : {"资源/Logo.PNG", "资源/a.jpeg", "资源/b.gif", "资源/c.ico", "资源/d.bmp", "资源/e.jpg", "资源/f.txt"})
    work_.Write(std::string("src/") + n, "x");
  fs::create_directories(work_.path() / "src/资源/folder.png");
  wxArrayString pictures;
  ListResourceImages(pictures);
  EXPECT_EQ(std::vector<wxString>(pictures.begin(), pictures.end()),
            (std::vector<wxString>{"Logo.PNG", "b.gif", "c.ico", "d.bmp", "e.jpg"}));
}
