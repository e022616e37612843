// The design view under the author's hands: the mouse and keys go through
// the X server to the canvas, which edits the design through the core.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/dcmemory.h>

#include "base/globals.h"
#include "designcore/host.h"
#include "designer/canvas.h"
#include "designer/designdoc.h"
#include "designer/toolbox.h"
#include "designer/tools.h"
#include "formfile/ui_file.h"
#include "formpaint/painter.h"
#include "formtext/window_table.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;

const std::u16string kText =
    u"窗口 demo \"演示\" 0,0,420,300 | |\n"
    u"标签 标签0 \"名字\" 20,20,120,40 对齐:0|背景透明:0| |\n"
    u"按钮 按钮0 \"确定\" 315,235,380,263 默认按钮:1|| |\n"
    u"编辑框 编辑框0 \"\" 20,60,300,84 | |\n"
    u"窗口结束";

struct RecordingHost : DesignHost {
  std::vector<std::pair<std::u16string, std::u16string>> sizeRows;
  std::vector<std::u16string> handlers;
  void UpdateWindowSizeRow(const std::u16string&, const std::u16string& row, const std::u16string& value) override {
    sizeRows.emplace_back(row, value);
  }
  void GoToEventHandler(const std::u16string& handler, int) override { handlers.push_back(handler); }
};

class DesignEditTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CurrentProject = CurrentProjectInfo();
    CurrentProject.name = "demo";
    CurrentProject.sourceFolder = qk::FromUtf8(dir.path().string());
    CurrentProject.projectFile = qk::FromUtf8((dir.path() / "demo.qkproj").string());
    dir.Write("demo.qkproj",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><ExeIco> /x/app.ico </ExeIco>"
              "</ProjInfo></QKProject>\n");
    CurrentProject.uiFilePath = qk::FromUtf8((dir.path() / "main.qwin").string());
    table = std::make_unique<WINDOW_TABLE>();
    SetWindowTable(table.get());
    ASSERT_TRUE(AddWindowEntry(kText, *table, u"demo"));
    // "a|b" locks a only.
    table->entries[0].lockedList = u"按钮0|编辑框0";
    oldHost = SetDesignHost(&host);
    SetCurrentTool(kNoTool);
    SetFrameCommand(ID_EDIT_FINDREFERENCES, [this](CMainFrame&) { ++findReferences; });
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
    SetWindowTable(nullptr);
    CurrentProject = CurrentProjectInfo();
    FrameTest::TearDown();
  }
  // A point of the designed window's client area on the canvas.
  wxPoint At(int x, int y) const { return canvas->CalcScrolledPosition(canvas->ClientOrigin() + wxPoint(x, y)); }
  const ControlNode* Node(const std::u16string& name) const {
    for (const ControlNode& n : view->model().nodes)
      if (n.name == name) return &n;
    return nullptr;
  }
  size_t Selected() const { return view->design().GetTracker().Selection().size(); }
  // A control put on the surface as a window text would, then shown.
  void Append(ControlNode node) {
    view->design().GetTracker().AppendControl(std::move(node));
    canvas->Refresh();
    PumpEvents(50);
  }
  const CQKTab& TabNamed(const std::u16string& name) const { return std::get<CQKTab>(Node(name)->record); }
  // A screenshot of the view's frame taken now, and the colour it shows at
  // a point of the designed window's client area; black when it cannot be read.
  wxColour ShotColour(const std::string& name, int x, int y) const {
    const std::string shot = qk::test::SaveScreenshot(view->GetFrame(), name);
    wxImage picture;
    if (!picture.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG)) return *wxBLACK;
    const wxPoint at = view->GetFrame()->ScreenToClient(canvas->ClientToScreen(At(x, y)));
    return wxColour(picture.GetRed(at.x, at.y), picture.GetGreen(at.x, at.y), picture.GetBlue(at.x, at.y));
  }

  qk::test::TempDir dir;
  std::unique_ptr<WINDOW_TABLE> table;
  RecordingHost host;
  DesignHost* oldHost = nullptr;
  int findReferences = 0;
  CQKDesignView* view = nullptr;
  DesignCanvas* canvas = nullptr;
};

}  // namespace

