// The properties pane under the author's hands: a click on a control of a
// design view shows its rows, rows are edited with the keys through the X
// server, each change is one undo step and the rows follow undo.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/propgrid/manager.h>
#include <wx/toolbar.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/wiring.h"
#include "base/code_editor_host.h"
#include "base/globals.h"
#include "designcore/handlers.h"
#include "designcore/host.h"
#include "designcore/property_commands.h"
#include "designer/canvas.h"
#include "designer/designdoc.h"
#include "designer/event_handler.h"
#include "designer/tools.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "editor/text_model.h"
#include "formtext/window_table.h"
#include "frame/context_menus.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame_fixture.h"
#include "grid_keys.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "propcore/kind_tables.h"
#include "propcore/rows.h"
#include "properties/grid_adapter.h"
#include "properties/item_dialogs.h"
#include "properties/propertieswnd.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

const std::u16string kText =
    u"窗口 demo \"演示\" 0,0,420,300 | |\n"
    u"标签 标签0 \"名字\" 20,20,120,40 对齐:0|背景透明:0| |\n"
    u"按钮 按钮0 \"确定\" 315,235,380,263 默认按钮:1|| |\n"
    u"窗口结束";

class PaneGuiTest : public FrameTest {
 protected:
  void SetUp() override {
    SetPaneFactory(kPaneProperties, [](wxWindow* parent) { return new CPropertiesWnd(parent, kPaneProperties); });
    FrameTest::SetUp();
    oldHost = SetDesignHost(&host);
    service = std::make_unique<qk::ScopedService<IPropertiesService>>(&paneService);
    CurrentProject = CurrentProjectInfo();
    CurrentProject.name = "demo";
    table = std::make_unique<WINDOW_TABLE>();
    SetWindowTable(table.get());
    ASSERT_TRUE(AddWindowEntry(kText, *table, u"demo"));
    SetCurrentTool(kNoTool);
    frame->ShowPane(kPaneProperties, true, true);
    pane = dynamic_cast<CPropertiesWnd*>(frame->GetPaneWindow(kPaneProperties));
    ASSERT_NE(pane, nullptr);
    registry.OpenDesignView("demo");
    PumpEvents(50);
    view = dynamic_cast<CQKDesignView*>(registry.FindDesignDocByPath("demo"));
    ASSERT_NE(view, nullptr);
    canvas = view->canvas();
    frame->SetSize(1500, 960);
    PumpEvents(100);
    qk::test::FocusTopLevel(frame);
  }
  void TearDown() override {
    registry.CloseDesignFile("demo");
    PumpEvents(50);
    SetDesignHost(oldHost);
    service.reset();
    SetWindowTable(nullptr);
    CurrentProject = CurrentProjectInfo();
    FrameTest::TearDown();
  }
  wxPoint At(int x, int y) const { return canvas->CalcScrolledPosition(canvas->ClientOrigin() + wxPoint(x, y)); }
  const ControlNode* Node(const std::u16string& name) const {
    for (const ControlNode& n : view->model().nodes)
      if (n.name == name) return &n;
    return nullptr;
  }
  // The code view of the project's demo.q once a handler has opened it; null after 5 s.
  CQKView* WaitForDemoSource() {
    const wxString path = JoinPath(CurrentProject.sourceFolder, "demo.q");
    CQKView* code = nullptr;
    PumpUntil([&] {
      code = dynamic_cast<CQKView*>(registry.FindEditorView(registry.m_codeTemplate, path));
      return code != nullptr;
    }, 5000);
    PumpEvents(200);
    return code;
  }
  wxString Shown(const char* row) {
    wxPGProperty* p = pane->grid()->GetPropertyByName(wxString::FromUTF8(row));
    return p ? p->GetValueAsString() : wxString("<none>");
  }
  // Types a new value into a row with the keys, as the author does.
  void TypeInto(const char* row, const std::string& text) { qk::test::TypeIntoRow(pane->grid()->GetGrid(), row, text); }

  // Clicks a row's value cell (the row's editor opens) and presses a key there.
  void KeyInto(const char* row, const std::string& key) { qk::test::KeyIntoRow(pane->grid()->GetGrid(), row, key); }
  // Clicks a row's name (the grid has the focus, no editor takes the keys).
  void ClickRowName(const char* row) {
    wxPropertyGrid* g = pane->grid()->GetGrid();
    wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8(row));
    ASSERT_NE(p, nullptr) << row;
    g->EnsureVisible(p);
    PumpEvents(30);
    const wxRect r = g->GetPropertyRect(p, p);
    qk::test::ClickAt(g, wxPoint(std::max(30, g->GetSplitterPosition() / 2), r.y + r.height / 2));
    PumpEvents(80);
  }
  // A Chinese project whose source folder holds demo.q with that text, with
  // the code editor and the designer's wiring: handlers open for real.
  std::filesystem::path UseSourceFile(const std::string& text) {
    const std::filesystem::path folder = home->path() / "demo";
    std::filesystem::create_directories(folder);
    {
      std::ofstream out(folder / "demo.q", std::ios::binary);
      out << text;
    }
    CurrentProject.sourceFolder = qk::FromUtf8(folder.string());
    CurrentProject.language = 0;
    UseCodeEditor();
    InstallDesignerWiring();
    SetDesignHost(&host);
    return folder;
  }
  void ClickLabel() {
    qk::test::ClickAt(canvas, At(60, 30));
    PumpEvents(100);
  }

  PaneDesignHost host;
  PanePropertiesService paneService;
  std::unique_ptr<qk::ScopedService<IPropertiesService>> service;
  DesignHost* oldHost = nullptr;
  std::unique_ptr<WINDOW_TABLE> table;
  CPropertiesWnd* pane = nullptr;
  CQKDesignView* view = nullptr;
  DesignCanvas* canvas = nullptr;
};

}  // namespace

TEST_F(PaneGuiTest, AClickShowsTheRowsAndTypedRowsAreUndoSteps) {
  EXPECT_EQ(pane->objectList()->GetCount(), 3u) << "the activation filled the object list";
  qk::test::ClickAt(canvas, At(60, 30));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  EXPECT_EQ(Shown("名称"), wxString::FromUTF8("标签0"));
  EXPECT_EQ(Shown("X坐标"), "20");
  EXPECT_EQ(pane->objectList()->GetStringSelection(), wxString::FromUTF8("标签0"));

  TypeInto("X坐标", "30");
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{30, 20, 130, 40}));
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  EXPECT_EQ(Shown("X坐标"), "30");
  TypeInto("宽度", "abc");
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{30, 20, 130, 40})) << "not a number: nothing recorded";
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  EXPECT_EQ(Shown("宽度"), "100") << "the row is set back";
  TypeInto("文本", "hello");
  EXPECT_EQ(GetCtrlText(*Node(u"标签0")), u"hello");
  EXPECT_EQ(view->design().Stack().UndoCount(), 2u);
  qk::test::SaveScreenshot(frame, "properties_label_rows");

  // Undo and redo through the frame's commands: the rows follow.
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  EXPECT_EQ(GetCtrlText(*Node(u"标签0")), u"名字");
  EXPECT_EQ(Shown("文本"), wxString::FromUTF8("名字"));
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(Shown("X坐标"), "20");
  Command(ID_EDIT_REDO);
  PumpEvents(100);
  EXPECT_EQ(Shown("X坐标"), "30");
}

