// The project tree pane in a running main frame, used as an author uses it:
// clicks and double clicks, context menus and label edits typed through the X
// server.
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "base/strutil.h"
#include "catalogue/symbol_index.h"
#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "frame/desktop.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/viewtree.h"
#include "frame_fixture.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/newfile_dialog.h"
#include "project/symbol_feeder.h"
#include "project/tree_pane.h"
#include "project/tree_properties.h"
#include "tree_test_util.h"
#include "x_input.h"

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";
wxString U(const char* s) { return qk::FromUtf8(s); }

class TreePaneTest : public FrameTest {
 protected:
  void SetUp() override {
    SetWindowTable(&table);
    GetSymbolFeeder().ClearDigests();
    InstallProjectTreePane();
    FrameTest::SetUp();
    frame->ShowPane(kPaneFileView, true, true);
    frame->SetSize(1100, 800);
    qk::test::PumpEvents(100);
    pane = ProjectTreePane();
    ASSERT_NE(pane, nullptr);
  }
  void TearDown() override {
    SetTreeDialogRunner(nullptr);
    FrameTest::TearDown();
    SetWindowTable(nullptr);
    GetSymbolFeeder().ClearDigests();
  }
  void Write(const std::string& rel, const std::string& bytes = kBom) { dir.Write("demo/" + rel, bytes); }
  wxString Src(const std::string& rel) { return JoinPath(CurrentProject.sourceFolder, U(rel.c_str())); }
  // A Windows project "demo" with sources, windows, libraries and resources.
  void FillDemo() {
    qk::test::SetDemoProject(dir);
    std::string far = kBom + "var counter = 0\n";
    for (int i = 2; i < 1030; ++i) far += "\n";
    far += "function far(a, b)\nend\n";
    Write("demo.q", kBom + "var title = 1\nfunction main()\nend\nfunction helper(x)\nend\n");
    Write("far.q", far);
    Write("tools.q", kBom + "function tool()\nend\n");
    Write("lib.qll", "x");
    Write("more/extra.q");
    Write("资源/logo.png", "p");
    Write("资源/notes.txt", "n");
    for (const char* w : {"demo", "about", "settings"}) {
      const std::u16string n = qk::ToU16(U(w));
      AddWindowEntry(u"窗口 " + n + u" \"t\" 0,0,10,10 | |\n窗口结束", table, n);
    }
    SaveUiFile(table, CurrentProject.uiFilePath);
    GetProjectTree().Fill();
    qk::test::PumpEvents(50);
  }
  wxTreeItemId Item(std::initializer_list<const char*> labels) {
    TreeNode* node = GetProjectTree().Root();
    for (const char* label : labels) {
      TreeNode* next = nullptr;
      for (auto& c : node->children)
        if (c->label == U(label) || c->label.StartsWith(U(label) + "(")) next = c.get();
      EXPECT_NE(next, nullptr) << label;
      if (!next) return wxTreeItemId();
      node = next;
    }
    return pane->ItemOf(node);
  }
  // The middle of an item's label in the tree's client coordinates.
  wxPoint PointOf(const wxTreeItemId& item) {
    pane->tree()->EnsureVisible(item);
    qk::test::PumpEvents(30);
    wxRect rect;
    EXPECT_TRUE(pane->tree()->GetBoundingRect(item, rect, true));
    return wxPoint(rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2);
  }
  // Opens the item's context menu with a right click; `step` gets the menu's
  // items and returns the text of the one to click ("" closes the menu).
  void RightClick(const wxTreeItemId& item,
                  std::function<wxString(const std::vector<std::pair<wxString, GtkWidget*>>&, GtkWidget*)> step) {
    int waited = 0;
    bool done = false;
    qk::test::TimerSteps steps([&] {
      GtkWidget* menu = qk::test::ShownPopupMenu();
      if (!menu) return (done = ++waited > 100);
      const auto items = qk::test::PopupMenuItems(menu);
      const wxString choice = step(items, menu);
      bool clicked = false;
      for (const auto& [text, widget] : items)
        if (!choice.empty() && text == choice) {
          qk::test::ClickWidget(widget);
          clicked = true;
          break;
        }
      if (!clicked) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
      return (done = true);
    });
    const wxPoint point = PointOf(item);
    qk::test::FocusTopLevel(frame);
    qk::test::ClickAt(pane->tree(), point, 3);
    qk::test::PumpUntil([&] { return done; }, 8000);
    qk::test::PumpEvents(100);
  }
  static std::vector<wxString> Texts(const std::vector<std::pair<wxString, GtkWidget*>>& items) {
    std::vector<wxString> texts;
    for (const auto& item : items) texts.push_back(item.first);
    return texts;
  }

