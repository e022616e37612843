// The project tree's pages in the properties pane of a running frame: the
// author clicks the project, a source file and a window node in the tree and
// types into their rows through the X server.
#include <gtk/gtk.h>
#include <wx/propgrid/manager.h>
#include <wx/treectrl.h>

#include <filesystem>

#include "app/wiring.h"
#include "base/project_service.h"
#include "build_ui/current_project.h"
#include "designer/designdoc.h"
#include "formfile/window_write.h"
#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "formtext/window_text.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/viewtree.h"
#include "frame_fixture.h"
#include "grid_keys.h"
#include "main_line.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/project_service.h"
#include "project/project_tree.h"
#include "project/tree_pane.h"
#include "projectfile/project_file.h"
#include "propcore/project_pages.h"
#include "properties/propertieswnd.h"
#include "tree_test_util.h"
#include "x_input.h"

namespace fs = std::filesystem;

namespace {

using qk::test::PumpEvents;

wxString U(const char* s) { return wxString::FromUTF8(s); }

class ProjectPagesGuiTest : public FrameTest {
 protected:
  void SetUp() override {
    SetWindowTable(&table);
    SetPaneFactory(kPaneProperties, [](wxWindow* parent) { return new CPropertiesWnd(parent, kPaneProperties); });
    InstallProjectTreePane();
    FrameTest::SetUp();
    InstallDesignerWiring();
    projects = std::make_unique<qk::ScopedService<IProjectService>>(&GetProjectService());
    previousBox = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      boxes.push_back(text);
      return DefaultMessageBoxAnswer(style);
    });
    qk::test::SetDemoProject(dir);
    dir.Write("demo/demo.q", "\xEF\xBB\xBF");
    dir.Write("demo/util.q", "\xEF\xBB\xBF");
    dir.Write("demo/about.q", "\xEF\xBB\xBF");
    AddWindowEntry(u"窗口 demo \"主窗口\" 0,0,420,300 | |\n窗口结束", table, u"demo");
    AddWindowEntry(u"窗口 about \"关于\" 0,0,200,100 | |\n窗口结束", table, u"about");
    SaveUiFile(table, CurrentProject.uiFilePath);
    // The project file's own version fields, loaded as a project's opening does.
    SetProjectValue("VersionInfo", "ProductName", "DemoTool");
    SetProjectValue("VersionInfo", "FileVersion", "3.1.0.7");
    ResetProjectVersionInfo();
    LoadProjectVersionInfo();
    g_ownCookie = g_useLocalIE = 0;
    GetProjectTree().Fill();
    frame->ShowPane(kPaneFileView, true, true);
    frame->ShowPane(kPaneProperties, true, true);
    // The output panes give their room to the properties grid.
    frame->ShowPane(kPaneOutput, false, false);
    frame->ShowPane(kPaneFunctionDescription, false, false);
    frame->SetSize(1300, 960);
    PumpEvents(150);
    props = CPropertiesWnd::Instance();
    ASSERT_NE(props, nullptr);
    tree = ProjectTreePane();
    ASSERT_NE(tree, nullptr);
    qk::test::FocusTopLevel(frame);
  }
  void TearDown() override {
    SetMessageBoxHandler(previousBox);
    projects.reset();
    FrameTest::TearDown();
    SetWindowTable(nullptr);
    CurrentProject = CurrentProjectInfo();
    ResetProjectVersionInfo();
    g_ownCookie = g_useLocalIE = 0;
  }
  // Clicks the tree item of the labels, from the project node down.
  void ClickNode(std::initializer_list<const char*> labels) {
    TreeNode* node = GetProjectTree().Root();
    for (const char* label : labels) {
      TreeNode* next = nullptr;
      for (auto& c : node->children)
        if (c->label == U(label)) next = c.get();
      ASSERT_NE(next, nullptr) << label;
      node = next;
    }
    const wxTreeItemId item = tree->ItemOf(node);
    tree->tree()->EnsureVisible(item);
    PumpEvents(30);
    wxRect rect;
    ASSERT_TRUE(tree->tree()->GetBoundingRect(item, rect, true));
    qk::test::ClickAt(tree->tree(), wxPoint(rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2));
    PumpEvents(120);
  }
  wxPGProperty* Row(const char* row) { return props->grid()->GetPropertyByName(U(row)); }
  wxString Shown(const char* row) {
    wxPGProperty* p = Row(row);
    return p ? p->GetValueAsString() : wxString("<none>");
  }
  void TypeInto(const char* row, const std::string& text) { qk::test::TypeIntoRow(props->grid()->GetGrid(), row, text); }
  void KeyInto(const char* row, const std::string& key) { qk::test::KeyIntoRow(props->grid()->GetGrid(), row, key); }
  WINDOW_TABLE table;
  qk::test::TempDir dir;
  std::unique_ptr<qk::ScopedService<IProjectService>> projects;
  MessageBoxHandler previousBox;
  std::vector<wxString> boxes;
  CPropertiesWnd* props = nullptr;
  CMyProjectsManagerView* tree = nullptr;
};

}  // namespace