TEST_F(PaneGuiTest, TheObjectListChoosesAControl) {
  wxComboBox* list = pane->objectList();
  const int index = list->FindString(wxString::FromUTF8("按钮0"));
  ASSERT_GE(index, 0);
  list->SetSelection(index);
  pane->OnObjectChosen(list->GetString(unsigned(index)));
  PumpEvents(50);
  EXPECT_EQ(pane->model().kind, PK_BUTTON);
  ASSERT_EQ(view->design().GetTracker().Selection().size(), 1u);
  EXPECT_EQ(Shown("名称"), wxString::FromUTF8("按钮0"));
  pane->OnObjectChosen(wxString::FromUTF8("<设计窗口>"));
  PumpEvents(50);
  EXPECT_EQ(pane->model().kind, PK_WINDOW);
  EXPECT_TRUE(view->design().GetTracker().Selection().empty());
}

TEST_F(PaneGuiTest, TruthLabelsAreTrueAndFalseInEveryLocale) {
  qk::test::ClickAt(canvas, At(60, 30));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  EXPECT_EQ(Shown("背景透明"), "False");
  wxPGProperty* p = pane->grid()->GetPropertyByName(wxString::FromUTF8("背景透明"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetChoices().GetLabel(0), "True");
  EXPECT_EQ(p->GetChoices().GetLabel(1), "False");
}

TEST_F(PaneGuiTest, TheToolbarPicturesAreDrawingsOfTheirOwn) {
  std::vector<wxImage> images;
  for (int id : {ID_PROP_EXPAND_ALL, ID_PROP_SORT, ID_PROP_TOOL3, ID_PROP_TOOL4}) {
    const wxToolBarToolBase* tool = pane->toolBar()->FindById(PropertiesToolWindowId(id));
    ASSERT_NE(tool, nullptr);
    const wxImage image = tool->GetNormalBitmap().ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    std::set<uint32_t> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        colours.insert(uint32_t(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
    EXPECT_GT(colours.size(), 1u) << id;
    for (const wxImage& other : images)
      EXPECT_NE(memcmp(other.GetData(), image.GetData(), size_t(image.GetWidth() * image.GetHeight() * 3)), 0);
    images.push_back(image);
  }
}

// Every kind of row the label shows, changed with the keys: each change
// reaches the design after the grid's event, and the rows are shown afresh.
TEST_F(PaneGuiTest, RowsOfEveryTypeChangeThroughTheKeys) {
  for (ControlNode& n : view->design().Model().nodes)
    if (n.name == u"标签0") n.As<CQKStatic>()->backColour = 0x00C000;
  ClickLabel();
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  size_t steps = view->design().Stack().UndoCount();

  TypeInto("提示", "tip");  // text
  EXPECT_EQ(Node(u"标签0")->As<CQKStatic>()->tip, u"tip");
  EXPECT_EQ(view->design().Stack().UndoCount(), ++steps);
  TypeInto("高度", "30");  // integer
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{20, 20, 120, 50}));
  EXPECT_EQ(view->design().Stack().UndoCount(), ++steps);
  KeyInto("对齐", "Down");  // option
  EXPECT_EQ(Node(u"标签0")->As<CQKStatic>()->alignment, 1);
  EXPECT_EQ(view->design().Stack().UndoCount(), ++steps);
  KeyInto("背景透明", "Up");  // truth: False to True
  EXPECT_TRUE(Node(u"标签0")->As<CQKStatic>()->transparent);
  EXPECT_EQ(Shown("背景透明"), "True");
  EXPECT_EQ(view->design().Stack().UndoCount(), ++steps);
  KeyInto("显示顺序", "Down");  // spin: 2 of 2 down to 1, no step
  EXPECT_EQ(Shown("显示顺序"), "1");
  EXPECT_EQ(view->model().nodes.back().name, u"标签0");
  EXPECT_EQ(view->design().Stack().UndoCount(), steps) << "the display order records no step";
  KeyInto("标签背景颜色", "Up");  // colour: to "默认", the button face
  EXPECT_EQ(Node(u"标签0")->As<CQKStatic>()->backColour, GetSysColour(SysColour::ButtonFace));
  EXPECT_EQ(view->design().Stack().UndoCount(), ++steps);
  KeyInto("点击", "Up");  // event: the new handler's entry
  EXPECT_EQ(Shown("点击"), wxString::FromUTF8("标签0_点击"));
  qk::test::SaveScreenshot(frame, "properties_every_row_type");
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  EXPECT_EQ(Shown("名称"), wxString::FromUTF8("标签0"));
}

// Ctrl+Z with the grid focused and no editor taking the keys undoes the
// design's last step, as it does in the design view.
TEST_F(PaneGuiTest, CtrlZInTheGridUndoesTheDesignStep) {
  ClickLabel();
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  TypeInto("X坐标", "30");
  ASSERT_EQ(Node(u"标签0")->rect, (Rect{30, 20, 130, 40}));
  ASSERT_EQ(view->design().Stack().UndoCount(), 1u);
  ClickRowName("X坐标");
  qk::test::TapKeys({"Control_L", "z"});
  PumpEvents(150);
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u);
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{20, 20, 120, 40}));
  EXPECT_EQ(Shown("X坐标"), "20");
}

// --- the everyday kinds and their editors ------------------------------------------