  qk::test::TempDir dir;
  WINDOW_TABLE table;
  qk::test::RecordedProperties properties;
  CMyProjectsManagerView* pane = nullptr;
};

TEST_F(TreePaneTest, WithoutAProjectThePlaceholderOffersNewAndExistingProjects) {
  CViewTree* tree = pane->tree();
  ASSERT_TRUE(tree->GetRootItem().IsOk());
  EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), U("未加载任何项目"));
  EXPECT_TRUE(tree->IsBold(tree->GetRootItem()));
  std::vector<wxString> shown;
  RightClick(tree->GetRootItem(), [&](const auto& items, GtkWidget*) {
    shown = Texts(items);
    qk::test::SaveScreenshot(frame, "project_tree_placeholder_menu");
    return wxString();
  });
  EXPECT_EQ(shown, (std::vector<wxString>{U("新建项目(N)"), U("现有项目(E)")}));
  // The entries reach the application's open and new commands.
  std::vector<int> reached;
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { reached.push_back(e.GetId()); }, ID_FILE_NEW, ID_FILE_OPEN);
  RightClick(tree->GetRootItem(), [](const auto&, GtkWidget*) { return U("现有项目(E)"); });
  RightClick(tree->GetRootItem(), [](const auto&, GtkWidget*) { return U("新建项目(N)"); });
  EXPECT_EQ(reached, (std::vector<int>{ID_FILE_OPEN, ID_FILE_NEW}));
}

TEST_F(TreePaneTest, RenewingASavedSourceKeepsWhatWasOpen) {
  FillDemo();
  CViewTree* tree = pane->tree();
  tree->Expand(Item({"tools.q"}));
  tree->Expand(Item({"tools.q", "自定义功能"}));
  qk::test::PumpEvents(50);
  Write("tools.q", kBom + "function tool()\nend\nfunction second(y)\nend\n");
  GetProjectTree().RefreshFileSymbols(Src("tools.q"));
  qk::test::PumpEvents(50);
  EXPECT_TRUE(tree->IsExpanded(Item({"tools.q"})));
  EXPECT_TRUE(tree->IsExpanded(Item({"tools.q", "自定义功能"})));
  EXPECT_FALSE(tree->IsExpanded(Item({"tools.q", "全局变量"})));
  EXPECT_EQ(tree->GetChildrenCount(Item({"tools.q", "自定义功能"}), false), 2u);
  EXPECT_TRUE(Item({"tools.q", "自定义功能", "second"}).IsOk());
  qk::test::SaveScreenshot(frame, "project_tree_renewed_source");
}

TEST_F(TreePaneTest, TheFilledTreeShowsTheProject) {
  FillDemo();
  CViewTree* tree = pane->tree();
  EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), U("项目管理-demo"));
  EXPECT_EQ(tree->GetImageList()->GetImageCount(), kTreeImageCount);
  // Open a source's groups so the picture shows symbols too.
  tree->Expand(Item({"demo.q"}));
  tree->Expand(Item({"demo.q", "全局变量"}));
  tree->Expand(Item({"demo.q", "自定义功能"}));
  tree->Expand(Item({"more"}));
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "project_tree_filled");
  std::vector<wxString> top;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk();
       c = tree->GetNextChild(tree->GetRootItem(), cookie))
    top.push_back(tree->GetItemText(c));
  EXPECT_EQ(top, (std::vector<wxString>{"demo.q", "far.q", "tools.q", U("界面"), "QLL", "more", U("资源")}));
}

