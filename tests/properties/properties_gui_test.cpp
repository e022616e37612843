// The properties pane under the author's hands: a click on a control of a
// design view shows its rows, rows are edited with the keys through the X
// server, each change is one undo step and the rows follow undo.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/combobox.h>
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
#include "designer/canvas.h"
#include "designer/designdoc.h"
#include "designer/event_handler.h"
#include "designer/tools.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "editor/text_model.h"
#include "formtext/window_table.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame_fixture.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "properties/grid_adapter.h"
#include "properties/propertieswnd.h"
#include "propcore/rows.h"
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
  wxString Shown(const char* row) {
    wxPGProperty* p = pane->grid()->GetPropertyByName(wxString::FromUTF8(row));
    return p ? p->GetValueAsString() : wxString("<none>");
  }
  // Types a new value into a row with the keys, as the author does.
  void TypeInto(const char* row, const std::string& text) {
    wxPropertyGrid* g = pane->grid()->GetGrid();
    wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8(row));
    ASSERT_NE(p, nullptr) << row;
    g->EnsureVisible(p);
    PumpEvents(30);
    const wxRect r = g->GetPropertyRect(p, p);
    qk::test::ClickAt(g, wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
    PumpEvents(60);
    qk::test::ClickAt(g, wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
    PumpEvents(60);
    qk::test::TapKeys({"End"});
    for (int i = 0; i < 12; ++i) qk::test::TapKeys({"BackSpace"});
    qk::test::TypeText(text);
    qk::test::TapKeys({"Return"});
    PumpEvents(120);
  }

  // Clicks a row's value cell (the row's editor opens) and presses a key there.
  void KeyInto(const char* row, const std::string& key) {
    wxPropertyGrid* g = pane->grid()->GetGrid();
    wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8(row));
    ASSERT_NE(p, nullptr) << row;
    g->EnsureVisible(p);
    PumpEvents(30);
    const wxRect r = g->GetPropertyRect(p, p);
    qk::test::ClickAt(g, wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
    PumpEvents(80);
    qk::test::TapKeys({key});
    PumpEvents(150);
  }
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
  const std::filesystem::path folder = home->path() / "demo";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / "demo.q", std::ios::binary);
    out << "\xEF\xBB\xBF// demo\r\n功能 其他()\r\n结束\r\n";
  }
  CurrentProject.sourceFolder = qk::FromUtf8(folder.string());
  CurrentProject.language = 0;
  UseCodeEditor();
  InstallDesignerWiring();
  SetDesignHost(&host);

  qk::test::ClickAt(canvas, At(340, 250));
  qk::test::ClickAt(canvas, At(340, 250));
  const wxString path = JoinPath(CurrentProject.sourceFolder, "demo.q");
  CQKView* code = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    code = dynamic_cast<CQKView*>(registry.FindEditorView(registry.m_codeTemplate, path));
    return code != nullptr;
  }, 5000));
  PumpEvents(200);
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
  EXPECT_EQ(code, dynamic_cast<CQKView*>(registry.FindEditorView(registry.m_codeTemplate, path)));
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
