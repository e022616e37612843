// The designer core without a display: trackers, names, placement, selection
// editing, add and delete, and a long random script.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "designcore/commands.h"
#include "designcore/controller.h"
#include "designcore/host.h"
#include "designcore/locked.h"
#include "designcore/names.h"
#include "designcore/surface.h"
#include "formtext/window_table.h"
#include "platform/text.h"
#include "design_fixture.h"
#include "surface_script.h"

namespace {

using design_fixture::RecordingHost;

class ProjectLanguage : public FormContext {
 public:
  explicit ProjectLanguage(int language) : language_(language) {}
  int Language() const override { return language_; }

 private:
  int language_;
};

class DesignerCore : public design_fixture::DesignTest<RecordingHost, 400, 300> {
 protected:
  // Places a control of the kind at the rectangle through the add command.
  ControlId Add(CTRL_KIND kind, Rect r) {
    EXPECT_TRUE(surface.RecordAddControl(kind, r.left, r.top, r.right, r.bottom));
    return surface.GetTracker().List().front().id;
  }
  ControlNode& Node(ControlId id) { return *surface.GetTracker().FindRectOfControl(id); }
  Tracker& T() { return surface.GetTracker(); }

  SurfaceController controller{surface};
};

// --- tracker ---------------------------------------------------------------

TEST_F(DesignerCore, PrimaryMarksAndStrayFlags) {
  const ControlId a = Add(CTRL_BUTTON, {10, 10, 60, 40});
  const ControlId b = Add(CTRL_BUTTON, {100, 10, 160, 40});
  T().SelectOnly(a);
  EXPECT_FALSE(T().UpdatePrimary() && T().HasPrimary());
  EXPECT_EQ(T().MarkOf(T().IndexOfId(a)), Tracker::Mark::Handles);
  T().Add(b);
  EXPECT_TRUE(T().UpdatePrimary());
  int frames = 0;
  for (int i = 0; i < 2; ++i) frames += T().MarkOf(i) == Tracker::Mark::PrimaryFrame;
  EXPECT_EQ(frames, 1);
  // Stray flags on an entry outside the selection are cleared too.
  T().Deselect(b);
  T().Flags(T().IndexOfId(b)) = {true, true, false};
  EXPECT_EQ(T().ClearSelection(), 1);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(T().Flags(i).selected || T().Flags(i).primary);
}

TEST_F(DesignerCore, LookupsSearchTabPages) {
  ControlNode tab = MakeNode(CTRL_TAB, {0, 0, 200, 180}, u"same");
  Page& page = tab.As<CQKTab>()->AddPage(u"页");
  page.nodes.push_back(MakeNode(CTRL_BUTTON, {1, 1, 20, 20}, u"same"));
  page.nodes.push_back(MakeNode(CTRL_EDIT, {1, 30, 20, 50}, u"inner"));
  const ControlId tabId = tab.id, innerId = page.nodes[1].id;
  T().AppendControl(MakeNode(CTRL_STATIC, {300, 0, 330, 15}, u"label"));
  T().AppendControl(std::move(tab));
  EXPECT_EQ(T().FindControlByName(u" same ")->id, tabId);
  EXPECT_EQ(T().FindWindowByName(u"same")->Kind(), CTRL_BUTTON);
  EXPECT_EQ(T().IndexOfWindow(innerId), 1);
  EXPECT_EQ(T().IndexOfWindow(tabId), 1);
  EXPECT_EQ(T().OwnerListCount(innerId), 2);
  EXPECT_EQ(T().OwnerListCount(12345678), 0);
  EXPECT_EQ(T().FindRectOfControl(innerId)->name, u"inner");
  // A page control is renamed through the surface's tracker.
  EXPECT_TRUE(T().RenameControl(u"inner", u"renamed"));
  EXPECT_EQ(T().FindRectOfControl(innerId)->name, u"renamed");
}

TEST_F(DesignerCore, MoveInOrder) {
  const ControlId a = Add(CTRL_STATIC, {0, 0, 30, 15});
  const ControlId b = Add(CTRL_STATIC, {0, 20, 30, 35});
  const ControlId c = Add(CTRL_STATIC, {0, 40, 30, 55});  // list: c b a
  EXPECT_TRUE(T().MoveInOrder(1, c));
  EXPECT_EQ(T().List().back().id, c);
  EXPECT_TRUE(T().MoveInOrder(3, a));
  EXPECT_EQ(T().List().front().id, a);
  EXPECT_FALSE(T().MoveInOrder(0, b));
  EXPECT_FALSE(T().MoveInOrder(4, b));
}

// --- names -----------------------------------------------------------------

TEST_F(DesignerCore, DefaultNames) {
  ProjectLanguage english(1);
  SetFormContext(&english);
  Add(CTRL_BUTTON, {0, 0, 65, 28});  // button0 on this design
  // button1 only in the stored text of a window that is not open.
  ASSERT_TRUE(AddWindowEntry(u"窗口 other 0,0,100,100 \n按钮 button1 1,1,20,20 \n选项卡页面 button3", GetWindowTable(),
                             u"other"));
  EXPECT_EQ(DefaultControlName(CTRL_BUTTON), u"button2");
  ProjectLanguage chinese(0);
  SetFormContext(&chinese);
  EXPECT_EQ(DefaultControlName(CTRL_BUTTON), u"按钮0");
  EXPECT_TRUE(IsControlNameUsed(u"button0"));
  EXPECT_FALSE(IsControlNameUsed(u"Button0"));
  EXPECT_FALSE(IsControlNameUsed(u"button3"));  // a page line names no control
  EXPECT_EQ(DefaultControlName(99), u"");
}

TEST_F(DesignerCore, AllDefaultNamesUsed) {
  for (int i = 0; i < kMaxDefaultNameNumber; ++i)
    T().AppendControl(MakeNode(CTRL_STATIC, {}, u"按钮" + std::u16string(std::u16string_view(u"")) +
                                                    [&] { std::u16string s; for (char ch : std::to_string(i)) s += char16_t(ch); return s; }()));
  const ControlId id = Add(CTRL_BUTTON, {0, 0, 65, 28});
  EXPECT_EQ(Node(id).name, u"");
}

TEST_F(DesignerCore, Rename) {
  const ControlId a = Add(CTRL_BUTTON, {0, 0, 65, 28});
  Add(CTRL_BUTTON, {100, 0, 165, 28});  // 按钮1
  EXPECT_FALSE(T().RenameControl(u"按钮0", u"按钮1"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"' 按钮1 ' 此名称已被使用，请重新命名！");
  EXPECT_TRUE(T().RenameControl(u"按钮0", u"按钮0"));  // its own name: quiet
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_FALSE(T().RenameControl(u"按钮0", u"1bad"));
  EXPECT_TRUE(T().RenameControl(u"按钮0", u"Button1"));
  EXPECT_EQ(Node(a).name, u"Button1");
}

// --- surface ---------------------------------------------------------------

TEST_F(DesignerCore, ReleasePlacesArmedTool) {
  Add(CTRL_STATIC, {0, 0, 30, 15});
  controller.SetTool(CTRL_BUTTON);
  host.shown.clear();
  controller.Release({50, 60}, {});
  const ControlNode& placed = T().List().front();
  EXPECT_EQ(placed.Kind(), CTRL_BUTTON);
  EXPECT_EQ(placed.rect, (Rect{50, 60, 115, 88}));
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{placed.id});
  ASSERT_FALSE(host.shown.empty());
  EXPECT_EQ(host.shown.back().id, placed.id);
  EXPECT_FALSE(host.shown.back().force);
  EXPECT_EQ(controller.Tool(), kNoTool);
  const size_t count = T().List().size();
  controller.Release({150, 60}, {});  // the tool is gone
  controller.Char(U'x');
  EXPECT_EQ(T().List().size(), count);
  EXPECT_EQ(surface.Stack().UndoCount(), 2u);
  controller.SetTool(CTRL_TAB);  // a tab control with its two pages
  controller.Release({150, 60}, {});
  EXPECT_EQ(T().List().size(), count + 1);
  EXPECT_EQ(T().List().front().rect, (Rect{150, 60, 350, 240}));
  EXPECT_EQ(T().List().front().As<CQKTab>()->GetPageCount(), 2);
  EXPECT_EQ(controller.Tool(), kNoTool);
}

TEST_F(DesignerCore, UndoTakesOutVanishedTabs) {
  Add(CTRL_STATIC, {0, 0, 30, 15});
  T().AppendControl(MakeNode(CTRL_TAB, {0, 100, 200, 280}, u"t1"));
  T().AppendControl(MakeNode(CTRL_TAB, {210, 100, 390, 280}, u"t2"));
  T().AppendControl(MakeNode(CTRL_BUTTON, {0, 20, 60, 40}, u"b"));
  T().MarkWindowDestroyed(T().List()[1].id);
  T().MarkWindowDestroyed(T().List()[2].id);
  controller.Key(kKeyZ, {true, false});
  for (const ControlNode& n : T().List()) EXPECT_NE(n.Kind(), CTRL_TAB);
  EXPECT_EQ(T().List().size(), 1u);
}

TEST_F(DesignerCore, WindowProperties) {
  surface.Model().window.backColour = 1;
  surface.Model().window.maximizeBox = true;
  surface.Extras().handlers[0] = u"h";
  surface.SetWindowStringProp(u"  icon.ico \t");
  EXPECT_EQ(surface.Model().window.iconPath, u"icon.ico");
  surface.ResetWindowProperties();
  EXPECT_EQ(surface.Model().window.backColour, GetSysColour(SysColour::ButtonFace));
  EXPECT_TRUE(surface.Model().window.minimizeBox);
  EXPECT_FALSE(surface.Model().window.maximizeBox);
  EXPECT_EQ(surface.Model().window.iconPath, u"");
  EXPECT_EQ(surface.Extras().handlers[0], u"");
  EXPECT_EQ(surface.Extras().flag3, 1);
  // Default buttons cleared on the surface and on pages.
  ControlNode tab = MakeNode(CTRL_TAB, {0, 0, 100, 100}, u"t");
  tab.As<CQKTab>()->AddPage(u"p").nodes.push_back(MakeNode(CTRL_BUTTON, {}, u"pb"));
  tab.As<CQKTab>()->pages[0].nodes[0].As<CQKButton>()->defaultButton = true;
  T().AppendControl(std::move(tab));
  const ControlId b = Add(CTRL_BUTTON, {0, 0, 65, 28});
  Node(b).As<CQKButton>()->defaultButton = true;
  surface.ResetDefaultButtons();
  EXPECT_FALSE(Node(b).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(T().FindControlByName(u"pb")->As<CQKButton>()->defaultButton);
}

// --- selection editing -----------------------------------------------------

TEST_F(DesignerCore, BandAndCtrlOnEmpty) {
  const ControlId a = Add(CTRL_BUTTON, {10, 10, 60, 40});
  const ControlId b = Add(CTRL_BUTTON, {100, 10, 160, 40});
  T().SelectOnly(a);
  controller.Press({300, 200}, {true, false});  // Ctrl on empty space
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{a});
  controller.Press({0, 0}, {});
  EXPECT_TRUE(T().Selection().empty());
  controller.Move({130, 50}, {});
  controller.Release({130, 50}, {});  // covers a fully, b partly
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{a});
  (void)b;
}