TEST_F(DesignEditTest, OpensWithTheLockedListAndTheProjectsIcon) {
  ASSERT_EQ(view->model().nodes.size(), 3u);
  EXPECT_TRUE(Node(u"按钮0")->locked);
  EXPECT_FALSE(Node(u"编辑框0")->locked) << "a last name without its bar locks nothing";
  EXPECT_EQ(view->GetIconPath(), "/x/app.ico");
  EXPECT_EQ(frame->m_strCurDesign, "demo");
}

TEST_F(DesignEditTest, PlaceDragBandAndLockWithTheMouse) {
  // Place: the tool's default size at the release, then the pointer again.
  SetCurrentTool(CTRL_CHECK);
  qk::test::ClickAt(canvas, At(200, 150));
  PumpEvents(50);
  ASSERT_EQ(view->model().nodes.size(), 4u);
  const ControlNode placed = view->model().nodes.front();
  EXPECT_EQ(placed.Kind(), CTRL_CHECK);
  EXPECT_EQ(placed.rect, (Rect{200, 150, 260, 170}));
  EXPECT_EQ(GetCurrentTool(), kNoTool);
  qk::test::ClickAt(canvas, At(330, 120));
  PumpEvents(50);
  EXPECT_EQ(view->model().nodes.size(), 4u) << "the second click places nothing";
  EXPECT_EQ(Selected(), 0u);

  // Drag the label by 50, 30.
  qk::test::DragOnWindow(canvas, At(50, 30), At(100, 60));
  PumpEvents(50);
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{70, 50, 170, 70}));
  EXPECT_EQ(view->design().Stack().UndoCount(), 2u);
  qk::test::SaveScreenshot(view->GetFrame(), "design_marks_after_drag");

  // A drag cannot push the control out of the client area.
  qk::test::DragOnWindow(canvas, At(80, 55), At(5, 2), 4);
  PumpEvents(50);
  EXPECT_EQ(Node(u"标签0")->rect, (Rect{0, 0, 100, 20}));

  // The rubber band selects what lies wholly inside it.
  qk::test::DragOnWindow(canvas, At(330, 5), At(10, 100));
  PumpEvents(50);
  EXPECT_EQ(Selected(), 1u) << "the edit box only";
  qk::test::DragOnWindow(canvas, At(400, 290), At(150, 140));
  PumpEvents(50);
  EXPECT_EQ(Selected(), 2u) << "the check box and the button";
  for (const ControlNode& n : view->model().nodes)
  qk::test::SaveScreenshot(view->GetFrame(), "design_marks_band");

  // Lock them: grey handles, and the locked primary does not move.
  Command(ID_DESIGN_LOCK);
  PumpEvents(50);
  EXPECT_TRUE(Node(placed.name)->locked);
  const Rect before = Node(u"按钮0")->rect;
  qk::test::DragOnWindow(canvas, At(340, 250), At(300, 200));
  PumpEvents(50);
  EXPECT_EQ(Node(u"按钮0")->rect, before);
  EXPECT_EQ(ShotColour("design_marks_locked", before.right + 2, before.bottom + 2), wxColour(192, 192, 192));
  Command(ID_DESIGN_UNLOCK);
  EXPECT_FALSE(Node(u"按钮0")->locked);
}