TEST_F(ProjectPagesGuiTest, TheProjectPageShowsTheLoadedFieldsAndStoresTypedOnes) {
  ClickNode({});
  ASSERT_EQ(props->model().kind, PK_PROJECT);
  EXPECT_EQ(Shown("文件名"), "demo");
  EXPECT_EQ(Shown("完整路径"), CurrentProject.projectFile);
  EXPECT_EQ(Shown("产品名称"), "DemoTool");
  EXPECT_EQ(Shown("文件版本"), "3.1.0.7");
  EXPECT_EQ(Shown("项目类型"), "Windows");
  EXPECT_FALSE(Row("文件名")->IsEnabled());
  qk::test::SaveScreenshot(frame, "project_page_rows");

  TypeInto("文件版本", "1.2.3");
  EXPECT_EQ(boxes, std::vector<wxString>{U("请输入4位数字,中间用'.'隔开,例如:1.2.3.4")});
  EXPECT_EQ(Shown("文件版本"), "3.1.0.7") << "the row gets its text back";
  EXPECT_EQ(g_versionInfo.fileVersion, u"3.1.0.7");
  TypeInto("产品版本", "1.2.3.");
  EXPECT_EQ(boxes.back(), U("请输入4位数字,中间用'.'隔开，如:1.2.3.4"));
  TypeInto("文件版本", "1.2.3.4");
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Shown("文件版本"), "1.2.3.4");
  EXPECT_EQ(g_versionInfo.fileVersion, u"1.2.3.4");
  EXPECT_EQ(ReadProjectValue("VersionInfo", "FileVersion"), "1.2.3.4");
  TypeInto("产品名称", "");
  EXPECT_EQ(Shown("产品名称"), "DemoTool") << "an emptied field stores nothing";
  TypeInto("公司名称", "Acme");
  EXPECT_EQ(g_versionInfo.companyName, u"Acme");
  EXPECT_EQ(ReadProjectValue("VersionInfo", "CompanyName"), "Acme");
  // The build takes the fields from g_versionInfo at its next run; the next
  // opening of the project reads the same from its file.
  EXPECT_EQ(g_versionInfo.productName, u"DemoTool");
  const qk::build::VersionFields stored = g_versionInfo;
  ResetProjectVersionInfo();
  LoadProjectVersionInfo();
  EXPECT_EQ(g_versionInfo, stored);

  KeyInto("独立Cookie", "Up");  // False to True
  EXPECT_EQ(g_ownCookie, 1);
  EXPECT_EQ(Shown("独立Cookie"), "True");
  EXPECT_EQ(MainWindowLineOnDisk(), u"窗口 demo \"主窗口\" 0,0,420,300 独立Cookie:1| |");
  qk::test::SaveScreenshot(frame, "project_page_after_changes");
}