TEST_F(DesignerCore, LockedPrimaryBlocksGroupDrag) {
  const ControlId a = Add(CTRL_BUTTON, {10, 10, 60, 40});
  const ControlId b = Add(CTRL_BUTTON, {100, 10, 160, 40});
  const ControlId c = Add(CTRL_BUTTON, {200, 10, 260, 40});
  auto selectThree = [&](ControlId primary) {
    T().ClearSelection();
    for (ControlId id : {a, b, c}) T().Add(id);
    T().AddOrMakePrimary(primary);
  };
  Node(b).locked = true;
  selectThree(b);
  controller.Press({20, 20}, {});
  controller.Move({40, 60}, {});
  controller.Release({40, 60}, {});
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 60, 40}));
  EXPECT_EQ(surface.Stack().UndoCount(), 3u);
  selectThree(a);  // the locked one is a plain member now
  controller.Press({20, 20}, {});
  controller.Move({40, 60}, {});
  controller.Release({40, 60}, {});
  EXPECT_EQ(Node(a).rect, (Rect{30, 50, 80, 80}));
  EXPECT_EQ(Node(b).rect, (Rect{120, 50, 180, 80}));
  EXPECT_EQ(Node(c).rect, (Rect{220, 50, 280, 80}));
  // Undo reselects exactly the moved controls.
  const ControlId d = Add(CTRL_STATIC, {300, 200, 330, 215});
  surface.OnUndo();  // the label
  surface.OnUndo();  // the drag
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 60, 40}));
  EXPECT_EQ(T().Selection(), (std::vector<ControlId>{a, b, c}));
  EXPECT_EQ(T().FindRectOfControl(d), nullptr);
}

