#include "app/environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "install_dir.h"
#include "platform/msgbox.h"
#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"

namespace fs = std::filesystem;

namespace {

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
      boxes.push_back(text);
      captions.push_back(caption);
      return DefaultMessageBoxAnswer(style);
    });
  }
  void TearDown() override {
    SetMessageBoxHandler({});
    g_settingsPath.clear();
    ResetSettingsToDefaults();
  }
  EnvironmentResult Run() { return InitEnvironment(wxString::FromUTF8(install.program())); }

  qk::test::InstallDir install;
  std::vector<wxString> boxes, captions;
};

}  // namespace

TEST_F(EnvironmentTest, FirstStartPreparesFoldersAndSettingsFile) {
  ASSERT_EQ(Run(), EnvironmentResult::Ready);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_ideFolder, wxString::FromUTF8(install.str()));
  for (const char* top : {"bak", "autobak"})
    for (const char* sub : {"windows", "android", "云应用"})
      EXPECT_TRUE(fs::is_directory(install.path() / top / sub)) << top << "/" << sub;
  EXPECT_EQ(qk::test::ReadBytes(install.path() / "MainSettings.ini"), "\xFF\xFE");
  EXPECT_EQ(g_backupFolders[3], wxString::FromUTF8((install.path() / "bak" / "云应用").string()));
  EXPECT_EQ(g_exeStubPath, wxString::FromUTF8((install.path() / "exebak.bak").string()));
  // A second start keeps the file as it is.
  install.Write("MainSettings.ini", std::string("\xFF\xFE[\0A\0]\0", 8));
  ASSERT_EQ(Run(), EnvironmentResult::Ready);
  EXPECT_EQ(qk::test::ReadBytes(install.path() / "MainSettings.ini").size(), 8u);
}

TEST_F(EnvironmentTest, MissingOrBrokenFilesEndStartUpWithTheirMessage) {
  struct Case {
    const char* file;
    const char* replacement;  // null: remove the file
    std::vector<const char*> messages;
  };
  // A catalogue loader reports its own failure before start-up says what failed.
  const Case cases[] = {
      {"api.xml", nullptr, {"无法定位api.xml文件,可能文件被破坏,请重新安装,或者联系官方"}},
      {"api.xml", "<?xml version=\"1.0\"?><root><unclosed>", {"未能定位到APIXML文件!", "初始化API管理对象失败!"}},
      {"win32api.xml", nullptr, {"未能定位到win32api.xml文件!", "初始化Win32API管理对象失败!"}},
      {"win32api.xml", "\x01\x02garbage", {"未能定位到win32api.xml文件!", "初始化Win32API管理对象失败!"}},
      {"control.xml", nullptr, {"初始化控件XML对象失败!"}},
      {"control.xml", "<a", {"初始化控件XML对象失败!"}},
      {"exebak.bak", nullptr, {"无法定位exebak.bak文件,可能文件被破坏,请重新安装"}},
  };
  // The same with the files read ahead on a thread: what it could not read
  // is read again at start-up, which says why.
  for (bool ahead : {false, true}) {
    for (const Case& c : cases) {
      qk::test::InstallDir dir;
      if (c.replacement) dir.Write(c.file, c.replacement);
      else dir.Remove(c.file);
      if (ahead) StartReadingCatalogues(wxString::FromUTF8(dir.program()));
      boxes.clear();
      captions.clear();
      EXPECT_EQ(InitEnvironment(wxString::FromUTF8(dir.program())), EnvironmentResult::Fatal) << c.file << ahead;
      ASSERT_EQ(boxes.size(), c.messages.size()) << c.file;
      for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i], wxString::FromUTF8(c.messages[i]));
        EXPECT_EQ(captions[i], "QK");
      }
      EXPECT_FALSE(fs::exists(dir.path() / "bak")) << "nothing prepared after a fatal check";
    }
  }
}

TEST_F(EnvironmentTest, CataloguesReadAheadAreTheOnesReadAtStartUp) {
  ASSERT_EQ(Run(), EnvironmentResult::Ready);
  const size_t platforms = g_apiCatalogue.platforms.size(), controls = g_controlCatalogue.controls.size();
  ASSERT_GT(platforms, 0u);
  ASSERT_GT(controls, 0u);
  InitApiCatalogue();
  InitControlCatalogue();
  StartReadingCatalogues(wxString::FromUTF8(install.program()));
  ASSERT_EQ(Run(), EnvironmentResult::Ready);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_apiCatalogue.platforms.size(), platforms);
  EXPECT_EQ(g_controlCatalogue.controls.size(), controls);

  // What was read for another install folder is not taken.
  qk::test::InstallDir broken;
  broken.Write("control.xml", "<a");
  StartReadingCatalogues(wxString::FromUTF8(install.program()));
  EXPECT_EQ(InitEnvironment(wxString::FromUTF8(broken.program())), EnvironmentResult::Fatal);
  EXPECT_EQ(boxes, std::vector<wxString>{wxString::FromUTF8("初始化控件XML对象失败!")});
}

TEST_F(EnvironmentTest, AFileNamedBakIsLeftAlone) {
  install.Write("bak", "not a folder");
  ASSERT_EQ(Run(), EnvironmentResult::Ready);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(fs::is_regular_file(install.path() / "bak"));
  EXPECT_TRUE(fs::is_directory(install.path() / "autobak" / "android"));
}

TEST_F(EnvironmentTest, ABackupFolderThatCannotBeMadeCutsThePreparationShort) {
  // A dangling link in autobak's place: it does not exist, and it cannot be made.
  fs::create_symlink(install.path() / "nowhere" / "autobak", install.path() / "autobak");
  install.Write("MainSettings.ini", std::string("\xFF\xFE", 2));
  EnvironmentResult result = Run();
  ASSERT_EQ(result, EnvironmentResult::Partial);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], wxString::FromUTF8("创建备份文件夹失败"));
  EXPECT_TRUE(g_settingsPath.empty());
  EXPECT_EQ(g_autoBackupMinutes.load(), 60);
}