TEST_F(ProjectPagesGuiTest, AFileNodeRenamesItsFileAndTheWindowOfItsName) {
  ClickNode({"about.q"});
  ASSERT_EQ(props->model().kind, PK_FILE);
  EXPECT_EQ(Shown("文件名"), "about.q");
  EXPECT_TRUE(Row("文件名")->IsEnabled());
  EXPECT_FALSE(Row("完整路径")->IsEnabled());
  TypeInto("文件名", " Info.Q ");
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
  EXPECT_TRUE(fs::exists(dir / "demo/info.q"));
  EXPECT_FALSE(fs::exists(dir / "demo/about.q"));
  EXPECT_EQ(Shown("文件名"), "info.q");
  EXPECT_EQ(Shown("完整路径"), JoinPath(CurrentProject.sourceFolder, "info.q"));
  EXPECT_EQ(FindWindowEntry(table, u"about"), -1);
  EXPECT_GE(FindWindowEntry(table, u"info"), 0);
  // The tree shows both new names.
  TreeNode* project = GetProjectTree().ProjectNode();
  ASSERT_NE(project, nullptr);
  bool file = false;
  for (auto& c : project->children) file |= c->label == "info.q";
  EXPECT_TRUE(file);
  qk::test::SaveScreenshot(frame, "project_page_file_renamed");

  // The entry file cannot be renamed; a refused name is told and set back.
  ClickNode({"demo.q"});
  EXPECT_FALSE(Row("文件名")->IsEnabled());
  ClickNode({"util.q"});
  TypeInto("文件名", "info.q");
  EXPECT_EQ(boxes, std::vector<wxString>{U("info.q 不是一个合适的名称，请检查!")});
  EXPECT_EQ(Shown("文件名"), "util.q");
  TypeInto("文件名", "tools");
  EXPECT_EQ(boxes.size(), 1u) << "a name without .q is set back silently";
  EXPECT_EQ(Shown("文件名"), "util.q");
  EXPECT_TRUE(fs::exists(dir / "demo/util.q"));
}

TEST_F(ProjectPagesGuiTest, AWindowNodeRenamesItsWindowButTheMainWindowKeepsItsName) {
  // The window's design is open: it follows the new name.
  registry.OpenDesignView("about");
  PumpEvents(80);
  auto* design = dynamic_cast<CQKDesignView*>(registry.FindDesignDocByPath("about"));
  ASSERT_NE(design, nullptr);
  ClickNode({"界面", "about"});
  ASSERT_EQ(props->model().kind, PK_WINDOWNODE);
  EXPECT_EQ(Shown("<名称>"), U("窗口节点"));
  EXPECT_EQ(Shown("窗口名称"), "about");
  TypeInto("窗口名称", "credits");
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
  EXPECT_EQ(Shown("窗口名称"), "credits");
  EXPECT_GE(FindWindowEntry(table, u"credits"), 0);
  EXPECT_TRUE(fs::exists(dir / "demo/credits.q"));
  WINDOW_TABLE read;
  LoadUiFile(read, CurrentProject.uiFilePath);
  EXPECT_GE(FindWindowEntry(read, u"credits"), 0);
  ASSERT_EQ(registry.FindDesignDocByPath("credits"), design);
  EXPECT_EQ(design->model().window.name, u"credits");
  EXPECT_EQ(frame->m_strCurDesign, "credits");
  // Its next write goes to the renamed entry.
  table.entries[uint32_t(FindWindowEntry(table, u"credits"))].formText.clear();
  EXPECT_TRUE(design->StoreDesign(ProjectFunctions()));
  EXPECT_EQ(table.entries[uint32_t(FindWindowEntry(table, u"credits"))].formText.rfind(u"窗口 credits \"关于\"", 0), 0u);
  qk::test::SaveScreenshot(frame, "project_page_window_renamed");
  TypeInto("窗口名称", "demo");
  EXPECT_EQ(boxes, std::vector<wxString>{U("demo 不是一个合适的名称，请检查!")});
  EXPECT_EQ(Shown("窗口名称"), "credits");

  ClickNode({"界面", "demo"});
  ASSERT_EQ(props->model().kind, PK_WINDOWNODE);
  EXPECT_FALSE(Row("窗口名称")->IsEnabled());
  TypeInto("窗口名称", "other");
  EXPECT_EQ(Shown("窗口名称"), "demo");
  EXPECT_GE(FindWindowEntry(table, u"demo"), 0);
}