// Two drags of one group share what they know of where its controls lie;
// when the list changes under them (here two nodes swapped in the model, past
// the tracker) each step still finds its controls by their ids, and a control
// that is gone makes the step do nothing.
TEST_F(DesignerCore, GroupDragStepsFollowTheirControls) {
  const ControlId a = Add(CTRL_BUTTON, {10, 10, 60, 40});
  const ControlId b = Add(CTRL_BUTTON, {100, 10, 160, 40});
  const ControlId c = Add(CTRL_BUTTON, {200, 10, 260, 40});
  T().ClearSelection();
  for (ControlId id : {a, b, c}) T().Add(id);
  for (int step = 0; step < 2; ++step) {
    controller.Press({20, 20}, {});
    controller.Move({30, 25}, {});
    controller.Release({30, 25}, {});
  }
  EXPECT_EQ(Node(a).rect, (Rect{30, 20, 80, 50}));
  ControlList& list = T().List();
  std::swap(list[0], list[2]);
  surface.OnUndo();
  EXPECT_EQ(Node(a).rect, (Rect{20, 15, 70, 45}));
  EXPECT_EQ(Node(b).rect, (Rect{110, 15, 170, 45}));
  EXPECT_EQ(Node(c).rect, (Rect{210, 15, 270, 45}));
  EXPECT_EQ(T().Selection(), (std::vector<ControlId>{a, b, c}));
  surface.OnUndo();
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 60, 40}));
  EXPECT_EQ(Node(c).rect, (Rect{200, 10, 260, 40}));
  surface.OnRedo();
  EXPECT_EQ(Node(b).rect, (Rect{110, 15, 170, 45}));
  T().Remove(b);
  surface.OnRedo();  // b is gone: nothing moves and the step is dropped
  EXPECT_EQ(Node(a).rect, (Rect{20, 15, 70, 45}));
  EXPECT_EQ(Node(c).rect, (Rect{210, 15, 270, 45}));
}