TEST_F(TreePaneTest, ADoubleClickOnAFunctionOnLine1030OpensItsFileAtTheName) {
  FillDemo();
  CViewTree* tree = pane->tree();
  tree->Expand(Item({"far.q"}));
  tree->Expand(Item({"far.q", "自定义功能"}));
  qk::test::PumpEvents(50);
  const wxTreeItemId fn = Item({"far.q", "自定义功能", "far"});
  ASSERT_TRUE(fn.IsOk());
  const wxPoint point = PointOf(fn);
  qk::test::FocusTopLevel(frame);
  qk::test::ClickAt(tree, point);
  qk::test::ClickAt(tree, point);
  ASSERT_TRUE(qk::test::PumpUntil([&] { return !CodeViews().empty(); }, 3000));
  TestCodeView* view = CodeViews().front();
  EXPECT_TRUE(SamePath(view->GetEditorPath(), Src("far.q")));
  EXPECT_EQ(view->lines, std::vector<int>{1030});
  EXPECT_EQ(view->selected, std::vector<wxString>{"far"});
}

TEST_F(TreePaneTest, AClickShowsPropertiesOfTheProjectASourceAndAWindow) {
  FillDemo();
  CViewTree* tree = pane->tree();
  qk::test::FocusTopLevel(frame);
  qk::test::ClickAt(tree, PointOf(tree->GetRootItem()));
  qk::test::ClickAt(tree, PointOf(Item({"tools.q"})));
  qk::test::ClickAt(tree, PointOf(Item({"界面", "about"})));
  qk::test::PumpEvents(100);
  EXPECT_EQ(properties.requests,
            (std::vector<wxString>{"project demo " + CurrentProject.projectFile, "file tools.q " + Src("tools.q"),
                                   "window about"}));
  EXPECT_TRUE(frame->IsPaneVisible(kPaneProperties));
  EXPECT_EQ(pane->clickedNode(), nullptr);
}

TEST_F(TreePaneTest, MenusByKindWithTheirEnabling) {
  FillDemo();
  struct Case {
    std::initializer_list<const char*> node;
    std::vector<std::string> texts;
    std::vector<std::string> disabled;
  };
  const Case cases[] = {
      {{}, {"生成(B)", "编译(C)", "清理(D)", "打开项目(O)", "添加(A)", "调试(G)", "打开源文件目录(S)", "刷新(R)", "属性(P)..."}, {}},
      {{"more"}, {"插入资源(I)", "打开资源目录(O)", "刷新(R)"}, {}},
      {{"资源", "logo.png"}, {"打开", "删除", "重命名"}, {}},
      {{"界面"}, {"新建窗口(N)", "删除(D)", "重命名(R)", "属性"}, {"删除(D)", "重命名(R)", "属性"}},
      {{"界面", "demo"}, {"新建窗口(N)", "删除(D)", "重命名(R)", "属性"}, {"删除(D)", "重命名(R)"}},
      {{"界面", "about"}, {"新建窗口(N)", "删除(D)", "重命名(R)", "属性"}, {}},
      {{"demo.q"}, {"打开(O)", "删除(D)", "重命名(R)", "属性"}, {"删除(D)", "重命名(R)"}},
      {{"tools.q"}, {"打开(O)", "删除(D)", "重命名(R)", "属性"}, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::vector<std::string> texts, disabled;
    const wxTreeItemId item = c.node.size() ? Item(c.node) : pane->tree()->GetRootItem();
    RightClick(item, [&](const auto& items, GtkWidget*) {
      for (const auto& [text, widget] : items) {
        texts.push_back(qk::ToUtf8(text));
        if (!gtk_widget_get_sensitive(widget)) disabled.push_back(qk::ToUtf8(text));
      }
      if (index == 0) qk::test::SaveScreenshot(frame, "project_tree_project_menu");
      return wxString();
    });
    EXPECT_EQ(texts, c.texts) << index;
    EXPECT_EQ(disabled, c.disabled) << index;
    ++index;
  }
  // Nothing for the library node and the symbol groups.
  for (const wxTreeItemId& item : {Item({"QLL"}), Item({"demo.q", "全局变量"})})
    EXPECT_EQ(std::unique_ptr<wxMenu>(pane->MenuFor(pane->NodeOf(item))), nullptr);
}

TEST_F(TreePaneTest, DebugIsEnabledOnlyWithAProjectAndNoRun) {
  const std::tuple<bool, bool, bool> cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& [open, running, enabled] : cases) {
    CurrentProject.open = open;
    frame->m_bRunActive = running;
    EXPECT_EQ(TreeMenuItemEnabled(ID_QK_DEBUGRUN), enabled) << open << running;
  }
  frame->m_bRunActive = false;
}