TEST_F(DesignEditTest, KeysNudgeDeleteUndoRedoAndTypingChangesNothing) {
  qk::test::ClickAt(canvas, At(50, 70));
  PumpEvents(50);
  ASSERT_EQ(Selected(), 1u);
  qk::test::TapKeys({"Right"});
  qk::test::TapKeys({"Down"});
  EXPECT_EQ(Node(u"编辑框0")->rect, (Rect{21, 61, 301, 85}));
  const DesignModel typed = view->model();
  qk::test::TypeText("abc");
  EXPECT_TRUE(view->model().Tie() == typed.Tie());

  qk::test::TapKeys({"Delete"});
  EXPECT_EQ(Node(u"编辑框0"), nullptr);
  qk::test::TapKeys({"Control_L", "z"});
  ASSERT_NE(Node(u"编辑框0"), nullptr);
  qk::test::TapKeys({"Control_L", "y"});
  EXPECT_EQ(Node(u"编辑框0"), nullptr);
  qk::test::TapKeys({"Control_L", "y"});  // nothing left to redo: still consumed
  EXPECT_EQ(findReferences, 0);
  qk::test::TapKeys({"Control_L", "r"});  // the frame's redo reaches the view
  qk::test::TapKeys({"Control_L", "z"});
  qk::test::TapKeys({"Control_L", "z"});
  qk::test::TapKeys({"Control_L", "z"});
  EXPECT_EQ(Node(u"编辑框0")->rect, (Rect{20, 60, 300, 84}));

  // Ctrl+A selects every control; Delete then records one step each.
  const size_t steps = view->design().Stack().UndoCount();
  qk::test::TapKeys({"Control_L", "a"});
  EXPECT_EQ(Selected(), 3u);
  qk::test::TapKeys({"Delete"});
  EXPECT_TRUE(view->model().nodes.empty());
  EXPECT_EQ(view->design().Stack().UndoCount(), steps + 3);

  // Ctrl+S writes this window.
  qk::test::TapKeys({"Control_L", "s"});
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "main.qwin"));
  EXPECT_EQ(table->entries[0].formText.find(u"标签0"), std::u16string::npos);
  EXPECT_EQ(table->entries[0].formText.rfind(u"窗口 demo", 0), 0u);
}

TEST_F(DesignEditTest, ClosingTheProgramWritesTheChangedDesignBeforeTheFrameGoes) {
  const std::filesystem::path file = dir.path() / "main.qwin";
  ASSERT_FALSE(std::filesystem::exists(file));
  qk::test::ClickAt(canvas, At(50, 70));
  PumpEvents(50);
  qk::test::TapKeys({"Right"});
  ASSERT_EQ(Node(u"编辑框0")->rect, (Rect{21, 60, 301, 84}));
  // What main.qwin holds when the frame is destroyed.
  bool gone = false;
  WINDOW_TABLE atDestroy;
  frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == frame) {
      gone = true;
      LoadUiFile(atDestroy, qk::FromUtf8(file.string()));
    }
    e.Skip();
  });
  // The close button, as the window manager reports it.
  qk::test::CloseAsWindowManager(frame);
  ASSERT_TRUE(qk::test::PumpUntil([&] { return gone; }, 5000));
  frame = nullptr;
  ASSERT_EQ(atDestroy.count, 1u);
  EXPECT_NE(atDestroy.entries[0].formText.find(u"编辑框0 \"\" 21,60,301,84"), std::u16string::npos)
      << qk::ToUtf8(qk::FromU16(atDestroy.entries[0].formText));
  EXPECT_EQ(atDestroy.entries[0].lockedList, u"按钮0|");
}

TEST_F(DesignEditTest, AClickOnATabItemShowsItsPage) {
  ControlNode node = MakeNode(CTRL_TAB, {20, 100, 260, 220}, u"选项卡0");
  auto& record = std::get<CQKTab>(node.record);
  record.AddPage(u"第一页").nodes.push_back(MakeNode(CTRL_STATIC, {10, 10, 110, 30}, u"标签9"));
  record.AddPage(u"第二页").backColour = 0x00FFC0C0;
  record.SelectPage(0);
  Append(std::move(node));
  const auto tab = [&]() -> const CQKTab& { return TabNamed(u"选项卡0"); };
  wxClientDC dc(canvas);
  const std::vector<wxRect> items = ControlPainter::TabHeaderRects(dc, tab(), wxRect(20, 100, 240, 120));
  ASSERT_EQ(items.size(), 2u);
  // The body below the items switches nothing.
  qk::test::ClickAt(canvas, At(200, 180));
  PumpEvents(50);
  EXPECT_EQ(tab().shownPage, 0);
  // The second item shows the second page, the first item the first again.
  const wxPoint second = items[1].GetPosition() + wxPoint(items[1].width / 2, items[1].height / 2);
  qk::test::ClickAt(canvas, At(second.x, second.y));
  PumpEvents(50);
  EXPECT_EQ(tab().shownPage, 1);
  EXPECT_EQ(tab().currentPage, 1);
  EXPECT_EQ(Node(u"选项卡0")->rect, (Rect{20, 100, 260, 220})) << "a click does not move it";
  EXPECT_EQ(ShotColour("design_tab_second_page", 200, 200), ControlPainter::Colour(0x00FFC0C0));
  const wxPoint first = items[0].GetPosition() + wxPoint(items[0].width / 2, items[0].height / 2 + 2);
  qk::test::ClickAt(canvas, At(first.x, first.y));
  PumpEvents(50);
  EXPECT_EQ(tab().shownPage, 0);
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u) << "switching pages records nothing";
}