TEST_F(DesignerCore, DragAtStartAndHandleAtStart) {
  const ControlId a = Add(CTRL_BUTTON, {10, 10, 60, 40});
  controller.Press({20, 20}, {});
  controller.Release({20, 20}, {});
  EXPECT_EQ(surface.Stack().UndoCount(), 1u);
  controller.Press({62, 42}, {});  // bottom-right handle
  EXPECT_EQ(controller.DragKind(), SurfaceController::Drag::Handle);
  controller.Release({62, 42}, {});
  EXPECT_EQ(surface.Stack().UndoCount(), 2u);
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 60, 40}));
  controller.Press({62, 42}, {});
  controller.Move({80, 70}, {});
  controller.Release({82, 72}, {});
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 80, 70}));
  controller.Key(kKeyZ, {true, false});
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 60, 40}));
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{a});
}

TEST_F(DesignerCore, Nudges) {
  const ControlId a = Add(CTRL_BUTTON, {-3, 10, 47, 40});
  T().SelectOnly(a);
  controller.Key(kKeyLeft, {});
  EXPECT_EQ(Node(a).rect, (Rect{0, 10, 47, 40}));
  Node(a).rect = {360, 10, 410, 40};  // past the right border
  controller.Key(kKeyRight, {});
  EXPECT_EQ(Node(a).rect, (Rect{350, 10, 400, 40}));
  const size_t steps = surface.Stack().UndoCount();
  controller.Key(kKeyRight, {});  // at the border: nothing moves, no step
  EXPECT_EQ(surface.Stack().UndoCount(), steps);
  T().ClearSelection();
  controller.Key(kKeyDown, {});
  EXPECT_EQ(surface.Stack().UndoCount(), steps);
}

TEST_F(DesignerCore, DragStaysInsideClientArea) {
  const ControlId a = Add(CTRL_BUTTON, {100, 100, 150, 130});
  const ControlId b = Add(CTRL_BUTTON, {200, 150, 250, 180});
  T().ClearSelection();
  T().Add(a);
  T().Add(b);
  controller.Press({110, 110}, {});
  controller.Move({1000, -1000}, {});
  ASSERT_EQ(controller.GhostRects().size(), 2u);
  controller.Release({1000, -1000}, {});
  EXPECT_EQ(Node(a).rect, (Rect{250, 0, 300, 30}));
  EXPECT_EQ(Node(b).rect, (Rect{350, 50, 400, 80}));
  // A handle resize is not limited.
  T().SelectOnly(b);
  controller.Press({402, 82}, {});
  controller.Release({600, 500}, {});
  EXPECT_EQ(Node(b).rect, (Rect{350, 50, 598, 498}));
}