TEST_F(TreePaneTest, RenamingByTypingTheLabel) {
  FillDemo();
  const wxTreeItemId item = Item({"tools.q"});
  RightClick(item, [](const auto&, GtkWidget*) { return U("重命名(R)"); });
  wxTextCtrl* edit = nullptr;
  ASSERT_TRUE(qk::test::PumpUntil([&] { return (edit = pane->tree()->GetEditControl()) != nullptr; }, 3000));
  qk::test::PumpEvents(100);
  // Ctrl+C copies the label the node had.
  qk::test::TapKeys({"Control_L", "c"});
  EXPECT_EQ(GetClipboardText(), "tools.q");
  qk::test::TapKeys({"Control_L", "a"});
  qk::test::TypeText("gadgets.q");
  qk::test::SaveScreenshot(frame, "project_tree_label_edit");
  qk::test::TapKeys({"Return"});
  ASSERT_TRUE(qk::test::PumpUntil([&] { return fs::exists(dir.path() / "demo/gadgets.q"); }, 3000));
  EXPECT_FALSE(fs::exists(dir.path() / "demo/tools.q"));
  EXPECT_EQ(pane->tree()->GetItemText(Item({"gadgets.q"})), "gadgets.q");
  // A name that would leave the folder is refused like a clash.
  RightClick(Item({"gadgets.q"}), [](const auto&, GtkWidget*) { return U("重命名(R)"); });
  ASSERT_TRUE(qk::test::PumpUntil([&] { return pane->tree()->GetEditControl() != nullptr; }, 3000));
  qk::test::PumpEvents(100);
  qk::test::TapKeys({"Control_L", "a"});
  qk::test::TypeText("../out.q");
  qk::test::TapKeys({"Return"});
  ASSERT_TRUE(qk::test::PumpUntil([&] { return !boxes.boxes().empty(); }, 3000));
  EXPECT_EQ(boxes.boxes().back().text, U("文件名: ../out.q已经存在,请重新命名!"));
  EXPECT_TRUE(fs::exists(dir.path() / "demo/gadgets.q"));
  EXPECT_FALSE(fs::exists(dir.path() / "out.q"));
}

TEST_F(TreePaneTest, DeletingASourceFromItsMenu) {
  FillDemo();
  boxes.set_answer(wxYES);
  RightClick(Item({"tools.q"}), [](const auto&, GtkWidget*) { return U("删除(D)"); });
  ASSERT_TRUE(qk::test::PumpUntil([&] { return !fs::exists(dir.path() / "demo/tools.q"); }, 3000));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, U("是否删除 ") + Src("tools.q") + " ");
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = pane->tree()->GetRootItem();
  for (wxTreeItemId c = pane->tree()->GetFirstChild(root, cookie); c.IsOk(); c = pane->tree()->GetNextChild(root, cookie))
    EXPECT_NE(pane->tree()->GetItemText(c), "tools.q");
}