namespace {

// A control placed on the open design, then shown on the canvas.
ControlId AddToDesign(CQKDesignView* view, CTRL_KIND kind, const std::u16string& name, Rect rect) {
  ControlNode node = CreateNewControl(kind, OwnerRef{});
  node.name = name;
  node.rect = rect;
  const ControlId id = node.id;
  view->design().GetTracker().AppendControl(std::move(node));
  if (CPropertiesWnd* pane = CPropertiesWnd::Instance()) pane->FillObjectList();
  view->canvas()->Refresh();
  PumpEvents(50);
  return id;
}

// The grid's button of a dialog row, after a click has selected the row.
wxWindow* RowButton(CPropertiesWnd* pane, const char* row) {
  wxPropertyGrid* g = pane->grid()->GetGrid();
  wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8(row));
  if (!p) return nullptr;
  g->EnsureVisible(p);
  PumpEvents(30);
  const wxRect r = g->GetPropertyRect(p, p);
  qk::test::ClickAt(g, wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
  PumpEvents(80);
  return g->GetEditorControlSecondary();
}

void ClickMiddle(wxWindow* w) {
  const wxSize s = w->GetClientSize();
  qk::test::ClickAt(w, wxPoint(s.x / 2, s.y / 2));
  PumpEvents(80);
}

// Clicks a dialog's button and answers the code the dialog ended with.
int EndThrough(wxDialog& d, int button) {
  ClickMiddle(d.FindWindow(button));
  PumpUntil([&] { return d.GetReturnCode() != 0; }, 2000);
  d.Hide();
  return d.GetReturnCode();
}

// Presses a dialog row's button; true once the runner has run the editor.
bool OpenFromRow(CPropertiesWnd* pane, const char* row, const int& runs) {
  wxWindow* button = RowButton(pane, row);
  if (!button) return false;
  ClickMiddle(button);
  const bool ran = PumpUntil([&] { return runs == 1; }, 5000);
  PumpEvents(100);
  return ran;
}

// Shows an item editor as the runner got it and types its lines anew over
// what it opened with: each line typed, then Return.
void TypeEditorLines(CItemLinesDialog& d, std::initializer_list<std::string> lines) {
  d.Show();
  PumpEvents(100);
  qk::test::FocusTopLevel(&d);
  ClickMiddle(d.edit());
  qk::test::TapKeys({"Control_L", "a"});
  qk::test::TapKeys({"Delete"});
  for (const std::string& line : lines) {
    if (!line.empty()) qk::test::TypeText(line);
    qk::test::TapKeys({"Return"});
  }
  PumpEvents(80);
}

// Restores the modal run when a test ends.
struct RunnerScope {
  explicit RunnerScope(EditorDialogRunner r) { SetEditorDialogRunner(std::move(r)); }
  ~RunnerScope() { SetEditorDialogRunner({}); }
};

}  // namespace

// A click selects the button on the canvas; its rows change by typing and by
// the keys, each change one undo step, and it has no 外观 group.
TEST_F(PaneGuiTest, AButtonSelectedOnTheCanvasChangesItsRowsByTyping) {
  qk::test::ClickAt(canvas, At(340, 250));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_BUTTON);
  EXPECT_EQ(Shown("名称"), wxString::FromUTF8("按钮0"));
  EXPECT_EQ(Shown("默认按钮"), "True");
  EXPECT_EQ(pane->grid()->GetPropertyByName(wxString::FromUTF8("#外观")), nullptr);
  EXPECT_NE(pane->grid()->GetPropertyByName(wxString::FromUTF8("#字体")), nullptr);
  TypeInto("文本", "Go");
  EXPECT_EQ(GetCtrlText(*Node(u"按钮0")), u"Go");
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  EXPECT_EQ(Shown("文本"), "Go");
  TypeInto("宽度", "90");
  EXPECT_EQ(Node(u"按钮0")->rect, (Rect{315, 235, 405, 263}));
  KeyInto("默认按钮", "Down");  // True to False
  EXPECT_FALSE(Node(u"按钮0")->As<CQKButton>()->defaultButton);
  EXPECT_EQ(Shown("默认按钮"), "False");
  EXPECT_EQ(view->design().Stack().UndoCount(), 3u);
  qk::test::SaveScreenshot(frame, "properties_button_rows");
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_TRUE(Node(u"按钮0")->As<CQKButton>()->defaultButton) << "undo gives the flag back";
  EXPECT_EQ(Shown("默认按钮"), "True");
}

// The edit box's scroll-bar rows are greyed until 多行 is on, and follow it at once.
TEST_F(PaneGuiTest, EditScrollRowsFollowMultiLineInTheGrid) {
  const ControlId edit = AddToDesign(view, CTRL_EDIT, u"编辑框0", {20, 80, 160, 100});
  view->design().Model().Find(edit)->As<CQKEdit>()->alignment = 2;
  qk::test::ClickAt(canvas, At(60, 90));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_EDIT);
  wxPGProperty* bar = pane->grid()->GetPropertyByName(wxString::FromUTF8("垂直滚动条"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsEnabled());
  KeyInto("多行", "Up");  // False to True
  EXPECT_TRUE(Node(u"编辑框0")->As<CQKEdit>()->multiLine);
  bar = pane->grid()->GetPropertyByName(wxString::FromUTF8("垂直滚动条"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(Shown("对齐"), wxString::FromUTF8("右对齐"));
  const size_t steps = view->design().Stack().UndoCount();
  // Typed text that is no option: one click opens the row's combo editor,
  // whose text takes the keys.
  wxPropertyGrid* g = pane->grid()->GetGrid();
  wxPGProperty* align = g->GetPropertyByName(wxString::FromUTF8("对齐"));
  ASSERT_NE(align, nullptr);
  g->EnsureVisible(align);
  PumpEvents(30);
  const wxRect r = g->GetPropertyRect(align, align);
  qk::test::ClickAt(g, g->CalcScrolledPosition(wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2)));
  PumpEvents(80);
  qk::test::TapKeys({"End"});
  for (int i = 0; i < 6; ++i) qk::test::TapKeys({"BackSpace"});
  qk::test::TypeText("zz");
  qk::test::SaveScreenshot(frame, "properties_edit_typed_option");
  qk::test::TapKeys({"Return"});
  PumpEvents(150);
  EXPECT_EQ(Node(u"编辑框0")->As<CQKEdit>()->alignment, 0);
  EXPECT_EQ(view->design().Stack().UndoCount(), steps + 1);
  qk::test::SaveScreenshot(frame, "properties_edit_rows");
}

// The combo box's 选项 button opens the item editor with its options, one a
// line; typed lines become the options on OK (no undo step), and the spin of
// 初始选项 follows at once while the row keeps its value.
TEST_F(PaneGuiTest, TheComboItemEditorTakesTypedLines) {
  const ControlId cb = AddToDesign(view, CTRL_COMBOBOX, u"下拉框0", {20, 80, 160, 100});
  CQKComboBox& combo = *view->design().Model().Find(cb)->As<CQKComboBox>();
  combo.items = {u"a", u"b", u"c"};
  combo.initialSel = 2;
  qk::test::ClickAt(canvas, At(60, 90));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_COMBOBOX);
  EXPECT_EQ(Shown("选项"), wxString::FromUTF8("<编辑下拉选项>"));
  EXPECT_EQ(Shown("初始选项"), "2");

  wxString opened, title;
  int runs = 0;
  RunnerScope runner([&](wxDialog& d) {
    ++runs;
    title = d.GetTitle();
    auto* editor = dynamic_cast<CQKComBoxItem*>(&d);
    if (!editor) return 0;
    opened = editor->edit()->GetValue();
    TypeEditorLines(*editor, {"solo", ""});
    qk::test::SaveScreenshot(&d, "properties_combo_item_editor");
    return EndThrough(d, CItemLinesDialog::IDC_ITEM_OK);
  });
  ASSERT_TRUE(OpenFromRow(pane, "选项", runs));
  EXPECT_EQ(title, wxString::FromUTF8("下拉框内容配置："));
  EXPECT_EQ(opened, "a\nb\nc\n");
  const CQKComboBox& after = *view->design().Model().Find(cb)->As<CQKComboBox>();
  EXPECT_EQ(after.items, std::vector<std::u16string>{u"solo"});
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u) << "the editor records no step";
  wxPGProperty* initial = pane->grid()->GetPropertyByName(wxString::FromUTF8("初始选项"));
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial->GetAttribute(wxPG_ATTR_MAX).GetLong(), 0) << "the spin follows at once";
  EXPECT_EQ(Shown("初始选项"), "2") << "the row keeps its value";
  EXPECT_EQ(after.initialSel, 2);
  pane->ShowControlProperties(CTRL_COMBOBOX, u"下拉框0", cb, true);
  PumpEvents(50);
  EXPECT_EQ(Shown("初始选项"), "0") << "the next show reads the clamped value";
}