TEST_F(DesignerCore, FinishTrackSnaps) {
  const ControlId combo = Add(CTRL_COMBOBOX, {10, 10, 110, 30});
  T().SelectOnly(combo);
  EXPECT_TRUE(T().FinishTrack(T().IndexOfId(combo), {10, 10, 150, 90}));
  EXPECT_EQ(Node(combo).rect, (Rect{10, 10, 150, 10 + GetSysMetric(SysMetric::ComboHeight)}));
  const ControlId pic = Add(CTRL_PICTURE, {200, 10, 240, 40});
  Node(pic).As<CQKPicture>()->autoSize = true;
  EXPECT_TRUE(T().FinishTrack(T().IndexOfId(pic), {190, 0, 300, 300}));
  EXPECT_EQ(Node(pic).rect, (Rect{190, 0, 230, 30}));
}

// --- add and delete --------------------------------------------------------

TEST_F(DesignerCore, AddUndoRedoSameNode) {
  const ControlId id = Add(CTRL_STATIC, {10, 10, 40, 25});
  EXPECT_EQ(GetCtrlText(Node(id)), u"标签");
  EXPECT_EQ(Node(id).name, u"标签0");
  surface.OnUndo();
  EXPECT_EQ(T().FindRectOfControl(id), nullptr);
  EXPECT_EQ(host.windows.back(), u"main");
  surface.OnRedo();
  ASSERT_NE(T().FindRectOfControl(id), nullptr);
  EXPECT_EQ(Node(id).name, u"标签0");
  // The first name taken meanwhile: the next free default name.
  surface.OnUndo();
  T().AppendControl(MakeNode(CTRL_STATIC, {}, u"标签0"));
  surface.OnRedo();
  EXPECT_EQ(Node(id).name, u"标签1");
}

TEST_F(DesignerCore, DeleteComboUndo) {
  const ControlId id = Add(CTRL_COMBOBOX, {10, 10, 110, 30});
  Node(id).As<CQKComboBox>()->items = {u"a", u"b\nc"};
  ASSERT_TRUE(T().RenameControl(Node(id).name, u"choice"));
  Add(CTRL_BUTTON, {200, 10, 265, 38});
  EXPECT_TRUE(surface.RecordDeleteControl(id, CTRL_COMBOBOX));
  EXPECT_EQ(T().FindRectOfControl(id), nullptr);
  surface.OnUndo();
  EXPECT_EQ(Node(id).As<CQKComboBox>()->items, (std::vector<std::u16string>{u"a", u"b\nc"}));
  EXPECT_EQ(Node(id).name, u"choice");
  EXPECT_EQ(Node(id).rect, (Rect{10, 10, 110, 30}));
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{id});
}

TEST_F(DesignerCore, DeleteKeepsRecord) {
  const ControlId button = Add(CTRL_BUTTON, {0, 0, 65, 28});
  Node(button).As<CQKButton>()->SetEnabled(false);
  const ControlId path = Add(CTRL_PATH, {0, 40, 120, 65});
  Node(path).As<CQKBrowse>()->SetBrowseMode(BROWSE_MODE_FOLDER);
  const ControlId grid = Add(CTRL_GRIDCTRL, {0, 80, 200, 180});
  ASSERT_TRUE(T().RenameControl(Node(grid).name, u"scores"));
  for (auto [id, kind] : {std::pair{button, CTRL_BUTTON}, {path, CTRL_PATH}, {grid, CTRL_GRIDCTRL}})
    ASSERT_TRUE(surface.RecordDeleteControl(id, kind));
  for (int i = 0; i < 3; ++i) surface.OnUndo();
  EXPECT_FALSE(Node(button).As<CQKButton>()->enabled);
  EXPECT_EQ(Node(path).As<CQKBrowse>()->browseMode, BROWSE_MODE_FOLDER);
  EXPECT_EQ(Node(grid).name, u"scores");
  // A name another design took meanwhile: the next free default name.
  ASSERT_TRUE(surface.RecordDeleteControl(grid, CTRL_GRIDCTRL));
  DesignSurface other;
  other.GetTracker().AppendControl(MakeNode(CTRL_GRIDCTRL, {}, u"scores"));
  surface.OnUndo();
  EXPECT_EQ(Node(grid).name, u"表格0");
}