// A tab control dropped from the toolbox, its pages switched by their
// items, controls placed, cut, copied and pasted on a page with the keys,
// and everything undone, all through the X server.
TEST_F(DesignEditTest, TabPagesTakeControlsAndTheClipboard) {
  const auto tab = [&]() -> const CQKTab& { return TabNamed(u"选项卡0"); };
  const auto pageNodes = [&](int n) -> const ControlList& { return tab().pages[size_t(n)].nodes; };
  SetCurrentTool(CTRL_TAB);
  qk::test::ClickAt(canvas, At(20, 100));
  PumpEvents(50);
  ASSERT_NE(Node(u"选项卡0"), nullptr);
  EXPECT_EQ(Node(u"选项卡0")->rect, (Rect{20, 100, 220, 280}));
  ASSERT_EQ(tab().GetPageCount(), 2);
  EXPECT_EQ(tab().pages[0].title, u"tab1");
  EXPECT_EQ(tab().pages[1].title, u"tab2");
  EXPECT_EQ(GetCurrentTool(), kNoTool);

  // The second item shows the second page.
  wxClientDC dc(canvas);
  const std::vector<wxRect> items = ControlPainter::TabHeaderRects(dc, tab(), wxRect(20, 100, 200, 180));
  const wxPoint second = items[1].GetPosition() + wxPoint(items[1].width / 2, items[1].height / 2);
  qk::test::ClickAt(canvas, At(second.x, second.y));
  PumpEvents(50);
  ASSERT_EQ(tab().shownPage, 1);

  // A button placed on the page at (10, 10) of the page.
  const Rect display = CQKTab::DisplayRect(Node(u"选项卡0")->rect);
  const auto onPage = [&](int x, int y) { return At(display.left + x, display.top + y); };
  SetCurrentTool(CTRL_BUTTON);
  qk::test::ClickAt(canvas, onPage(10, 10));
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 1u);
  EXPECT_EQ(pageNodes(1)[0].rect, (Rect{10, 10, 75, 38}));
  EXPECT_TRUE(view->design().GetTracker().Selection().empty());
  qk::test::SaveScreenshot(view->GetFrame(), "design_tab_button_on_page");

  // Ctrl+C, Ctrl+V: a second button 10 pixels right of and below it.
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
  qk::test::TapKeys({"Control_L", "c"});
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
  qk::test::TapKeys({"Control_L", "v"});
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 2u);
  EXPECT_EQ(pageNodes(1)[0].rect, (Rect{20, 20, 85, 48}));
  const std::u16string pasted = pageNodes(1)[0].name;
  EXPECT_NE(pasted, pageNodes(1)[1].name);

  // A drag on the page stops at the page's edge.
  qk::test::DragOnWindow(canvas, onPage(30, 30), onPage(30 + 400, 30), 4);
  PumpEvents(50);
  EXPECT_EQ(pageNodes(1)[0].rect.right, display.Width());
  qk::test::TapKeys({"Control_L", "z"});
  PumpEvents(50);
  EXPECT_EQ(pageNodes(1)[0].rect, (Rect{20, 20, 85, 48}));

  // Ctrl+X takes the pasted one; Ctrl+V brings it back under its own name.
  qk::test::ClickAt(canvas, onPage(80, 40));
  PumpEvents(50);
  ASSERT_EQ(view->design().TrackerOf(OwnerRef{Node(u"选项卡0")->id, tab().pages[1].id})->Selection().size(), 1u);
  qk::test::TapKeys({"Control_L", "x"});
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 1u);
  qk::test::TapKeys({"Control_L", "v"});
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 2u);
  EXPECT_EQ(pageNodes(1)[0].name, pasted);
  EXPECT_EQ(pageNodes(1)[0].rect, (Rect{30, 30, 95, 58}));
  qk::test::SaveScreenshot(view->GetFrame(), "design_tab_pasted_on_page");
  // Ctrl+Z undoes the paste, then the cut.
  qk::test::TapKeys({"Control_L", "z"});
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 1u);
  qk::test::TapKeys({"Control_L", "z"});
  PumpEvents(50);
  ASSERT_EQ(pageNodes(1).size(), 2u);
  EXPECT_EQ(pageNodes(1)[0].rect, (Rect{20, 20, 85, 48}));

  // A press on the page's empty area selects the tab control; Delete takes
  // it with its pages and Ctrl+Z gives all of it back.
  qk::test::ClickAt(canvas, onPage(150, 120));
  PumpEvents(50);
  ASSERT_EQ(Selected(), 1u);
  EXPECT_EQ(view->design().GetTracker().Selection()[0], Node(u"选项卡0")->id);
  qk::test::TapKeys({"Delete"});
  PumpEvents(50);
  EXPECT_EQ(Node(u"选项卡0"), nullptr);
  qk::test::TapKeys({"Control_L", "z"});
  PumpEvents(50);
  ASSERT_NE(Node(u"选项卡0"), nullptr);
  ASSERT_EQ(pageNodes(1).size(), 2u);
  EXPECT_EQ(pageNodes(1)[0].name, pasted);
  EXPECT_EQ(Selected(), 1u);
  qk::test::SaveScreenshot(view->GetFrame(), "design_tab_deleted_and_back");
}