// The hot-key box of the editor takes the key presses through the X server:
// Ctrl+Insert shows as such, Return becomes the key instead of closing, a
// modifier alone keeps the key; the ".." menu sets keys and modifiers; OK
// records one step, which undo takes back.
TEST_F(PaneGuiTest, TheHotKeyBoxCapturesKeyPresses) {
  RegisterHotKeyMenu();  // as the application does at start-up
  EXPECT_EQ(ContextMenuId(wxString::FromUTF8("热键设置弹出菜单")), 472);
  const ControlId hk = AddToDesign(view, CTRL_HOTKEY, u"热键0", {200, 80, 300, 100});
  view->design().Model().Find(hk)->As<CQKHotKeyCtrl>()->SetHotKey('F', HOTKEYF_CONTROL);
  wxString first, afterCtrlInsert, afterReturn, afterShift, afterMenu, title;
  bool stayedOpen = false;
  std::vector<wxString> menuTexts;
  bool ctrlChecked = false;
  RunnerScope runner([&](wxDialog& d) {
    auto* h = dynamic_cast<CQKHotKeySetting*>(&d);
    if (!h) return 0;
    title = d.GetTitle();
    d.Show();
    PumpEvents(100);
    qk::test::FocusTopLevel(&d);
    first = h->box()->GetValue();
    ClickMiddle(h->box());
    qk::test::TapKeys({"Control_L", "Insert"});
    afterCtrlInsert = h->box()->GetValue();
    qk::test::TapKeys({"Return"});
    PumpEvents(80);
    afterReturn = h->box()->GetValue();
    stayedOpen = d.IsShown() && d.GetReturnCode() == 0;
    qk::test::TapKeys({"Shift_L"});
    afterShift = h->box()->GetValue();
    qk::test::SaveScreenshot(&d, "properties_hotkey_editor");
    // The key menu: Insert, then Ctrl from it again.
    for (const char* pick : {"Insert", "Ctrl"}) {
      bool clicked = false;
      int waited = 0;
      qk::test::TimerSteps steps([&] {
        GtkWidget* menu = qk::test::ShownPopupMenu();
        if (!menu) return ++waited > 100;
        menuTexts.clear();
        for (const auto& [text, item] : qk::test::PopupMenuItems(menu)) menuTexts.push_back(text);
        if (std::string(pick) == "Ctrl") qk::test::SaveScreenshot(menu, "properties_hotkey_menu");
        for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
          if (!clicked && text == pick) {
            qk::test::ClickWidget(item);
            clicked = true;
          }
        return true;
      });
      ClickMiddle(h->menuButton());
      PumpUntil([&] { return clicked; }, 5000);
      PumpEvents(100);
    }
    afterMenu = h->box()->GetValue();
    ctrlChecked = h->BuildKeyMenu()->IsChecked(MenuItemId(ID_HOTKEY_CTRL));
    return EndThrough(d, CQKHotKeySetting::IDC_HOTKEY_OK);
  });
  EXPECT_EQ(OpenRowEditor(pane, PK_HOTKEY, u"热键0"), kEndHotKeyOk);
  EXPECT_EQ(title, wxString::FromUTF8("热键配置页面："));
  EXPECT_EQ(first, "Ctrl + F");
  EXPECT_EQ(afterCtrlInsert, "Ctrl + Insert");
  EXPECT_EQ(afterReturn, "Enter");
  EXPECT_TRUE(stayedOpen) << "Return did not close the dialog";
  EXPECT_EQ(afterShift, "Enter") << "a modifier alone keeps the key";
  ASSERT_EQ(menuTexts.size(), 12u);
  EXPECT_EQ(menuTexts[0], "Shift");
  EXPECT_EQ(menuTexts[11], "Enter");
  EXPECT_EQ(afterMenu, "Ctrl + Insert");
  EXPECT_TRUE(ctrlChecked);
  const CQKHotKeyCtrl& box = *view->design().Model().Find(hk)->As<CQKHotKeyCtrl>();
  EXPECT_EQ(box.virtualKey, 45);
  EXPECT_EQ(box.modifiers, HOTKEYF_CONTROL | HOTKEYF_EXT);
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(box.virtualKey, 'F');
  EXPECT_EQ(box.modifiers, HOTKEYF_CONTROL);
}

// The list box's editor: its title, OK ends with 1 and a text of blanks
// alone leaves no items; Cancel ends with 2 and changes nothing.
TEST_F(PaneGuiTest, TheListItemEditorTrimsTheWholeTextAndCancelKeepsTheItems) {
  const ControlId lb = AddToDesign(view, CTRL_LIST, u"列表框0", {20, 120, 160, 200});
  view->design().Model().Find(lb)->As<CQKListBox>()->items = {u"x", u"y"};
  wxString title, opened;
  bool cancel = true;
  RunnerScope runner([&](wxDialog& d) {
    auto* editor = dynamic_cast<CQKListBoxItem*>(&d);
    if (!editor) return 0;
    title = d.GetTitle();
    opened = editor->edit()->GetValue();
    TypeEditorLines(*editor, {"  ", " "});
    return EndThrough(d, cancel ? int(CItemLinesDialog::IDC_ITEM_CANCEL) : int(CItemLinesDialog::IDC_ITEM_OK));
  });
  EXPECT_EQ(OpenRowEditor(pane, PK_LISTBOX, u"列表框0"), kEndCancel);
  EXPECT_EQ(title, wxString::FromUTF8("列表框配置栏"));
  EXPECT_EQ(opened, "x\ny\n");
  const std::vector<std::u16string> kept = {u"x", u"y"};
  EXPECT_EQ(view->design().Model().Find(lb)->As<CQKListBox>()->items, kept);
  cancel = false;
  EXPECT_EQ(OpenRowEditor(pane, PK_LISTBOX, u"列表框0"), kEndListOk);
  EXPECT_TRUE(view->design().Model().Find(lb)->As<CQKListBox>()->items.empty());
}

