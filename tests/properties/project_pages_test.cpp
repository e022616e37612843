// The project, source-file and window-node pages without a window: their
// rows from the current project, the version fields stored in the project
// file, the browser switches written into main.qwin, and the renames, which
// change the table and the documents only after the project tree renamed.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/globals.h"
#include "base/services.h"
#include "formfile/ui_file.h"
#include "formfile/window_write.h"
#include "formtext/window_table.h"
#include "formtext/window_text.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "propcore/project_pages.h"
#include "propcore/value_parse.h"
#include "main_line.h"
#include "temp_dir.h"
#include "tree_test_util.h"

namespace fs = std::filesystem;

namespace {

// The project tree and the documents as the pages see them: the file rename
// happens on disk when answered yes, every call is kept.
class FakePagesHost : public IProjectPagesHost {
 public:
  qk::build::VersionFields& VersionInfo() override { return fields; }
  bool RenameSourceFile(const std::u16string& path, const std::u16string& newName) override {
    calls.push_back(u"file " + path + u" " + newName);
    if (!answer) return false;
    const fs::path from = fs::u8path(qk::ToUtf8(qk::FromU16(path)));
    fs::rename(from, from.parent_path() / fs::u8path(qk::ToUtf8(qk::FromU16(newName))));
    return true;
  }
  bool RenameWindowNode(const std::u16string& oldName, const std::u16string& newName) override {
    calls.push_back(u"node " + oldName + u" " + newName);
    return answer;
  }
  void DocumentsRenamed(const std::u16string& oldWindow, const std::u16string& newWindow,
                        const std::u16string& oldPath, const std::u16string& newPath) override {
    calls.push_back(u"docs " + oldWindow + u">" + newWindow + u" " + oldPath + u">" + newPath);
  }
  bool MainDesignOpen() override { return designOpen; }
  void SaveAll() override { calls.push_back(u"save"); }

  qk::build::VersionFields fields;
  std::vector<std::u16string> calls;
  bool answer = true;
  bool designOpen = false;
};

std::u16string U(const wxString& s) { return qk::ToU16(s); }
wxString W(const std::u16string& s) { return qk::FromU16(s); }

class ProjectPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qk::test::SetDemoProject(dir);
    g_ownCookie = g_useLocalIE = 0;
    for (const char* f : {"demo/demo.q", "demo/util.q", "demo/more/extra.q"}) dir.Write(f, "");
    EmptyWindowTable(GetWindowTable());
    ASSERT_TRUE(AddWindowEntry(kMain, GetWindowTable(), u"demo"));
    ASSERT_TRUE(AddWindowEntry(u"窗口 util \"工具\" 0,0,200,100 | |\n窗口结束", GetWindowTable(), u"util"));
    previousBox = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      boxes.push_back(U(text));
      return DefaultMessageBoxAnswer(style);
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(previousBox);
    EmptyWindowTable(GetWindowTable());
    CurrentProject = CurrentProjectInfo();
    g_projectPlatform = ProjectPlatform::Windows;
    g_ownCookie = g_useLocalIE = 0;
  }
  std::u16string Src(const std::u16string& name) const { return U(JoinPath(CurrentProject.sourceFolder, W(name))); }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const PropertyRow& r : pane.rows) names.push_back(r.name);
    return names;
  }
  // Types a text into a row as the grid does and runs the page's handler.
  ChangeOutcome Type(const std::u16string& row, const std::u16string& text) {
    PropertyRow* r = pane.Find(row);
    EXPECT_NE(r, nullptr) << qk::ToUtf8(W(row));
    if (!r) return {};
    r->value.text = text;
    return OnPropertyChanged(pane, nullptr, *r);
  }
  ChangeOutcome Switch(const std::u16string& row, bool on) {
    PropertyRow* r = pane.Find(row);
    EXPECT_NE(r, nullptr);
    if (!r) return {};
    r->value.truth = on;
    return OnPropertyChanged(pane, nullptr, *r);
  }
  std::u16string Shown(const std::u16string& row) {
    PropertyRow* r = pane.Find(row);
    return r ? r->value.text : u"<none>";
  }
  std::u16string TableText(const std::u16string& window) {
    const int i = FindWindowEntry(GetWindowTable(), window);
    return i < 0 ? u"<none>" : GetWindowTable().entries[uint32_t(i)].formText;
  }

  static constexpr char16_t kMain[] =
      u"窗口 demo \"主窗口\" 0,0,420,300 背景颜色:255|最大化:1| |\n"
      u"按钮 按钮0 \"确定\" 315,235,380,263 默认按钮:1|| |\n"
      u"窗口结束";
  qk::test::TempDir dir;
  FakePagesHost host;
  qk::ScopedService<IProjectPagesHost> registered{&host};
  PaneModel pane;
  std::vector<std::u16string> boxes;
  MessageBoxHandler previousBox;
};