TEST_F(DesignerCore, CreationLooks) {
  const ControlId group = Add(CTRL_GROUP, {0, 0, 100, 100});
  EXPECT_EQ(Node(group).As<CQKGroupBox>()->textColour, 0x00ED9564u);
  EXPECT_EQ(Node(group).As<CQKGroupBox>()->title, u"分组框");
  const ControlId grid = Add(CTRL_GRIDCTRL, {0, 0, 200, 100});
  const TableModel& t = Node(grid).As<CGridCtrl>()->table;
  EXPECT_EQ(t.Cols(), 5);
  EXPECT_EQ(t.FixedCols(), 0);
  EXPECT_EQ(t.Rows(), 5);
  EXPECT_EQ(t.FixedRows(), 1);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(t.RowHeight(r), 25);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(t.Cell(0, c)->text, ColumnTitle(c));
    EXPECT_EQ(t.Cell(0, c)->data, GRIDCELL_TEXT);
  }
  EXPECT_EQ(t.fixedBackColour, GetSysColour(SysColour::ButtonFace));
  EXPECT_EQ(t.cellBackColour, 0x00FFFFFFu);
}

TEST_F(DesignerCore, CommandOfVanishedControlIsDropped) {
  const ControlId id = Add(CTRL_BUTTON, {0, 0, 65, 28});
  ASSERT_TRUE(surface.RecordResizeControl(id, {5, 5, 70, 33}, CTRL_BUTTON));
  T().Remove(id);  // gone behind the history's back
  surface.OnUndo();
  EXPECT_EQ(surface.Stack().UndoCount(), 1u);
  EXPECT_EQ(surface.Stack().RedoCount(), 0u);
}

// --- lifetime --------------------------------------------------------------

TEST(DesignerScript, TenThousandRandomSteps) {
  EmptyWindowTable(GetWindowTable());
  EXPECT_EQ(surface_script::RunRandomScript(28, 10000, surface_script::Step), "");
  EXPECT_TRUE(LiveDesignSurfaces().empty());
}

}  // namespace

// The locked list of the project file: each name ends at its "|", a last
// name without one locks nothing, names compare with case, and a tab control
// named in the list is locked without its pages being searched for the name.
TEST(LockedList, NamesEndAtTheirBar) {
  const auto model = [] {
    DesignModel m;
    m.nodes.push_back(MakeNode(CTRL_STATIC, {0, 0, 10, 10}, u"a"));
    m.nodes.push_back(MakeNode(CTRL_BUTTON, {0, 20, 10, 30}, u"b"));
    m.nodes.push_back(MakeNode(CTRL_EDIT, {0, 40, 10, 50}, u"按钮0"));
    ControlNode tab = MakeNode(CTRL_TAB, {0, 60, 100, 160}, u"t");
    auto& record = std::get<CQKTab>(tab.record);
    record.AddPage(u"p").nodes.push_back(MakeNode(CTRL_CHECK, {0, 0, 10, 10}, u"c"));
    record.pages[0].nodes.push_back(MakeNode(CTRL_RADIO, {0, 20, 10, 30}, u"t"));
    m.nodes.push_back(std::move(tab));
    return m;
  };
  struct Case {
    std::u16string list;
    std::vector<std::u16string> locked;  // surface names, then page names as "/name"
    int count;
  };
  const Case cases[] = {
      {u"a|b", {u"a"}, 1},
      {u"a|b|", {u"a", u"b"}, 2},
      {u"A|B|", {}, 0},
      {u"a|a|", {u"a"}, 1},
      {u"|", {}, 0},
      {u"", {}, 0},
      {u"b", {}, 0},
      {u"按钮0|c|", {u"按钮0", u"/c"}, 2},
      {u"t|", {u"t"}, 1},  // the tab itself, not the page's "t"
      {u" a|", {}, 0},
      {u"||a||", {u"a"}, 1},
  };
  for (const Case& c : cases) {
    DesignModel m = model();
    EXPECT_EQ(ApplyLockedList(m, c.list), c.count) << WideToUtf8(c.list);
    std::vector<std::u16string> locked;
    for (const ControlNode& n : m.nodes)
      if (n.locked) locked.push_back(n.name);
    for (const ControlNode& n : std::get<CQKTab>(m.nodes[3].record).pages[0].nodes)
      if (n.locked) locked.push_back(u"/" + n.name);
    EXPECT_EQ(locked, c.locked) << WideToUtf8(c.list);
  }
}