// Without a runner the editor runs modally; Escape cancels it with 2.
TEST_F(PaneGuiTest, TheItemEditorRunsModallyAndEscapeCancelsIt) {
  AddToDesign(view, CTRL_COMBOBOX, u"下拉框1", {20, 120, 160, 140});
  bool pressed = false;
  int waited = 0;
  qk::test::TimerSteps steps([&] {
    CQKComBoxItem* shown = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CQKComBoxItem*>(w); d && d->IsShown() && d->IsModal()) shown = d;
    if (!shown) return ++waited > 100;
    qk::test::FocusTopLevel(shown);
    qk::test::SaveScreenshot(shown, "properties_combo_editor_modal");
    qk::test::TapKeys({"Escape"});
    pressed = true;
    return true;
  });
  EXPECT_EQ(OpenRowEditor(pane, PK_COMBOBOX, u"下拉框1"), kEndCancel);
  EXPECT_TRUE(pressed);
}

namespace {

// Clicks a point of the canvas with Ctrl held: the control joins the selection.
void CtrlClick(wxWindow* window, const wxPoint& at) {
  qk::test::KeyDown("Control_L");
  qk::test::ClickAt(window, at);
  PumpEvents(60);
  qk::test::KeyUp("Control_L");
  PumpEvents(60);
}

}  // namespace

TEST_F(PaneGuiTest, TwoControlsSelectedByClicksShareARowAndAFormatCommandAlignsThem) {
  ClickLabel();
  CtrlClick(canvas, At(340, 250));
  ASSERT_EQ(view->design().GetTracker().Selection().size(), 2u);
  // The label and the button share their text; the texts differ, so it is empty.
  EXPECT_EQ(Shown("文本"), "");
  EXPECT_EQ(Shown("名称"), "<none>") << "the name is no shared row";
  TypeInto("文本", "same");
  EXPECT_EQ(GetCtrlText(*Node(u"标签0")), u"same");
  EXPECT_EQ(GetCtrlText(*Node(u"按钮0")), u"same");
  EXPECT_EQ(view->design().Stack().UndoCount(), 2u) << "one step per control";
  qk::test::SaveScreenshot(frame, "properties_shared_text");

  // The steps select the control they changed: both are selected again.
  ClickLabel();
  CtrlClick(canvas, At(340, 250));
  ASSERT_EQ(view->design().GetTracker().Selection().size(), 2u);

  // The button was added last with Ctrl: it is the primary, the label moves to its left edge.
  ASSERT_TRUE(ClickRibbonButton(ID_QK_ALIGNLEFT));
  ASSERT_TRUE(PumpUntil([&] { return Node(u"标签0")->rect.left == 315; }, 3000));
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{315, 20, 415, 40}));
  EXPECT_EQ(Node(u"按钮0")->rect.left, 315);
  EXPECT_EQ(view->design().Stack().UndoCount(), 3u);
  PumpEvents(100);
  qk::test::SaveScreenshot(frame, "properties_align_left");
  // Aligned already: nothing more is recorded. Spacing needs three.
  Command(ID_QK_ALIGNLEFT);
  EXPECT_EQ(view->design().Stack().UndoCount(), 3u);
  EXPECT_FALSE(Enabled(ID_QK_UNIFORMSPACEH));
  EXPECT_TRUE(Enabled(ID_QK_SAMESIZE));

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Node(u"标签0")->rect.left, 20);
  Command(ID_EDIT_UNDO);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(GetCtrlText(*Node(u"标签0")), u"名字");
  EXPECT_EQ(GetCtrlText(*Node(u"按钮0")), u"确定");
  ClickLabel();
  EXPECT_FALSE(Enabled(ID_QK_ALIGNLEFT)) << "one selected";
  EXPECT_TRUE(Enabled(ID_QK_CENTERWINV));
}