// A single-line tab control whose items do not fit shows two arrow
// buttons: they page back and on and stop at either end.
TEST_F(DesignEditTest, TheArrowButtonsOfASingleLineTabControlPage) {
  ControlNode node = MakeNode(CTRL_TAB, {20, 100, 200, 220}, u"选项卡9");
  auto& record = std::get<CQKTab>(node.record);
  record.multiLine = false;
  for (int i = 0; i < 3; ++i) record.AddPage(u"page number " + std::u16string(1, char16_t(u'1' + i)));
  record.pages[2].backColour = 0x00C0FFC0;
  record.SelectPage(0);
  Append(std::move(node));
  const auto tab = [&]() -> const CQKTab& { return TabNamed(u"选项卡9"); };
  wxClientDC dc(canvas);
  const std::optional<wxRect> arrows = DesignCanvas::TabArrows(dc, tab(), wxRect(20, 100, 180, 120));
  ASSERT_TRUE(arrows.has_value());
  const wxPoint left(arrows->x + arrows->width / 4, arrows->y + arrows->height / 2);
  const wxPoint right(arrows->x + 3 * arrows->width / 4, arrows->y + arrows->height / 2);
  qk::test::ClickAt(canvas, At(left.x, left.y));
  PumpEvents(50);
  EXPECT_EQ(tab().currentPage, 0) << "the left arrow keeps the first page";
  for (int expected : {1, 2, 2}) {
    qk::test::ClickAt(canvas, At(right.x, right.y));
    PumpEvents(50);
    EXPECT_EQ(tab().currentPage, expected);
    EXPECT_EQ(tab().shownPage, expected);
  }
  EXPECT_EQ(ShotColour("design_tab_arrows_last_page", 100, 190), ControlPainter::Colour(0x00C0FFC0));
  qk::test::ClickAt(canvas, At(left.x, left.y));
  PumpEvents(50);
  EXPECT_EQ(tab().currentPage, 1);
  EXPECT_EQ(view->design().Stack().UndoCount(), 0u) << "paging records nothing";
}

// After cutting two controls the ribbon's undo brings back the one cut
// last and drops the other from the copy list.
TEST_F(DesignEditTest, TheRibbonsUndoCleansTheCopyList) {
  qk::test::ClickAt(canvas, At(50, 30));
  PumpEvents(50);
  qk::test::KeyDown("Control_L");
  qk::test::ClickAt(canvas, At(50, 70));
  qk::test::KeyUp("Control_L");
  PumpEvents(50);
  ASSERT_EQ(Selected(), 2u);
  qk::test::TapKeys({"Control_L", "x"});
  PumpEvents(50);
  EXPECT_EQ(view->model().nodes.size(), 1u);
  ASSERT_EQ(view->design().GetTracker().CopyList().size(), 2u);
  ASSERT_TRUE(ClickRibbonButton(ID_EDIT_UNDO));
  PumpEvents(50);
  EXPECT_EQ(view->model().nodes.size(), 2u);
  EXPECT_EQ(view->design().GetTracker().CopyList().size(), 1u);
  qk::test::ClickAt(canvas, At(380, 280));  // nothing selected
  PumpEvents(50);
  qk::test::TapKeys({"Control_L", "v"});
  PumpEvents(50);
  EXPECT_EQ(view->model().nodes.size(), 3u) << "only the restored control is pasted";
}

