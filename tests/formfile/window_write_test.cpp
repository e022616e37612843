// Writing a design back into its table entry and main.qwin, the handler
// question behind the event entries, and the switches taken at each load.
#include "formfile/window_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/globals.h"
#include "base/services.h"
#include "formfile/ui_file.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "temp_dir.h"

namespace {

class FakeIndex : public IProjectFunctionIndex {
 public:
  bool holds = true;
  std::u16string function;
  bool HoldsProjectFiles() const override { return holds; }
  bool FunctionExists(std::u16string_view name) const override { return name == function; }
};

class WindowWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetMessageBoxHandler([](const wxString&, const wxString&, long style) {
      return DefaultMessageBoxAnswer(style);
    });
    CurrentProject = CurrentProjectInfo();
    CurrentProject.name = "main";
    CurrentProject.sourceFolder = qk::FromUtf8(dir_.path().string());
    CurrentProject.projectFile = qk::FromUtf8((dir_.path() / "main.qkproj").string());
    ASSERT_TRUE(WriteEmptyProjectFile());
    CurrentProject.uiFilePath = qk::FromUtf8((dir_.path() / "main.qwin").string());
    table_ = std::make_unique<WINDOW_TABLE>();
    SetWindowTable(table_.get());
    model_.window.name = u"main";
    model_.window.clientWidth = 10;
    model_.window.clientHeight = 10;
  }
  void TearDown() override {
    SetWindowTable(nullptr);
    SetMessageBoxHandler(previous_);
    CurrentProject = CurrentProjectInfo();
    g_ownCookie = g_useLocalIE = 0;
  }

  qk::test::TempDir dir_;
  std::unique_ptr<WINDOW_TABLE> table_;
  DesignModel model_;
  MessageBoxHandler previous_;
};

}  // namespace

TEST_F(WindowWriteTest, StoresTheTextAndLockedListAndRewritesTheFile) {
  AddWindowEntry(u"窗口 main \"\" 0,0,1,1 | |\n窗口结束", *table_, u"main");
  ControlNode a = MakeNode(CTRL_BUTTON, Rect{1, 1, 2, 2}, u"a");
  a.locked = true;
  model_.nodes.push_back(a);
  ASSERT_TRUE(WriteWindowText(model_));
  const std::u16string text = u"窗口 main \"\" 0,0,10,10 | |\n按钮 a \"\" 1,1,2,2 | |\n窗口结束";
  EXPECT_EQ(table_->entries[0].formText, text);
  EXPECT_EQ(table_->entries[0].lockedList, u"a|");
  EXPECT_EQ(qk::test::ReadBytes(dir_.path() / "main.qwin"), EncodeUtf16Le(u"\uFEFF" + text + u"\n"));
  EXPECT_EQ(ReadProjectValue("DesignInfo", "LockedCtrl"), wxString::FromUTF8("窗口: main a| 窗口结束"));
}

TEST_F(WindowWriteTest, AWindowThatLeftTheTableWritesNothing) {
  AddWindowEntry(u"窗口 other \"\" 0,0,1,1 | |\n窗口结束", *table_, u"other");
  EXPECT_TRUE(WriteWindowText(model_));
  EXPECT_EQ(table_->entries[0].formText, u"窗口 other \"\" 0,0,1,1 | |\n窗口结束");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "main.qwin"));
}

TEST_F(WindowWriteTest, AFailedWriteKeepsTheOldFileAndTheNewText) {
  AddWindowEntry(u"窗口 main \"\" 0,0,1,1 | |\n窗口结束", *table_, u"main");
  // A folder where the file's temporary sibling would go cannot be replaced.
  CurrentProject.uiFilePath = qk::FromUtf8((dir_.path() / "missing" / "main.qwin").string());
  EXPECT_FALSE(WriteWindowText(model_));
  EXPECT_EQ(table_->entries[0].formText, u"窗口 main \"\" 0,0,10,10 | |\n窗口结束");
}