TEST_F(PaneGuiTest, ADoubleClickedButtonLandsInItsNewHandler) {
  const std::filesystem::path folder = UseSourceFile("\xEF\xBB\xBF// demo\r\n功能 其他()\r\n结束\r\n");

  qk::test::ClickAt(canvas, At(340, 250));
  qk::test::ClickAt(canvas, At(340, 250));
  CQKView* code = WaitForDemoSource();
  ASSERT_NE(code, nullptr) << "demo.q not opened";
  std::ifstream in(folder / "demo.q", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string stub = "\r\n\r\n功能 按钮0_点击()\r\n//这里添加你要执行的代码\r\n\r\n结束\r\n";
  EXPECT_EQ(saved, "\xEF\xBB\xBF// demo\r\n功能 其他()\r\n结束\r\n" + stub) << "appended and saved";
  const int header = FindFunctionLine(saved, u"按钮0_点击");
  EXPECT_EQ(header, 6);
  EXPECT_EQ(code->editor()->GetCurrentLine() + 1, header + 2) << "the caret in the function's body";
  qk::test::SaveScreenshot(frame, "properties_button_handler");

  // A second time the handler exists: the caret goes to its header and nothing is appended.
  const size_t length = code->text().Text().size();
  registry.OpenDesignView("demo");
  PumpEvents(100);
  qk::test::ClickAt(canvas, At(340, 250));
  qk::test::ClickAt(canvas, At(340, 250));
  PumpEvents(300);
  EXPECT_EQ(code->text().Text().size(), length);
  EXPECT_EQ(code->editor()->GetCurrentLine() + 1, header);

  // The close handler of the window named like the project: the open tab
  // takes the stub that ends the program, and it is saved.
  GoToEventHandler(MakeCloseHandlerName(u"demo"), kHandlerClose);
  PumpEvents(200);
  EXPECT_EQ(code, dynamic_cast<CQKView*>(registry.FindEditorView(registry.m_codeTemplate, JoinPath(CurrentProject.sourceFolder, "demo.q"))));
  std::ifstream again(folder / "demo.q", std::ios::binary);
  const std::string closed((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(closed, saved + "\r\n//点击关闭_执行操作\r\n功能 demo_关闭()\r\n\r\n退出()\r\n结束\r\n\r\n");

  // No source: the message, nothing else.
  std::vector<wxString> messages;
  const MessageBoxHandler oldBox = SetMessageBoxHandler([&](const wxString& text, const wxString&, long) {
    messages.push_back(text);
    return wxOK;
  });
  CurrentProject.sourceFolder = qk::FromUtf8((home->path() / "nowhere").string());
  GoToEventHandler(u"demo_x", kHandlerPlain);
  SetMessageBoxHandler(oldBox);
  EXPECT_EQ(messages, std::vector<wxString>{wxString::FromUTF8("不能定位项目文件!")});
  qk::RegisterService<CodeEditorHost>(nullptr);
}

TEST_F(PaneGuiTest, TheWindowsRowsSizeItAndFollowTheMouseOnlyWhileShown) {
  qk::test::ClickAt(canvas, At(200, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_WINDOW);
  const int width = view->model().window.clientWidth;
  EXPECT_EQ(Shown("窗口宽度"), wxString::Format("%d", width + 8)) << "the frame's width included";
  TypeInto("窗口宽度", "abc");
  EXPECT_EQ(view->model().window.clientWidth, width) << "no number: the row is set back";
  EXPECT_EQ(Shown("窗口宽度"), wxString::Format("%d", width + 8));
  TypeInto("窗口宽度", "508");
  EXPECT_EQ(view->model().window.clientWidth, 500);
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u) << "the window's rows record no step";

  // The right edge dragged with the mouse: the row follows while shown.
  const int h = view->model().window.clientHeight / 2;
  qk::test::DragOnWindow(canvas, At(502, h), At(542, h));
  ASSERT_TRUE(PumpUntil([&] { return view->model().window.clientWidth == 540; }, 3000));
  PumpEvents(100);
  EXPECT_EQ(Shown("窗口宽度"), "548");
  qk::test::SaveScreenshot(frame, "properties_window_rows");
  // A label's rows shown: the drag leaves them alone.
  ClickLabel();
  ASSERT_EQ(pane->model().kind, PK_LABEL);
  qk::test::DragOnWindow(canvas, At(542, h), At(522, h));
  ASSERT_TRUE(PumpUntil([&] { return view->model().window.clientWidth == 520; }, 3000));
  EXPECT_EQ(pane->model().kind, PK_LABEL);
  EXPECT_EQ(pane->model().FindByKey(u"窗口宽度"), nullptr);
}

TEST_F(PaneGuiTest, TheIconsButtonOpensTheIconChooser) {
  wxString wildcard;
  const OpenFileChooser old = SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString& w) {
    wildcard = w;
    return wxString("/icons/app.ico");
  });
  qk::test::ClickAt(canvas, At(200, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_WINDOW);
  wxPropertyGrid* g = pane->grid()->GetGrid();
  wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8("窗口图标"));
  ASSERT_NE(p, nullptr);
  g->EnsureVisible(p);
  PumpEvents(30);
  const wxRect r = g->GetPropertyRect(p, p);
  qk::test::ClickAt(g, wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
  PumpEvents(100);
  // The "..." button at the value cell's right end.
  qk::test::ClickAt(g, wxPoint(g->GetClientSize().x - 8, r.y + r.height / 2));
  ASSERT_TRUE(PumpUntil([&] { return !wildcard.empty(); }, 3000));
  PumpEvents(100);
  EXPECT_EQ(wildcard, "ICON Files (*.ico)|*.ico");
  EXPECT_EQ(view->model().window.iconPath, u"/icons/app.ico");
  EXPECT_EQ(Shown("窗口图标"), "/icons/app.ico") << "the main window's row shows it";
  SetOpenFileChooser(old);
}

// A timer clicked on the canvas shows its five rows; typed rows change its
// frequency and move it, each one undo step.
TEST_F(PaneGuiTest, ATimerSelectedOnTheCanvasChangesItsRowsByTyping) {
  AddToDesign(view, CTRL_TIMER, u"定时器0", {200, 120, 232, 152});
  qk::test::ClickAt(canvas, At(216, 136));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_TIMER);
  EXPECT_EQ(pane->grid()->GetPropertyByName(wxString::FromUTF8("宽度")), nullptr);
  EXPECT_EQ(pane->grid()->GetPropertyByName(wxString::FromUTF8("提示")), nullptr);
  TypeInto("频率", "500");
  EXPECT_EQ(Node(u"定时器0")->As<CQKTimer>()->frequency, 500u);
  TypeInto("频率", "abc");
  EXPECT_EQ(Node(u"定时器0")->As<CQKTimer>()->frequency, 500u) << "letters set the row back";
  EXPECT_EQ(Shown("频率"), "500");
  TypeInto("X坐标", "260");
  EXPECT_EQ(Node(u"定时器0")->rect, (Rect{260, 120, 292, 152}));
  EXPECT_EQ(view->design().Stack().UndoCount(), 2u);
  EXPECT_EQ(Shown("频率"), "500");
  qk::test::SaveScreenshot(frame, "properties_timer_rows");
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(Node(u"定时器0")->rect.left, 200);
}

// The table's 编辑表格 button opens the column editor with the table's
// columns; a column added with New and its typed title is in the table after
// OK, 84 wide, and no undo step is recorded.
TEST_F(PaneGuiTest, TheColumnEditorAddsATypedColumn) {
  const ControlId id = AddToDesign(view, CTRL_GRIDCTRL, u"表格0", {20, 80, 300, 200});
  TableModel& t = view->design().Model().Find(id)->As<CGridCtrl>()->table;
  ASSERT_TRUE(t.SetColumnCount(2));
  ASSERT_TRUE(t.SetRowCount(3));
  t.Cell(0, 0)->text = u"名称";
  t.Cell(0, 1)->text = u"数量";
  qk::test::ClickAt(canvas, At(150, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_GRID);
  EXPECT_EQ(Shown("编辑表格"), wxString::FromUTF8("<编辑表格选项>"));

  wxString title;
  int runs = 0;
  std::vector<std::u16string> listed;
  int newWidth = 0;
  RunnerScope runner([&](wxDialog& d) {
    ++runs;
    title = d.GetTitle();
    auto* editor = dynamic_cast<CQKGridItems*>(&d);
    if (!editor) return 0;
    d.Show();
    PumpEvents(150);
    qk::test::FocusTopLevel(&d);
    for (const auto& item : editor->logic().Items()) listed.push_back(item.text);
    ClickMiddle(editor->list()->GetNewButton());
    PumpEvents(150);
    qk::test::TypeText("Total");
    qk::test::TapKeys({"Return"});
    PumpUntil([&] { return editor->logic().Items().size() == 3; }, 2000);
    PumpEvents(150);
    if (wxPGProperty* width = editor->grid()->GetPropertyByName(wxString::FromUTF8("列宽")))
      newWidth = int(width->GetValue().GetLong());
    qk::test::SaveScreenshot(&d, "properties_grid_column_editor");
    return EndThrough(d, CQKGridItems::IDC_GRID_OK);
  });
  ASSERT_TRUE(OpenFromRow(pane, "编辑表格", runs));
  EXPECT_EQ(title, wxString::FromUTF8("表格控件配置"));
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"名称", u"数量"}));
  EXPECT_EQ(newWidth, 84);
  const TableModel& after = view->design().Model().Find(id)->As<CGridCtrl>()->table;
  ASSERT_EQ(after.Cols(), 3);
  EXPECT_EQ(after.Cell(0, 2)->text, u"Total");
  EXPECT_EQ(after.ColumnWidth(2), 84);
  EXPECT_EQ(after.Cell(0, 0)->text, u"名称") << "the others stay";
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u) << "the editor records no step";
  qk::test::SaveScreenshot(frame, "properties_grid_after_columns");
}