TEST_F(ProjectPagesTest, VersionCheckTakesFourSixteenBitPartsBetweenSingleDots) {
  struct Case {
    const char16_t* text;
    bool valid;
  };
  const Case cases[] = {
      {u"1.2.3.4", true},     {u"0.0.0.0", true},    {u"65535.0.65535.1", true}, {u"007.1.2.3", true},
      {u"1.2.3", false},      {u"1..2.3.4", false},  {u"1.2.3.x", false},        {u" 1.2.3.4", false},
      {u"1.2.3.4 ", false},   {u"1.2.3.", false},    {u".1.2.3", false},         {u"1.2.3.4.5", false},
      {u"65536.1.1.1", false}, {u"1.2.3.99999999999", false}, {u"", false},     {u"...", false},
      {u"１.2.3.4", false},   {u"-1.2.3.4", false},  {u"+1.2.3.4", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFourPartVersion(c.text), c.valid) << qk::ToUtf8(W(c.text));
}

TEST_F(ProjectPagesTest, WindowsProjectPageShowsFactsVersionFieldsAndSwitches) {
  host.fields.productName = u"演示";
  host.fields.fileVersion = u"2.0.0.1";
  g_useLocalIE = 1;
  ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
  EXPECT_EQ(pane.kind, PK_PROJECT);
  EXPECT_EQ(pane.shownName, U(CurrentProject.projectFile));
  EXPECT_EQ(pane.Groups(), (std::vector<std::u16string>{u"基本", u"项目", u"项目信息", u"其他"}));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"文件名", u"完整路径", u"启动文件", u"项目名称", u"项目类型",
                                                  u"项目语言", u"产品名称", u"文件描述", u"文件版本", u"产品版本",
                                                  u"内部名称", u"公司名称", u"版权信息", u"独立Cookie",
                                                  u"使用本地IE"}));
  EXPECT_FALSE(pane.Find(u"文件名")->enabled);
  EXPECT_FALSE(pane.Find(u"完整路径")->enabled);
  EXPECT_EQ(pane.Find(u"启动文件")->type, RowType::ReadOnlyText);
  EXPECT_EQ(Shown(u"启动文件"), u"demo.q");
  EXPECT_EQ(Shown(u"项目类型"), u"Windows");
  EXPECT_EQ(Shown(u"项目语言"), u"中文");
  EXPECT_EQ(Shown(u"产品名称"), u"演示");
  EXPECT_EQ(Shown(u"文件版本"), u"2.0.0.1");
  EXPECT_EQ(Shown(u"版权信息"), host.fields.legalCopyright);
  EXPECT_FALSE(pane.Find(u"独立Cookie")->value.truth);
  EXPECT_TRUE(pane.Find(u"使用本地IE")->value.truth);
  for (const PropertyRow& r : pane.rows) EXPECT_FALSE(r.Modified());
  // A cloud project has no type text; an English one says so.
  g_projectPlatform = ProjectPlatform::Cloud;
  CurrentProject.language = 1;
  ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
  EXPECT_EQ(Shown(u"项目类型"), u"");
  EXPECT_EQ(Shown(u"项目语言"), u"英文");
}

TEST_F(ProjectPagesTest, AndroidProjectPageShowsOnlyThePackageName) {
  g_projectPlatform = ProjectPlatform::Android;
  const wxString before = g_apkPackagePrefix;
  g_apkPackagePrefix = "com.demo.app";
  ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
  g_apkPackagePrefix = before;
  EXPECT_EQ(pane.Groups(), (std::vector<std::u16string>{u"基本", u"项目", u"项目配置"}));
  ASSERT_NE(pane.Find(u"项目包名"), nullptr);
  EXPECT_EQ(Shown(u"项目包名"), u"com.demo.app");
  EXPECT_FALSE(pane.Find(u"项目包名")->enabled);
  EXPECT_EQ(Shown(u"项目类型"), u"Android");
  EXPECT_EQ(pane.Find(u"产品名称"), nullptr);
  EXPECT_EQ(pane.Find(u"独立Cookie"), nullptr);
}