// Answers the modal dialog as an author does: once it shows, the name is
// typed into its first edit and OK is clicked.
TreeDialogRunner TypeIntoDialog(const std::string& name, const std::string& screenshot,
                                std::function<void(wxDialog&)> check) {
  return [=](wxDialog& dialog) {
    bool typed = false;
    qk::test::TimerSteps steps([&] {
      if (!dialog.IsShown()) return false;
      if (!typed) {
        check(dialog);
        qk::test::SaveScreenshot(&dialog, screenshot);
        EXPECT_TRUE(qk::test::LayoutFaults(&dialog).empty());
        qk::test::FocusTopLevel(&dialog);
        wxTextCtrl* edit = nullptr;
        for (wxWindow* child : dialog.GetChildren())
          if (!edit) edit = dynamic_cast<wxTextCtrl*>(child);
        edit->SetFocus();
        edit->SelectAll();
        qk::test::TypeText(name);
        typed = true;
        return false;
      }
      wxWindow* ok = dialog.FindWindow(wxID_OK);
      qk::test::ClickAt(ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
      return true;
    });
    return dialog.ShowModal();
  };
}

TEST_F(TreePaneTest, ANewWindowFromTheUiMenu) {
  FillDemo();
  SetTreeDialogRunner(TypeIntoDialog("w9", "project_tree_new_window_dialog", [](wxDialog& dialog) {
    auto* dlg = dynamic_cast<CDiaNewQWin*>(&dialog);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetTitle(), U("新建子窗口"));
    EXPECT_EQ(dlg->nameEdit->GetValue(), U("<输入名称>"));
    EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(221, 232, 245));
  }));
  RightClick(Item({"界面"}), [](const auto&, GtkWidget*) { return U("新建窗口(N)"); });
  ASSERT_TRUE(qk::test::PumpUntil([&] { return fs::exists(dir.path() / "demo/w9.q"); }, 5000));
  qk::test::PumpEvents(100);
  EXPECT_TRUE(Item({"界面", "w9"}).IsOk());
  EXPECT_TRUE(Item({"w9.q"}).IsOk());
}

TEST_F(TreePaneTest, ANewSourceFromTheProjectMenu) {
  FillDemo();
  SetTreeDialogRunner(TypeIntoDialog("fresh", "project_tree_new_file_dialog", [&](wxDialog& dialog) {
    auto* dlg = dynamic_cast<CDiaNewFile*>(&dialog);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetTitle(), U("新建文件"));
    EXPECT_EQ(dlg->folderEdit->GetValue(), CurrentProject.sourceFolder);
  }));
  // The entry sits in the project menu's 添加 submenu.
  pane->SetClickedNode(GetProjectTree().ProjectNode());
  pane->RunCommand(ID_TREE_NEW_SOURCE);
  ASSERT_TRUE(qk::test::PumpUntil([&] { return fs::exists(dir.path() / "demo/fresh.q"); }, 5000));
  qk::test::PumpEvents(100);
  EXPECT_EQ(qk::test::ReadBytes(dir.path() / "demo/fresh.q"), kBom);
  EXPECT_TRUE(Item({"fresh.q"}).IsOk());
  EXPECT_FALSE(CodeViews().empty());
}

TEST_F(TreePaneTest, AResourceThatIsAProgramIsNotOpened) {
  FillDemo();
  Write("资源/run.sh", "#!/bin/sh\n");
  fs::permissions(dir.path() / "demo/资源/run.sh", fs::perms::owner_all);
  Write("资源/app.desktop", "[Desktop Entry]\n");
  GetProjectTree().Fill();
  std::vector<wxString> launched;
  LaunchHandler previous = SetLaunchHandler([&](LaunchKind, const wxString& target) {
    launched.push_back(target);
    return true;
  });
  for (const char* name : {"run.sh", "app.desktop", "logo.png"}) {
    const TreeNode* node = pane->NodeOf(Item({"资源", name}));
    pane->OpenNode(const_cast<TreeNode*>(node));
  }
  SetLaunchHandler(previous);
  EXPECT_EQ(launched, std::vector<wxString>{Src("资源/logo.png")});
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_TRUE(boxes.boxes()[0].text.StartsWith(Src("资源/run.sh")));
}

}  // namespace