// The tab control's 编辑选项 button opens the page editor with its pages; a
// page added with New is on the tab control after OK as one undo step.
TEST_F(PaneGuiTest, ThePageEditorAddsAnUndoablePage) {
  const ControlId id = AddToDesign(view, CTRL_TAB, u"选项卡0", {20, 80, 300, 220});
  CQKTab& tab = *view->design().Model().Find(id)->As<CQKTab>();
  while (tab.pages.size() < 2) tab.AddPage(u"页");
  tab.pages[0].title = u"first";
  tab.pages[1].title = u"second";
  qk::test::ClickAt(canvas, At(150, 84));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_TAB);
  EXPECT_EQ(Shown("编辑选项"), wxString::FromUTF8("<编辑分页属性>"));

  wxString title;
  int runs = 0;
  std::vector<std::u16string> listed;
  RunnerScope runner([&](wxDialog& d) {
    ++runs;
    title = d.GetTitle();
    auto* editor = dynamic_cast<CQKTableProperty*>(&d);
    if (!editor) return 0;
    d.Show();
    PumpEvents(150);
    qk::test::FocusTopLevel(&d);
    for (const auto& page : editor->logic().Pages()) listed.push_back(page.title);
    ClickMiddle(editor->list()->GetNewButton());
    PumpEvents(150);
    qk::test::TypeText("third");
    qk::test::TapKeys({"Return"});
    PumpUntil([&] { return editor->logic().Pages().size() == 3; }, 2000);
    PumpEvents(150);
    qk::test::SaveScreenshot(&d, "properties_tab_page_editor");
    return EndThrough(d, CQKTableProperty::IDC_TAB_OK);
  });
  ASSERT_TRUE(OpenFromRow(pane, "编辑选项", runs));
  EXPECT_EQ(title, wxString::FromUTF8("选项卡控件配置页面"));
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"first", u"second"}));
  const CQKTab& after = *view->design().Model().Find(id)->As<CQKTab>();
  ASSERT_EQ(after.pages.size(), 3u);
  EXPECT_EQ(after.pages[2].title, u"third");
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  qk::test::SaveScreenshot(frame, "properties_tab_after_pages");
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(view->design().Model().Find(id)->As<CQKTab>()->pages.size(), 2u);
}

namespace {

// What the canvas draws, in content coordinates.
wxImage CanvasImage(DesignCanvas* canvas) {
  wxBitmap bitmap(canvas->GetVirtualSize(), 24);
  {
    wxMemoryDC dc(bitmap);
    canvas->Render(dc);
  }
  return bitmap.ConvertToImage();
}
COLORREF CanvasColour(DesignCanvas* canvas, int x, int y) {
  const wxImage image = CanvasImage(canvas);
  const wxPoint p = canvas->ClientOrigin() + wxPoint(x, y);
  return COLORREF(image.GetRed(p.x, p.y)) | COLORREF(image.GetGreen(p.x, p.y)) << 8 |
         COLORREF(image.GetBlue(p.x, p.y)) << 16;
}

}  // namespace

// 多行 True through the keys wraps a tab control's tabs onto rows on the
// canvas and its page moves down below them; undo gives the single line back.
TEST_F(PaneGuiTest, MultiLineWrapsTheTabsOnTheCanvasAndUndoTurnsItBack) {
  const ControlId id = AddToDesign(view, CTRL_TAB, u"选项卡0", {20, 80, 260, 260});
  CQKTab& tab = *view->design().Model().Find(id)->As<CQKTab>();
  tab.multiLine = false;
  tab.pages.clear();
  for (const char16_t* title : {u"第一页 first", u"第二页 second", u"第三页 third", u"第四页 fourth"})
    tab.AddPage(title).backColour = 0x0080C0FF;
  tab.SelectPage(0);
  canvas->Refresh();
  qk::test::ClickAt(canvas, At(140, 200));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_TAB);
  EXPECT_EQ(Shown("多行"), "False");
  const auto rows = [&] { return view->design().Model().Find(id)->As<CQKTab>()->HeaderRows(240); };
  ASSERT_EQ(rows(), 1);
  const int singleTop = CQKTab::DisplayRect(Rect{20, 80, 260, 260}).top;
  EXPECT_EQ(CanvasColour(canvas, 140, singleTop + 3), 0x0080C0FFu) << "the page right below one row";
  qk::test::SaveScreenshot(frame, "properties_tab_single_line");

  KeyInto("多行", "Up");  // False to True
  ASSERT_TRUE(view->design().Model().Find(id)->As<CQKTab>()->multiLine);
  EXPECT_EQ(view->design().Stack().UndoCount(), 1u);
  const int wrapped = rows();
  EXPECT_GE(wrapped, 2) << "the four tabs do not fit in 240 pixels";
  const Rect page = view->design().Model().Find(id)->As<CQKTab>()->PageRect(Rect{20, 80, 260, 260});
  EXPECT_EQ(page.top, singleTop + (wrapped - 1) * 19);
  EXPECT_NE(CanvasColour(canvas, 140, singleTop + 3), 0x0080C0FFu) << "tabs where the page began";
  EXPECT_EQ(CanvasColour(canvas, 140, page.top + 3), 0x0080C0FFu);
  qk::test::SaveScreenshot(frame, "properties_tab_multi_line");

  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_FALSE(view->design().Model().Find(id)->As<CQKTab>()->multiLine);
  EXPECT_EQ(Shown("多行"), "False");
  EXPECT_EQ(CanvasColour(canvas, 140, singleTop + 3), 0x0080C0FFu);
}

// 热键键值 keeps its text whatever is typed at it, and the key stays.
TEST_F(PaneGuiTest, TheHotKeyValueRowCannotBeTypedInto) {
  const ControlId id = AddToDesign(view, CTRL_HOTKEY, u"热键0", {20, 80, 160, 100});
  view->design().Model().Find(id)->As<CQKHotKeyCtrl>()->SetHotKey('K', HOTKEYF_CONTROL);
  int runs = 0;
  RunnerScope runner([&](wxDialog&) {
    ++runs;
    return int(kEndCancel);
  });
  qk::test::ClickAt(canvas, At(60, 90));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_HOTKEY);
  EXPECT_EQ(Shown("热键键值"), wxString::FromUTF8("<指定热键键值>"));
  TypeInto("热键键值", "Ctrl+B");
  EXPECT_EQ(Shown("热键键值"), wxString::FromUTF8("<指定热键键值>"));
  EXPECT_EQ(view->design().Model().Find(id)->As<CQKHotKeyCtrl>()->virtualKey, uint16_t('K'));
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u);
  qk::test::SaveScreenshot(frame, "properties_hotkey_value_row");
}