TEST_F(ProjectPagesTest, VersionRowsStoreInTheProjectFileOrGiveTheirMessage) {
  struct Case {
    const char16_t* row;
    const char16_t* text;
    const char16_t* key;
    bool stored;
    const char16_t* message;
  };
  const char16_t* file = u"请输入4位数字,中间用'.'隔开,例如:1.2.3.4";
  const char16_t* product = u"请输入4位数字,中间用'.'隔开，如:1.2.3.4";
  const Case cases[] = {
      {u"文件版本", u"1.2.3.4", u"FileVersion", true, u""},
      {u"文件版本", u"1.2.3", u"FileVersion", false, file},
      {u"文件版本", u"1..2.3.4", u"FileVersion", false, file},
      {u"文件版本", u"1.2.3.x", u"FileVersion", false, file},
      {u"文件版本", u" 1.2.3.4", u"FileVersion", false, file},
      {u"文件版本", u"1.2.3.", u"FileVersion", false, file},
      {u"文件版本", u"70000.1.1.1", u"FileVersion", false, file},
      {u"文件版本", u"", u"FileVersion", false, u""},
      {u"产品版本", u"9.8.7.6", u"ProductVersion", true, u""},
      {u"产品版本", u".1.2.3", u"ProductVersion", false, product},
      {u"产品名称", u"我的产品", u"ProductName", true, u""},
      {u"产品名称", u"", u"ProductName", false, u""},
      {u"文件描述", u"描述", u"FileDescription", true, u""},
      {u"内部名称", u"inner", u"InternalName", true, u""},
      {u"公司名称", u"", u"CompanyName", false, u""},
      {u"版权信息", u"(c) 2026", u"LegalCopyright", true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qk::ToUtf8(W(std::u16string(c.row) + u" " + c.text)));
    ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
    const std::u16string before = Shown(c.row);
    const std::u16string fileBefore = U(ReadProjectValue("VersionInfo", W(c.key)));
    const ChangeOutcome out = Type(c.row, c.text);
    EXPECT_EQ(out.message, c.message);
    // A refused or emptied version row is set back; an emptied plain row is not.
    EXPECT_EQ(out.setBack, !c.stored && std::u16string(c.row).find(u"版本") != std::u16string::npos);
    // The page is rebuilt from the stored values.
    EXPECT_EQ(pane.kind, PK_PROJECT);
    EXPECT_EQ(Shown(c.row), c.stored ? std::u16string(c.text) : before);
    EXPECT_FALSE(pane.Find(c.row)->Modified());
    EXPECT_EQ(U(ReadProjectValue("VersionInfo", W(c.key))), c.stored ? std::u16string(c.text) : fileBefore);
  }
  EXPECT_EQ(host.fields.fileVersion, u"1.2.3.4");
  EXPECT_EQ(host.fields.productVersion, u"9.8.7.6");
  EXPECT_EQ(host.fields.productName, u"我的产品");
  EXPECT_EQ(host.fields.legalCopyright, u"(c) 2026");
  EXPECT_EQ(host.fields.companyName, qk::build::VersionFields().companyName);
}

TEST_F(ProjectPagesTest, OwnCookieRewritesTheMainWindowLineAndMainQwinAtOnce) {
  ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
  Switch(u"独立Cookie", true);
  EXPECT_EQ(g_ownCookie, 1);
  EXPECT_TRUE(pane.Find(u"独立Cookie")->value.truth);
  // Title, size, look and the control lines stay; the switch joins the line.
  const std::u16string line = u"窗口 demo \"主窗口\" 0,0,420,300 独立Cookie:1|背景颜色:255|最大化:1| |";
  EXPECT_EQ(MainWindowLineOnDisk(), line);
  EXPECT_EQ(TableText(u"demo"), line + u"\n按钮 按钮0 \"确定\" 315,235,380,263 默认按钮:1|| |\n窗口结束");
  EXPECT_EQ(TableText(u"util"), u"窗口 util \"工具\" 0,0,200,100 | |\n窗口结束");
  Switch(u"使用本地IE", true);
  EXPECT_EQ(MainWindowLineOnDisk(), u"窗口 demo \"主窗口\" 0,0,420,300 独立Cookie:1|使用本地IE:1|背景颜色:255|最大化:1| |");
  Switch(u"独立Cookie", false);
  Switch(u"使用本地IE", false);
  EXPECT_EQ(g_useLocalIE, 0);
  EXPECT_EQ(MainWindowLineOnDisk(), u"窗口 demo \"主窗口\" 0,0,420,300 背景颜色:255|最大化:1| |");
  // The switches read back from the table are the ones written.
  Switch(u"使用本地IE", true);
  g_useLocalIE = 0;
  ApplyMainWindowSwitches(GetWindowTable(), u"demo");
  EXPECT_EQ(g_useLocalIE, 1);
  EXPECT_EQ(g_ownCookie, 0);
}