// A paint of part of the canvas (its update region) draws there exactly what
// a paint of all of it draws.
TEST_F(DesignEditTest, APartialPaintDrawsWhatAWholeOneDoes) {
  qk::test::ClickAt(canvas, At(50, 70));  // marks on the edit box
  PumpEvents(50);
  const wxSize size(500, 400);
  const auto render = [&](const wxRect* area) {
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    if (area) {
      dc.SetClippingRegion(*area);
      canvas->Render(dc, *area);
    } else {
      canvas->Render(dc);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  const wxImage whole = render(nullptr);
  const wxPoint client = canvas->ClientOrigin();
  const wxRect areas[] = {
      wxRect(0, 0, 60, 12),                            // the caption's corner
      wxRect(client.x + 100, client.y + 55, 30, 40),   // across the edit box and its marks
      wxRect(client.x + 290, client.y + 50, 40, 50),   // its right handles
      wxRect(client.x + 400, client.y + 250, 60, 80),  // the window's corner and the ground
      wxRect(440, 0, 50, 390),                         // the ground alone
  };
  for (const wxRect& area : areas) {
    const wxImage part = render(&area);
    int differing = 0;
    for (int y = area.y; y < area.GetBottom() + 1 && y < size.y; ++y)
      for (int x = area.x; x < area.GetRight() + 1 && x < size.x; ++x)
        if (part.GetRed(x, y) != whole.GetRed(x, y) || part.GetGreen(x, y) != whole.GetGreen(x, y) ||
            part.GetBlue(x, y) != whole.GetBlue(x, y))
          ++differing;
    EXPECT_EQ(differing, 0) << area.x << "," << area.y;
  }
}

TEST_F(DesignEditTest, TheFrameSizesOnlyByTheRightAndBottomEdges) {
  const WindowFrameGeometry g = LayoutWindowFrame(view->model().window);
  // The caption and the left and top edges do nothing.
  qk::test::DragOnWindow(canvas, canvas->CalcScrolledPosition(wxPoint(60, g.caption.top + 4)),
                         canvas->CalcScrolledPosition(wxPoint(120, 80)));
  qk::test::DragOnWindow(canvas, canvas->CalcScrolledPosition(wxPoint(1, 100)),
                         canvas->CalcScrolledPosition(wxPoint(40, 100)));
  EXPECT_EQ(view->model().window.clientWidth, 420);
  EXPECT_EQ(view->model().window.clientHeight, 300);
  EXPECT_TRUE(host.sizeRows.empty());
  // The corner sizes both ways and reports both rows.
  const wxPoint corner = canvas->CalcScrolledPosition(wxPoint(g.outer.right - 2, g.outer.bottom - 2));
  qk::test::DragOnWindow(canvas, corner, corner + wxPoint(30, 20));
  PumpEvents(50);
  EXPECT_EQ(view->model().window.clientWidth, 450);
  EXPECT_EQ(view->model().window.clientHeight, 320);
  const WindowFrameGeometry sized = LayoutWindowFrame(view->model().window);
  ASSERT_GE(host.sizeRows.size(), 2u);
  EXPECT_EQ(host.sizeRows[host.sizeRows.size() - 2],
            std::make_pair(std::u16string(u"窗口宽度"), qk::ToU16(wxString::Format("%d", sized.outer.Width()))));
  EXPECT_EQ(host.sizeRows.back(),
            std::make_pair(std::u16string(u"窗口高度"), qk::ToU16(wxString::Format("%d", sized.outer.Height()))));
  qk::test::SaveScreenshot(view->GetFrame(), "design_sized");
}

TEST_F(DesignEditTest, TheWheelScrollsByExactSteps) {
  // A window taller than the view: the scroll range fits it.
  view->design().Model().window.clientHeight = 1200;
  canvas->FitContent();
  canvas->Refresh();
  PumpEvents(100);
  int x = 0, y = 0;
  canvas->GetViewStart(&x, &y);
  ASSERT_EQ(y, 0);
  EXPECT_FALSE(canvas->WheelStep(120)) << "+120 at the top does nothing";
  EXPECT_FALSE(canvas->WheelStep(-240));
  qk::test::MovePointer(canvas, wxPoint(30, 30));
  qk::test::ButtonDown(5);
  qk::test::ButtonUp(5);
  PumpEvents(50);
  canvas->GetViewStart(&x, &y);
  EXPECT_EQ(y, 1);
  qk::test::ButtonDown(4);
  qk::test::ButtonUp(4);
  PumpEvents(50);
  canvas->GetViewStart(&x, &y);
  EXPECT_EQ(y, 0);
}

TEST_F(DesignEditTest, TheContextMenuListsItsCommandsAndLocks) {
  qk::test::ClickAt(canvas, At(50, 30));
  PumpEvents(50);
  ASSERT_EQ(Selected(), 1u);
  // 移至顶层 is off for the first control of the list, 移至底层 on.
  EXPECT_FALSE(Enabled(ID_DESIGN_BRING_TO_TOP));
  EXPECT_TRUE(Enabled(ID_DESIGN_SEND_TO_BOTTOM));
  std::vector<wxString> shown;
  bool clicked = false;
  int waited = 0;
  bool busy = false;
  qk::test::TimerSteps steps([&] {
    if (busy) return false;  // a step pumps events, and the timer comes back
    GtkWidget* menu = qk::test::ShownPopupMenu();
    if (!menu) return ++waited > 100;
    busy = true;
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu)) shown.push_back(text);
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
      if (!clicked && text.StartsWith(wxString::FromUTF8("锁定"))) {
        qk::test::ClickWidget(item);
        clicked = true;
      }
    return true;
  });
  // A menu the click left open (a disabled item) is closed, so the test ends.
  qk::test::TimerSteps closer([&] {
    if (!clicked) return false;
    if (GtkWidget* menu = qk::test::ShownPopupMenu()) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return true;
  }, 500);
  qk::test::ClickAt(canvas, At(50, 30), 3);
  qk::test::PumpUntil([&] { return clicked; }, 5000);
  PumpEvents(100);
  const char* starts[] = {"剪切", "复制", "粘贴", "删除", "锁定", "解锁", "移至顶层", "移至底层", "查看源文件", "属性"};
  ASSERT_EQ(shown.size(), std::size(starts));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i].StartsWith(wxString::FromUTF8(starts[i]))) << shown[i];
  EXPECT_TRUE(Node(u"标签0")->locked);
  // Cut and copy with a control selected; paste once something is copied.
  EXPECT_TRUE(Enabled(ID_EDIT_CUT));
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));

  // Restacking: to the bottom, then 移至底层 is off.
  Command(ID_DESIGN_SEND_TO_BOTTOM);
  EXPECT_EQ(view->model().nodes.back().name, u"标签0");
  EXPECT_FALSE(Enabled(ID_DESIGN_SEND_TO_BOTTOM));
  EXPECT_TRUE(Enabled(ID_DESIGN_BRING_TO_TOP));

  // The ribbon's 全选 selects.
  Command(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(Selected(), 3u);

  // View source opens the window's .q file.
  dir.Write("demo.q", "");
  Command(ID_DESIGN_VIEW_SOURCE);
  PumpEvents(50);
  const auto views = CodeViews();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->GetEditorPath(), JoinPath(CurrentProject.sourceFolder, "demo.q"));
}