TEST_F(WindowWriteTest, HandlersComeFromTheIndexOrTheProjectsSources) {
  dir_.Write("main.q", "function main_init()\nend\n");
  {
    // No index registered: the sources are listed.
    qk::ScopedService<IProjectFunctionIndex> none(nullptr);
    SetFormContext(nullptr);
    EXPECT_FALSE(ProjectHasFunction(u"main", u"main_初始化"));
    EXPECT_TRUE(ProjectHasFunction(u"main", u"main_init"));
    EXPECT_TRUE(ProjectHasFunction(u"main", u"  main_init"));
    EXPECT_FALSE(ProjectHasFunction(u"main", u"MAIN_INIT"));
    EXPECT_FALSE(ProjectHasFunction(u"main", u""));
  }
  FakeIndex index;
  index.function = u"main_初始化";
  qk::ScopedService<IProjectFunctionIndex> installed(&index);
  EXPECT_TRUE(ProjectHasFunction(u"main", u"main_初始化"));
  EXPECT_FALSE(ProjectHasFunction(u"main", u"main_init"));
  const ProjectFunctions functions;
  EXPECT_EQ(BuildProjectWindowText(model_, functions), u"窗口 main \"\" 0,0,10,10 | 窗口初始化:main_初始化|\n窗口结束");
  // An index holding no file of this project yet: the sources answer.
  index.holds = false;
  EXPECT_TRUE(ProjectHasFunction(u"main", u"main_init"));
  EXPECT_FALSE(ProjectHasFunction(u"main", u"main_初始化"));
}

TEST_F(WindowWriteTest, EachLoadTakesTheSwitchesFromItsMainWindow) {
  g_ownCookie = 1;
  g_useLocalIE = 1;
  dir_.Write("main.qwin", EncodeUtf16Le(u"\uFEFF窗口 窗口0 \"\" 0,0,1,1 使用本地IE:1| |\n窗口结束\n"));
  LoadUiFile(*table_, CurrentProject.uiFilePath);
  EXPECT_EQ(g_ownCookie, 0);
  EXPECT_EQ(g_useLocalIE, 1);
  EmptyWindowTable(*table_);
  dir_.Write("main.qwin", EncodeUtf16Le(u"\uFEFF窗口 main \"\" 0,0,1,1 | |\n窗口结束\n"));
  LoadUiFile(*table_, CurrentProject.uiFilePath);
  EXPECT_EQ(g_useLocalIE, 0);
}

TEST_F(WindowWriteTest, TheSwitchesRewriteOnlyTheMainWindowLine) {
  FakeIndex index;
  index.function = u"main_初始化";
  qk::ScopedService<IProjectFunctionIndex> installed(&index);
  const ProjectFunctions functions;
  // Nothing to rewrite without the main window.
  EXPECT_FALSE(WriteMainWindowSwitches(*table_, u"main", functions, CurrentProject.uiFilePath));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "main.qwin"));
  const std::u16string rest = u"\n标签 标签0 \"a\" 1,1,5,5 | |\n窗口结束";
  ASSERT_TRUE(AddWindowEntry(u"窗口 main \"say \\\"hi\\\" \\\\ o\" 0,0,30,20 背景图片:bg.png|最小化:0| 窗口初始化:main_初始化|" +
                                 rest,
                             *table_, u"main"));
  ASSERT_TRUE(AddWindowEntry(u"窗口 other \"\" 0,0,1,1 | |\n窗口结束", *table_, u"other"));
  g_ownCookie = 1;
  g_useLocalIE = 0;
  ASSERT_TRUE(WriteMainWindowSwitches(*table_, u"main", functions, CurrentProject.uiFilePath));
  // Title (with its escapes), size, look and the defined handler stay.
  const std::u16string line =
      u"窗口 main \"say \\\"hi\\\" \\\\ o\" 0,0,30,20 独立Cookie:1|背景图片:bg.png|最小化:0| 窗口初始化:main_初始化|";
  EXPECT_EQ(table_->entries[0].formText, line + rest);
  EXPECT_EQ(table_->entries[1].formText, u"窗口 other \"\" 0,0,1,1 | |\n窗口结束");
  EXPECT_EQ(g_ownCookie, 1);
  WINDOW_TABLE read;
  LoadUiFile(read, CurrentProject.uiFilePath);
  EXPECT_EQ(read.entries[0].formText, line + rest);
  // Switched off again, the entry leaves the line.
  g_ownCookie = 0;
  ASSERT_TRUE(WriteMainWindowSwitches(*table_, u"main", functions, CurrentProject.uiFilePath));
  EXPECT_EQ(table_->entries[0].formText.find(u"独立Cookie"), std::u16string::npos);
  EXPECT_EQ(g_ownCookie, 0);
}