TEST_F(ProjectPagesTest, WithTheMainDesignOpenOnlyTheSwitchChanges) {
  host.designOpen = true;
  ShowProjectRows(pane, u"demo", U(CurrentProject.projectFile));
  Switch(u"独立Cookie", true);
  EXPECT_EQ(g_ownCookie, 1);
  EXPECT_EQ(TableText(u"demo"), kMain);
  EXPECT_FALSE(fs::exists(fs::u8path(qk::ToUtf8(CurrentProject.uiFilePath))));
  // The design's next write carries it.
  DesignModel model;
  ReadWindowText(kMain, model);
  model.window.name = u"demo";
  g_ownCookie = 1;
  WindowTextProject project;
  project.projectName = u"demo";
  EXPECT_NE(BuildWindowText(model, project).find(u"独立Cookie:1|"), std::u16string::npos);
}

TEST_F(ProjectPagesTest, FilePageRenamesOnDiskFirstThenTheWindowAndTheDocuments) {
  ShowFileRows(pane, u"util.q", Src(u"util.q"));
  EXPECT_EQ(pane.kind, PK_FILE);
  EXPECT_EQ(pane.shownName, Src(u"util.q"));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"文件名", u"完整路径"}));
  EXPECT_TRUE(pane.Find(u"文件名")->enabled);
  EXPECT_FALSE(pane.Find(u"完整路径")->enabled);
  const ChangeOutcome out = Type(u"文件名", u" Tools.Q ");
  EXPECT_TRUE(out.message.empty());
  EXPECT_FALSE(out.setBack);
  EXPECT_EQ(host.calls, (std::vector<std::u16string>{
                            u"file " + Src(u"util.q") + u" tools.q",
                            u"docs util>tools " + Src(u"util.q") + u">" + Src(u"tools.q"),
                        }));
  EXPECT_TRUE(fs::exists(dir / "demo/tools.q"));
  // The window named like the file follows, in the table and in main.qwin.
  EXPECT_EQ(FindWindowEntry(GetWindowTable(), u"util"), -1);
  EXPECT_EQ(TableText(u"tools"), u"窗口 tools \"工具\" 0,0,200,100 | |\n窗口结束");
  WINDOW_TABLE read;
  LoadUiFile(read, CurrentProject.uiFilePath);
  EXPECT_GE(FindWindowEntry(read, u"tools"), 0);
  EXPECT_EQ(pane.shownName, Src(u"tools.q"));
  EXPECT_EQ(Shown(u"文件名"), u"tools.q");
  EXPECT_EQ(Shown(u"完整路径"), Src(u"tools.q"));
  EXPECT_FALSE(pane.Find(u"文件名")->Modified());
}

TEST_F(ProjectPagesTest, FileInAFolderKeepsItAndAPlainFileRenamesNoWindow) {
  const std::u16string path = U(JoinPath(JoinPath(CurrentProject.sourceFolder, "more"), "extra.q"));
  ShowFileRows(pane, u"extra.q", path);
  Type(u"文件名", u"Other.q");
  const std::u16string newPath = U(JoinPath(JoinPath(CurrentProject.sourceFolder, "more"), "other.q"));
  EXPECT_EQ(host.calls.back(), u"docs > " + path + u">" + newPath);
  EXPECT_EQ(Shown(u"完整路径"), newPath);
  EXPECT_EQ(GetWindowTable().count, 2u);
}