TEST_F(DesignEditTest, TheToolboxSetsTheToolAndARightPressResetsIt) {
  // Beside the main window, not under it.
  frame->SetSize(1200, 960);
  auto* holder = new wxFrame(nullptr, wxID_ANY, "toolbox", wxPoint(1250, 50), wxSize(220, 300));
  auto* pane = new CDesignToolBox(holder);
  holder->Show();
  ASSERT_TRUE(qk::test::PumpUntil([&] { return pane->IsShownOnScreen(); }, 3000));
  CFormToolBox* box = pane->toolBox();
  holder->Layout();
  pane->Layout();
  PumpEvents(100);
  auto* button = dynamic_cast<CButtonSSL*>(box->FindWindow(1010));  // 复选框
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetToolTipText(), wxString::FromUTF8("复选框"));
  qk::test::FocusTopLevel(holder);
  qk::test::MovePointer(button, wxPoint(10, 5));
  qk::test::ClickAt(button, wxPoint(10, 5));
  PumpEvents(50);
  EXPECT_EQ(GetCurrentTool(), CTRL_CHECK);
  EXPECT_TRUE(button->IsHot());
  qk::test::SaveScreenshot(holder, "toolbox_hovered");
  // The wheel: 240 nothing, +120 at the top nothing, -120 one step.
  EXPECT_FALSE(box->WheelStep(240));
  EXPECT_FALSE(box->WheelStep(120));
  EXPECT_TRUE(box->WheelStep(-120));
  int x = 0, y = 0;
  box->GetViewStart(&x, &y);
  EXPECT_EQ(y, 1);

  // Over the design the armed tool shows its cursor; a right press resets it.
  qk::test::FocusTopLevel(frame);
  qk::test::MovePointer(canvas, At(200, 200));
  qk::test::MovePointer(canvas, At(201, 201));
  EXPECT_TRUE(canvas->GetCursor().IsOk());
  qk::test::SaveScreenshot(view->GetFrame(), "design_tool_armed");
  // The menu the right button opens is closed again.
  bool closed = false;
  int waited = 0;
  int toolWhenShown = -1;
  qk::test::TimerSteps steps([&] {
    if (closed) return true;
    GtkWidget* menu = qk::test::ShownPopupMenu();
    if (!menu) return ++waited > 100;
    closed = true;
    toolWhenShown = GetCurrentTool();
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return true;
  });
  qk::test::ButtonDown(3);
  EXPECT_EQ(GetCurrentTool(), kNoTool);
  qk::test::ButtonUp(3);
  qk::test::PumpUntil([&] { return closed; }, 5000);
  PumpEvents(50);
  EXPECT_EQ(toolWhenShown, kNoTool);
  EXPECT_EQ(view->model().nodes.size(), 3u);
  holder->Destroy();
  PumpEvents(50);
}