// An address typed with blanks is stored and shown without them; a cleared
// one stores an empty address; each is one undo step.
TEST_F(PaneGuiTest, ABrowsersAddressIsTrimmedAndMayBeCleared) {
  const ControlId id = AddToDesign(view, CTRL_EXPLORER, u"浏览器0", {20, 80, 220, 200});
  qk::test::ClickAt(canvas, At(100, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_BROWSER);
  TypeInto("URL", "  qk.example/a  ");
  EXPECT_EQ(view->design().Model().Find(id)->As<CQKExplorer>()->url, u"qk.example/a");
  EXPECT_EQ(Shown("URL"), "qk.example/a");
  qk::test::SaveScreenshot(frame, "properties_browser_url");
  TypeInto("URL", "");
  EXPECT_EQ(view->design().Model().Find(id)->As<CQKExplorer>()->url, u"");
  EXPECT_EQ(Shown("URL"), "");
  EXPECT_EQ(view->design().Stack().UndoCount(), 2u);
  Command(ID_EDIT_UNDO);
  PumpEvents(100);
  EXPECT_EQ(view->design().Model().Find(id)->As<CQKExplorer>()->url, u"qk.example/a");
}

// A column set to 日期框 in the column editor shows the current date and
// time in its cells after OK.
TEST_F(PaneGuiTest, ADateColumnShowsTheCurrentDateAndTime) {
  const ControlId id = AddToDesign(view, CTRL_GRIDCTRL, u"表格0", {20, 80, 300, 200});
  TableModel& t = view->design().Model().Find(id)->As<CGridCtrl>()->table;
  ASSERT_TRUE(t.SetColumnCount(2));
  ASSERT_TRUE(t.SetRowCount(4));
  t.SetFixedRowCount(1);
  t.Cell(0, 0)->text = u"日期";
  t.Cell(1, 0)->text = u"old";
  view->design().Model().Find(id)->As<CGridCtrl>()->table.SetColumnWidth(0, 150);
  qk::test::ClickAt(canvas, At(150, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_GRID);
  const wxDateTime before = wxDateTime::Now();
  int runs = 0;
  wxString typeShown;
  RunnerScope runner([&](wxDialog& d) {
    ++runs;
    auto* editor = dynamic_cast<CQKGridItems*>(&d);
    if (!editor) return 0;
    d.Show();
    PumpEvents(150);
    qk::test::FocusTopLevel(&d);
    wxPropertyGrid* g = editor->grid()->GetGrid();
    // 默认 -> 下拉框 -> 复选框 -> 日期框, a key at a time.
    for (int i = 0; i < 3; ++i) qk::test::KeyIntoRow(g, "类型", "Down");
    if (wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8("类型"))) typeShown = p->GetValueAsString();
    qk::test::SaveScreenshot(&d, "properties_grid_date_column");
    return EndThrough(d, CQKGridItems::IDC_GRID_OK);
  });
  ASSERT_TRUE(OpenFromRow(pane, "编辑表格", runs));
  EXPECT_EQ(typeShown, wxString::FromUTF8("日期框"));
  const TableModel& after = view->design().Model().Find(id)->As<CGridCtrl>()->table;
  const wxDateTime afterOk = wxDateTime::Now();
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(after.Cell(r, 0)->type, GRIDCELL_DATETIME);
    wxDateTime shown;
    wxString::const_iterator end;
    const wxString text = qk::FromU16(after.Cell(r, 0)->text);
    ASSERT_TRUE(shown.ParseFormat(text, "%Y/%m/%d %H:%M:%S", &end)) << text;
    EXPECT_TRUE(shown.IsBetween(before.Subtract(wxTimeSpan::Seconds(1)), afterOk)) << text;
  }
  EXPECT_EQ(after.Cell(0, 0)->text, u"日期") << "the fixed header keeps its title";
  EXPECT_EQ(after.Cell(0, 0)->data, GRIDCELL_DATETIME);
  canvas->Refresh();
  PumpEvents(100);
  qk::test::SaveScreenshot(frame, "properties_grid_date_cells");
}

// The add entry of 表格0's 左键单击 in a Chinese project stores
// 表格0_左键单击 as its handler and opens that function, appended.
TEST_F(PaneGuiTest, ATablesClickRowStoresAndOpensItsHandler) {
  UseSourceFile("\xEF\xBB\xBF// demo\r\n");
  const ControlId id = AddToDesign(view, CTRL_GRIDCTRL, u"表格0", {20, 80, 300, 200});
  qk::test::ClickAt(canvas, At(150, 150));
  PumpEvents(100);
  ASSERT_EQ(pane->model().kind, PK_GRID);
  // The count rows' spins stop at 0 and 9999; a typed count past them is set back.
  for (const char* count : {"行数", "列数", "固定行数", "固定列数"}) {
    wxPGProperty* p = pane->grid()->GetPropertyByName(wxString::FromUTF8(count));
    ASSERT_NE(p, nullptr) << count;
    EXPECT_EQ(p->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0) << count;
    EXPECT_EQ(p->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9999) << count;
  }
  const wxString rows = Shown("行数");
  const int tableRows = view->design().Model().Find(id)->As<CGridCtrl>()->table.Rows();
  TypeInto("行数", "10000");
  EXPECT_EQ(Shown("行数"), rows);
  EXPECT_EQ(view->design().Model().Find(id)->As<CGridCtrl>()->table.Rows(), tableRows);
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u);
  EXPECT_EQ(Shown("左键单击"), "");
  KeyInto("左键单击", "Up");  // the new handler's entry
  EXPECT_EQ(view->design().Model().Find(id)->As<CGridCtrl>()->GetHandler(EVT_CLICKED), u"表格0_左键单击");
  CQKView* code = WaitForDemoSource();
  ASSERT_NE(code, nullptr) << "demo.q not opened";
  const std::string text = code->text().Text();
  EXPECT_NE(text.find("功能 表格0_左键单击("), std::string::npos) << text;
  qk::test::SaveScreenshot(frame, "properties_table_click_handler");
  registry.OpenDesignView("demo");
  PumpEvents(100);
  qk::test::ClickAt(canvas, At(150, 150));
  PumpEvents(100);
  EXPECT_EQ(Shown("左键单击"), wxString::FromUTF8("表格0_左键单击")) << "the project has it now";
}