TEST_F(ProjectPagesTest, FileRenameRefusalsAndFailuresChangeNothing) {
  struct Case {
    const char16_t* file;
    const char16_t* typed;
    bool answer;
    const char16_t* message;
    bool askedTree;
  };
  const Case cases[] = {
      {u"demo.q", u"start.q", true, u"", false},                              // the entry file
      {u"util.q", u"tools.txt", true, u"", false},                            // no ".q"
      {u"util.q", u"tools", true, u"", false},
      {u"util.q", u" util.q ", true, u"", false},                             // the same name
      {u"util.q", u"Demo.q", true, u"demo.q 不是一个合适的名称，请检查!", false},  // a window's name
      {u"util.q", u"1abc.q", true, u"1abc.q 不是一个合适的名称，请检查!", false},  // not a name
      {u"util.q", u"tools.q", false, u"重命名失败", true},                      // the tree failed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qk::ToUtf8(W(c.typed)));
    host.calls.clear();
    host.answer = c.answer;
    ShowFileRows(pane, c.file, Src(c.file));
    const ChangeOutcome out = Type(u"文件名", c.typed);
    EXPECT_TRUE(out.setBack);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(Shown(u"文件名"), c.file);
    EXPECT_EQ(host.calls.size(), c.askedTree ? 1u : 0u);
    EXPECT_EQ(TableText(u"util"), u"窗口 util \"工具\" 0,0,200,100 | |\n窗口结束");
    EXPECT_TRUE(fs::exists(dir / "demo" / fs::u8path(qk::ToUtf8(W(c.file)))));
  }
  // The entry file's own row cannot be edited.
  ShowFileRows(pane, u"demo.q", Src(u"demo.q"));
  EXPECT_FALSE(pane.Find(u"文件名")->enabled);
}

TEST_F(ProjectPagesTest, WindowNodeRenamesTheTreeFirstThenTheTableAndSavesAll) {
  ShowWindowNodeRows(pane, u"util");
  EXPECT_EQ(pane.kind, PK_WINDOWNODE);
  EXPECT_EQ(pane.Groups(), std::vector<std::u16string>{u"杂项"});
  EXPECT_EQ(Shown(u"<名称>"), u"窗口节点");
  EXPECT_FALSE(pane.Find(u"<名称>")->enabled);
  EXPECT_TRUE(pane.Find(u"窗口名称")->enabled);
  const ChangeOutcome out = Type(u"窗口名称", u"  设置 ");
  EXPECT_TRUE(out.message.empty());
  EXPECT_EQ(host.calls, (std::vector<std::u16string>{u"node util 设置",
                                                     u"docs util>设置 " + Src(u"util.q") + u">" + Src(u"设置.q"),
                                                     u"save"}));
  EXPECT_EQ(TableText(u"设置"), u"窗口 设置 \"工具\" 0,0,200,100 | |\n窗口结束");
  WINDOW_TABLE read;
  LoadUiFile(read, CurrentProject.uiFilePath);
  EXPECT_GE(FindWindowEntry(read, u"设置"), 0);
  EXPECT_EQ(pane.shownName, u"设置");
  EXPECT_EQ(Shown(u"窗口名称"), u"设置");
}

TEST_F(ProjectPagesTest, WindowNodeRefusalsAndFailuresSetTheRowBack) {
  // The main window keeps its name; its row cannot be edited.
  ShowWindowNodeRows(pane, u"demo");
  EXPECT_FALSE(pane.Find(u"窗口名称")->enabled);
  EXPECT_TRUE(Type(u"窗口名称", u"other").setBack);
  EXPECT_TRUE(host.calls.empty());
  struct Case {
    const char16_t* typed;
    bool answer;
    const char16_t* message;
  };
  const Case cases[] = {
      {u"Demo", true, u"Demo 不是一个合适的名称，请检查!"},
      {u"9lives", true, u"9lives 不是一个合适的名称，请检查!"},
      {u"util", true, u"util 不是一个合适的名称，请检查!"},
      {u"tools", false, u"重命名节点失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qk::ToUtf8(W(c.typed)));
    host.answer = c.answer;
    ShowWindowNodeRows(pane, u"util");
    const ChangeOutcome out = Type(u"窗口名称", c.typed);
    EXPECT_TRUE(out.setBack);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(Shown(u"窗口名称"), u"util");
    EXPECT_GE(FindWindowEntry(GetWindowTable(), u"util"), 0);
  }
  EXPECT_EQ(host.calls, std::vector<std::u16string>{u"node util tools"});
}

}  // namespace