TEST(ToolPictures, EveryToolboxPictureAndCursorIsADrawingOfItsOwn) {
  std::vector<std::pair<std::string, wxImage>> buttons, cursors;
  buttons.emplace_back("pointer", ToolButtonImage(kNoTool).ConvertToImage());
  for (int kind = 0; kind < kCtrlKindCount; ++kind) {
    const wxImage image = ToolButtonImage(kind).ConvertToImage();
    EXPECT_EQ(image.GetWidth(), 100);
    EXPECT_EQ(image.GetHeight(), 16);
    buttons.emplace_back("tool " + std::to_string(kind), image);
    wxImage cursor = ToolCursorImage(kind);
    EXPECT_EQ(cursor.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 7);
    cursors.emplace_back("cursor " + std::to_string(kind), cursor);
    EXPECT_TRUE(ToolCursor(kind).IsOk());
  }
  EXPECT_FALSE(ToolButtonImage(18).IsOk());
  EXPECT_FALSE(ToolCursorImage(19).IsOk());
  qk::test::ExpectDistinctPictures(buttons);
  qk::test::ExpectDistinctPictures(cursors);

  // The cursors side by side, for a person to look at.
  auto* sheet = new wxFrame(nullptr, wxID_ANY, "cursors", wxPoint(40, 40), wxSize(18 * 36 + 8, 80));
  sheet->SetBackgroundColour(wxColour(0xD8, 0xD8, 0xD8));
  sheet->Bind(wxEVT_PAINT, [sheet](wxPaintEvent&) {
    wxPaintDC dc(sheet);
    for (int kind = 0; kind < kCtrlKindCount; ++kind) dc.DrawBitmap(wxBitmap(ToolCursorImage(kind)), 4 + kind * 36, 4, true);
  });
  sheet->Show();
  qk::test::PumpUntil([&] { return sheet->IsShownOnScreen(); }, 3000);
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "tool_cursors");
  sheet->Destroy();
  qk::test::PumpEvents(30);
}
