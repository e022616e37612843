// Tab pages as design surfaces, the tab control's add and delete commands,
// the clipboard with its two pastes, and a long random script over the
// window and the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designcore/clipboard.h"
#include "designcore/commands.h"
#include "designcore/controller.h"
#include "designcore/host.h"
#include "designcore/names.h"
#include "designcore/surface.h"
#include "designcore/tab_commands.h"
#include "designcore/tab_page.h"
#include "formtext/window_table.h"
#include "design_fixture.h"
#include "surface_script.h"

namespace {

using design_fixture::RecordingHost;

class TabPagesTest : public design_fixture::DesignTest<RecordingHost> {
 protected:
  Tracker& T() { return surface.GetTracker(); }
  ControlNode& Node(ControlId id) { return *surface.Model().Find(id); }
  // A tab control dropped with the tool at the point.
  ControlId DropTab(Point at) {
    controller.SetTool(CTRL_TAB);
    controller.Release(at, {});
    return T().List().front().id;
  }
  CQKTab& Tab(ControlId id) { return *Node(id).As<CQKTab>(); }
  OwnerRef PageOf(ControlId tab, int n) { return OwnerRef{tab, Tab(tab).pages[size_t(n)].id}; }
  Tracker& PageTracker(ControlId tab, int n) { return *surface.TrackerOf(PageOf(tab, n)); }
  ControlList& PageNodes(ControlId tab, int n) { return Tab(tab).pages[size_t(n)].nodes; }
  // The surface point of a point of the tab's shown page.
  Point OnPage(ControlId tab, Point p) {
    const Rect d = CQKTab::DisplayRect(Node(tab).rect);
    return {d.left + p.x, d.top + p.y};
  }
  // Places a control of the kind on page n of the tab through the toolbox.
  ControlId PlaceOnPage(ControlId tab, int n, CTRL_KIND kind, Point p) {
    Tab(tab).SelectPage(n);
    controller.SetTool(kind);
    controller.Release(OnPage(tab, p), {});
    return PageNodes(tab, n).front().id;
  }
  void Click(Point p, Modifiers mods = {}) {
    controller.Press(p, mods);
    controller.Release(p, mods);
  }

  SurfaceController controller{surface};
  DesignClipboard clipboard;
};

// --- placing on a page -----------------------------------------------------

TEST_F(TabPagesTest, DropTheTabToolUndoRedo) {
  const ControlId tab = DropTab({20, 30});
  EXPECT_EQ(Node(tab).rect, (Rect{20, 30, 220, 210}));
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{tab});
  EXPECT_EQ(controller.Tool(), kNoTool);
  const auto titles = [&] {
    std::vector<std::u16string> out;
    for (const Page& p : Tab(tab).pages) out.push_back(p.title);
    return out;
  };
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"tab1", u"tab2"}));
  surface.OnUndo();
  EXPECT_EQ(surface.Model().Find(tab), nullptr);
  EXPECT_TRUE(T().List().empty());
  EXPECT_EQ(host.windows.back(), u"main");
  surface.OnRedo();
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"tab1", u"tab2"}));
  // Both pages take controls.
  for (int n = 0; n < 2; ++n) EXPECT_NE(PlaceOnPage(tab, n, CTRL_BUTTON, {5, 5}), 0u);
  EXPECT_EQ(PageNodes(tab, 0).size(), 1u);
  EXPECT_EQ(PageNodes(tab, 1).size(), 1u);
}

TEST_F(TabPagesTest, ButtonPlacedOnAPage) {
  const ControlId tab = DropTab({0, 0});
  const size_t steps = surface.Stack().UndoCount();
  const ControlId b = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  EXPECT_EQ(Node(b).rect, (Rect{10, 10, 75, 38}));
  EXPECT_EQ(Node(b).name, u"按钮0");
  EXPECT_EQ(PageTracker(tab, 0).Selection(), std::vector<ControlId>{b});
  EXPECT_TRUE(T().Selection().empty());
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 1);
  EXPECT_EQ(controller.Tool(), kNoTool);
  surface.OnUndo();
  EXPECT_TRUE(PageNodes(tab, 0).empty());
  // The pane shows the tab control that held it.
  EXPECT_EQ(host.shown.back().id, tab);
}

TEST_F(TabPagesTest, TimerAndTabToolsPlaceNothingOnAPage) {
  const ControlId tab = DropTab({0, 0});
  const size_t steps = surface.Stack().UndoCount();
  for (int tool : {CTRL_TIMER, CTRL_TAB}) {
    controller.SetTool(tool);
    controller.Press(OnPage(tab, {20, 20}), {});
    controller.Release(OnPage(tab, {20, 20}), {});
    EXPECT_EQ(controller.Tool(), kNoTool);
  }
  EXPECT_TRUE(PageNodes(tab, 0).empty());
  EXPECT_EQ(T().List().size(), 1u);
  EXPECT_EQ(surface.Stack().UndoCount(), steps);
}

TEST_F(TabPagesTest, PageFontsTitleColourAndComboClamp) {
  const ControlId tab = DropTab({0, 0});
  const ControlId group = PlaceOnPage(tab, 0, CTRL_GROUP, {0, 0});
  EXPECT_EQ(Node(group).As<CQKGroupBox>()->font, PageFont());
  EXPECT_EQ(Node(group).As<CQKGroupBox>()->textColour, 0x00ED9564u);
  const OwnerRef page = PageOf(tab, 1);
  // A pasted group box with a face name keeps its font and its colour.
  ControlNode pasted = MakeNode(CTRL_GROUP);
  LOGFONTW own = DefaultControlFont();
  own.SetFaceName(u"Arial");
  pasted.As<CQKGroupBox>()->font = own;
  pasted.As<CQKGroupBox>()->textColour = 0x123456;
  const ControlId kept = CQKTabPage(surface, page).Place(std::move(pasted), false, u"", true, {0, 0, 50, 50});
  EXPECT_EQ(Node(kept).As<CQKGroupBox>()->font, own);
  EXPECT_EQ(Node(kept).As<CQKGroupBox>()->textColour, 0x123456u);
  // 初始选项 5 with three items: item 2.
  ControlNode combo = MakeNode(CTRL_COMBOBOX);
  combo.As<CQKComboBox>()->items = {u"a", u"b", u"c"};
  combo.As<CQKComboBox>()->initialSel = 5;
  const ControlId c = CQKTabPage(surface, page).Place(std::move(combo), false, u"", true, {0, 60, 100, 80});
  EXPECT_EQ(Node(c).As<CQKComboBox>()->initialSel, 2);
  // A button, an edit box and a table keep a font of their own; the edit
  // box is redrawn in its page.
  for (CTRL_KIND kind : {CTRL_BUTTON, CTRL_EDIT, CTRL_GRIDCTRL}) {
    ControlNode node = MakeNode(kind);
    LOGFONTW f = DefaultControlFont();
    f.lfHeight = -20;
    std::visit([&](auto& r) {
      if constexpr (std::is_base_of_v<FontMember, std::decay_t<decltype(r)>>) r.font = f;
    }, node.record);
    const ControlId id = CQKTabPage(surface, page).Place(std::move(node), false, u"", true, {0, 90, 60, 110});
    std::visit([&](const auto& r) {
      if constexpr (std::is_base_of_v<FontMember, std::decay_t<decltype(r)>>) {
        EXPECT_EQ(r.font, f) << kind;
      }
    }, Node(id).record);
    if (kind == CTRL_EDIT) {
      EXPECT_EQ(host.redrawn.back(), id);
    }
  }
  // No placement without the rows asked for; tab controls are refused.
  EXPECT_EQ(CQKTabPage(surface, page).Place(MakeNode(CTRL_TAB), true, u"", false, {}), 0u);
  EXPECT_EQ(CQKTabPage(surface, page).Place(MakeNode(CTRL_TIMER), true, u"", false, {}), 0u);
}

// --- pressing on pages -----------------------------------------------------

TEST_F(TabPagesTest, PressOnEmptyPageSelectsTheTabControl) {
  const ControlId other = surface.Place(OwnerRef{}, MakeNode(CTRL_BUTTON), u"", false, {400, 10, 465, 38});
  const ControlId tab = DropTab({0, 0});
  T().Add(other);
  host.shown.clear();
  Click(OnPage(tab, {100, 100}));
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{tab});
  ASSERT_FALSE(host.shown.empty());
  EXPECT_EQ(host.shown.back().kind, CTRL_TAB);
  EXPECT_EQ(host.shown.back().id, tab);
}

TEST_F(TabPagesTest, PageDragStaysOnThePageHandleIsNot) {
  const ControlId tab = DropTab({0, 0});
  const ControlId b = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const Rect display = CQKTab::DisplayRect(Node(tab).rect);
  // Drag it far right and down: it stops at the page's edges.
  controller.Press(OnPage(tab, {20, 20}), {});
  controller.Move({580, 380}, {});
  controller.Release({580, 380}, {});
  EXPECT_EQ(Node(b).rect, (Rect{display.Width() - 65, display.Height() - 28, display.Width(), display.Height()}));
  surface.OnUndo();
  EXPECT_EQ(Node(b).rect, (Rect{10, 10, 75, 38}));
  // The bottom-right handle takes the edge beyond the page.
  PageTracker(tab, 0).SelectOnly(b);
  controller.Press(OnPage(tab, {76, 39}), {});
  ASSERT_EQ(controller.DragKind(), SurfaceController::Drag::Handle);
  controller.Release(OnPage(tab, {400, 300}), {});
  EXPECT_EQ(Node(b).rect.right, 75 + 324);
  EXPECT_GT(Node(b).rect.bottom, display.Height());
}

TEST_F(TabPagesTest, PressKeepsOwnTabsPagesAndClearsTheRest) {
  const ControlId t1 = DropTab({0, 0});
  const ControlId t2 = DropTab({300, 0});
  const ControlId a = PlaceOnPage(t1, 0, CTRL_BUTTON, {10, 10});
  const ControlId b = PlaceOnPage(t1, 1, CTRL_BUTTON, {10, 10});
  const ControlId c = PlaceOnPage(t2, 0, CTRL_BUTTON, {10, 10});
  const ControlId w = surface.Place(OwnerRef{}, MakeNode(CTRL_LIST), u"", true, {0, 300, 95, 350});
  PageTracker(t1, 0).Add(a);
  PageTracker(t1, 1).Add(b);
  PageTracker(t2, 0).Add(c);
  T().Add(w);
  ASSERT_FALSE(PageTracker(t1, 1).Selection().empty());
  Tab(t1).SelectPage(0);
  Click(OnPage(t1, {20, 20}));
  EXPECT_EQ(PageTracker(t1, 0).Selection(), std::vector<ControlId>{a});
  EXPECT_EQ(PageTracker(t1, 1).Selection(), std::vector<ControlId>{b});
  EXPECT_TRUE(PageTracker(t2, 0).Selection().empty());
  EXPECT_TRUE(T().Selection().empty());
}

TEST_F(TabPagesTest, ArrowButtonsStopAtTheEnds) {
  CQKTab tab;
  for (auto t : {u"a", u"b", u"c"}) tab.AddPage(t);
  tab.SelectPage(0);
  EXPECT_EQ(StepTabPage(tab, false), 0);
  EXPECT_EQ(StepTabPage(tab, true), 1);
  tab.SelectPage(2);
  EXPECT_EQ(StepTabPage(tab, true), 2);
  EXPECT_EQ(StepTabPage(tab, false), 1);
}

TEST_F(TabPagesTest, ActivationShowsAPagesOneSelectedControl) {
  const ControlId tab = DropTab({0, 0});
  const ControlId a = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const ControlId b = PlaceOnPage(tab, 0, CTRL_EDIT, {10, 50});
  T().ClearSelection();
  PageTracker(tab, 0).SelectOnly(a);
  host.shown.clear();
  host.windows.clear();
  surface.ShowSelectionOnActivation();
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].id, a);
  EXPECT_TRUE(host.windows.empty());
  PageTracker(tab, 0).Add(b);
  host.shown.clear();
  surface.ShowSelectionOnActivation();
  EXPECT_TRUE(host.shown.empty());
  EXPECT_TRUE(host.windows.empty());
  PageTracker(tab, 0).ClearSelection();
  surface.ShowSelectionOnActivation();
  EXPECT_EQ(host.windows.size(), 1u);
}

TEST_F(TabPagesTest, FormatCommandsWorkOnAPagesSelection) {
  const ControlId tab = DropTab({0, 0});
  const ControlId a = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const ControlId b = PlaceOnPage(tab, 0, CTRL_BUTTON, {40, 60});
  Tracker& page = PageTracker(tab, 0);
  page.SelectOnly(a);
  page.AddOrMakePrimary(b);
  page.UpdatePrimary();
  const size_t steps = surface.Stack().UndoCount();
  ASSERT_TRUE(page.AlignLeft());
  EXPECT_EQ(Node(a).rect.left, Node(b).rect.left);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 1);
  surface.OnUndo();
  EXPECT_NE(Node(a).rect.left, Node(b).rect.left);
}

TEST_F(TabPagesTest, DeleteTakesTheWindowsSelectionFirst) {
  const ControlId tab = DropTab({0, 0});
  const ControlId a = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const ControlId b = PlaceOnPage(tab, 1, CTRL_EDIT, {10, 50});
  const ControlId c = PlaceOnPage(tab, 1, CTRL_CHECK, {10, 80});
  const ControlId w = surface.Place(OwnerRef{}, MakeNode(CTRL_LIST), u"", true, {0, 300, 95, 350});
  PageTracker(tab, 0).Add(a);
  PageTracker(tab, 1).Add(b);
  PageTracker(tab, 1).Add(c);
  T().ClearSelection();
  T().Add(w);
  const size_t steps = surface.Stack().UndoCount();
  DeleteSelection(surface);
  EXPECT_EQ(surface.Model().Find(w), nullptr);
  EXPECT_NE(surface.Model().Find(a), nullptr);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 1);
  PageTracker(tab, 0).Add(a);
  DeleteSelection(surface);
  for (ControlId id : {a, b, c}) EXPECT_EQ(surface.Model().Find(id), nullptr);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 4);  // one step each
  EXPECT_NE(surface.Model().Find(tab), nullptr);
}

// --- tab control commands --------------------------------------------------

TEST_F(TabPagesTest, DeletedTabControlComesBackWhole) {
  const ControlId tab = DropTab({0, 0});
  const ControlId b1 = PlaceOnPage(tab, 1, CTRL_BUTTON, {10, 10});
  ASSERT_TRUE(T().RenameControl(Node(b1).name, u"b1"));
  const ControlId pw = PlaceOnPage(tab, 1, CTRL_EDIT, {10, 50});
  Node(pw).As<CQKEdit>()->SetPassword(true);
  Node(pw).As<CQKEdit>()->SetEnabled(false);
  const ControlId path = PlaceOnPage(tab, 0, CTRL_PATH, {5, 5});
  Node(path).As<CQKBrowse>()->SetBrowseMode(BROWSE_MODE_FOLDER);
  const ControlId web = PlaceOnPage(tab, 0, CTRL_EXPLORER, {5, 40});
  const ControlNode before = Node(tab);
  PageTracker(tab, 1).Add(b1);
  T().ClearSelection();
  T().Add(tab);
  DeleteSelection(surface);
  EXPECT_EQ(surface.Model().Find(tab), nullptr);
  EXPECT_EQ(surface.Model().Find(b1), nullptr);
  surface.OnUndo();
  const auto check = [&] {
    ASSERT_NE(surface.Model().Find(tab), nullptr);
    EXPECT_EQ(Tab(tab).pages, before.As<CQKTab>()->pages);
    EXPECT_EQ(Node(b1).name, u"b1");
    EXPECT_EQ(PageNodes(tab, 1)[0].id, pw);  // the old order
    EXPECT_TRUE(Node(pw).As<CQKEdit>()->password);
    EXPECT_FALSE(Node(pw).As<CQKEdit>()->enabled);
    EXPECT_EQ(Node(path).As<CQKBrowse>()->browseMode, BROWSE_MODE_FOLDER);
    EXPECT_EQ(Node(web).Kind(), CTRL_EXPLORER);
    EXPECT_EQ(T().Selection(), std::vector<ControlId>{tab});
    for (int n = 0; n < 2; ++n) EXPECT_TRUE(PageTracker(tab, n).Selection().empty());
  };
  check();
  surface.OnRedo();
  EXPECT_EQ(surface.Model().Find(tab), nullptr);
  surface.OnUndo();
  check();
}

TEST_F(TabPagesTest, UndoneTabAddsLeaveNoEntry) {
  DropTab({0, 0});
  DropTab({250, 0});
  const ControlId label = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", false, {0, 300, 30, 315});
  surface.OnUndo();
  surface.OnUndo();
  ASSERT_EQ(T().List().size(), 1u);
  EXPECT_EQ(T().List()[0].id, label);
}

TEST_F(TabPagesTest, PageStepsFindTheirPageAfterTheTabIsRedone) {
  const ControlId tab = DropTab({0, 0});
  const ControlId b = PlaceOnPage(tab, 1, CTRL_BUTTON, {10, 10});
  surface.OnUndo();
  surface.OnUndo();
  EXPECT_TRUE(T().List().empty());
  surface.OnRedo();
  surface.OnRedo();
  ASSERT_NE(surface.Model().Find(b), nullptr);
  EXPECT_EQ(PageNodes(tab, 1)[0].id, b);
}

// --- the clipboard ---------------------------------------------------------

TEST_F(TabPagesTest, CopyTwoPasteTwice) {
  const ControlId a = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", false, {10, 10, 40, 25});
  const ControlId b = surface.Place(OwnerRef{}, MakeNode(CTRL_BUTTON), u"", true, {50, 10, 115, 38});
  clipboard.Copy(surface);
  EXPECT_TRUE(DesignClipboard::CanPaste(surface));
  const size_t steps = surface.Stack().UndoCount();
  for (int k = 1; k <= 2; ++k) {
    clipboard.Paste(surface, 1000, 800);
    EXPECT_EQ(surface.Stack().UndoCount(), steps + size_t(k));
    ASSERT_EQ(T().Selection().size(), 2u);
    for (ControlId id : T().Selection()) {
      const Rect r = Node(id).rect;
      EXPECT_TRUE(r == (Rect{20, 20, 50, 35}) || r == (Rect{60, 20, 125, 48}));
    }
  }
  EXPECT_EQ(T().List().size(), 6u);
  EXPECT_NE(Node(a).name, T().List().front().name);
  (void)b;
}

TEST_F(TabPagesTest, CutThreePasteBringsThemBackThenNewOnes) {
  std::vector<ControlId> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", i > 0, {10 + 40 * i, 10, 40 + 40 * i, 25}));
  std::vector<std::u16string> names;
  for (ControlId id : ids) names.push_back(Node(id).name);
  const size_t steps = surface.Stack().UndoCount();
  clipboard.Cut(surface);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 3);
  EXPECT_TRUE(T().Selection().empty());
  EXPECT_TRUE(T().List().empty());
  clipboard.Paste(surface, 1000, 800);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 4);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(surface.Model().Find(ids[i]), nullptr);
    EXPECT_EQ(Node(ids[i]).name, names[i]);
    EXPECT_EQ(Node(ids[i]).rect.left, 20 + 40 * int(i));
  }
  clipboard.Paste(surface, 1000, 800);
  EXPECT_EQ(T().List().size(), 6u);
  for (ControlId id : T().Selection()) {
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), Node(id).name), 0);
  }
  // Undo the paste: gone and deselected, the pane shows the window.
  surface.OnUndo();
  EXPECT_EQ(T().List().size(), 3u);
  EXPECT_TRUE(T().Selection().empty());
  EXPECT_EQ(host.windows.back(), u"main");
}

TEST_F(TabPagesTest, PasteOntoALoneTabSpreadsOverItsPage) {
  const ControlId label = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", false, {100, 40, 130, 55});
  clipboard.Copy(surface);
  // A page 500 pixels wide and 400 high.
  const ControlId tab = DropTab({0, 100});
  surface.Model().nodes[0].rect = {0, 100, 508, 100 + 400 + 21 + 8};
  ASSERT_EQ(CQKTab::DisplayRect(Node(tab).rect).Width(), 500);
  T().SelectOnly(tab);
  clipboard.Paste(surface, 1000, 800);
  ASSERT_EQ(PageNodes(tab, 0).size(), 1u);
  const ControlNode& pasted = PageNodes(tab, 0)[0];
  EXPECT_EQ(pasted.rect, (Rect{50, 20, 80, 35}));
  EXPECT_NE(pasted.id, label);
  // Pasted page controls stay out of the window's selection.
  EXPECT_EQ(T().Selection(), std::vector<ControlId>{tab});
  surface.OnUndo();
  EXPECT_TRUE(PageNodes(tab, 0).empty());
  EXPECT_EQ(host.shown.back().id, tab);  // the pane shows the tab control
}

TEST_F(TabPagesTest, CopyOfADeletedControlPastesNothing) {
  const ControlId tab = DropTab({0, 0});
  const ControlId onPage = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const ControlId onWindow = surface.Place(OwnerRef{}, MakeNode(CTRL_BUTTON), u"", false, {300, 10, 365, 38});
  for (auto [id, owner] : {std::pair{onWindow, OwnerRef{}}, std::pair{onPage, PageOf(tab, 0)}}) {
    surface.ClearAllSelections();
    surface.TrackerOf(owner)->Add(id);
    clipboard.Copy(surface);
    DeleteSelection(surface);
    const size_t count = surface.Model().nodes.size() + PageNodes(tab, 0).size();
    const size_t steps = surface.Stack().UndoCount();
    clipboard.Paste(surface, 1000, 800);
    EXPECT_EQ(surface.Model().nodes.size() + PageNodes(tab, 0).size(), count);
    EXPECT_EQ(surface.Stack().UndoCount(), steps);
  }
}

TEST_F(TabPagesTest, CutUndoneThenPasteMakesANewLabel) {
  const ControlId label = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", false, {10, 10, 40, 25});
  const std::u16string name = Node(label).name;
  clipboard.Cut(surface);
  surface.OnUndo();
  ASSERT_NE(surface.Model().Find(label), nullptr);
  clipboard.Paste(surface, 1000, 800);
  ASSERT_EQ(T().List().size(), 2u);
  EXPECT_EQ(Node(label).name, name);
  EXPECT_EQ(Node(label).rect, (Rect{10, 10, 40, 25}));
  const ControlNode& made = T().List().front();
  EXPECT_NE(made.id, label);
  EXPECT_NE(made.name, name);
  EXPECT_EQ(made.rect, (Rect{20, 20, 50, 35}));
}

TEST_F(TabPagesTest, CutTabControlPasteRebuildsItUndoRedo) {
  const ControlId tab = DropTab({0, 0});
  PlaceOnPage(tab, 1, CTRL_BUTTON, {10, 10});
  Tab(tab).SetPageTitle(0, std::u16string(120, u'x'));
  Tab(tab).pages[1].backImage = u"pic.png";
  const std::vector<Page> pages = Tab(tab).pages;
  T().SelectOnly(tab);
  clipboard.Cut(surface);
  EXPECT_EQ(surface.Model().Find(tab), nullptr);
  ASSERT_EQ(clipboard.CutRecords().size(), 1u);
  clipboard.Paste(surface, 1000, 800);
  ASSERT_NE(surface.Model().Find(tab), nullptr);
  EXPECT_EQ(Tab(tab).pages, pages);  // the very pages and controls
  // A second one, made anew (with the first selected alone, a paste would
  // go to its page, where tab controls are not placed).
  T().ClearSelection();
  clipboard.Paste(surface, 1000, 800);
  const ControlNode& copy = T().List().front();
  ASSERT_NE(copy.id, tab);
  const CQKTab& made = *copy.As<CQKTab>();
  ASSERT_EQ(made.pages.size(), 2u);
  EXPECT_EQ(made.pages[0].title, std::u16string(120, u'x'));
  EXPECT_EQ(made.pages[1].backImage, u"pic.png");
  ASSERT_EQ(made.pages[1].nodes.size(), 1u);
  EXPECT_NE(made.pages[1].nodes[0].name, pages[1].nodes[0].name);
  const ControlId second = copy.id;
  const std::vector<Page> madePages = made.pages;
  surface.OnUndo();
  EXPECT_EQ(surface.Model().Find(second), nullptr);
  surface.OnRedo();
  ASSERT_NE(surface.Model().Find(second), nullptr);
  EXPECT_EQ(Tab(second).pages, madePages);
}

TEST_F(TabPagesTest, MenuUndoCleansTheCopyListCtrlZDoesNot) {
  const ControlId a = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", false, {10, 10, 40, 25});
  const ControlId b = surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"", true, {50, 10, 80, 25});
  clipboard.Cut(surface);
  ASSERT_EQ(T().CopyList().size(), 2u);
  controller.Key(kKeyZ, {true, false});  // Ctrl+Z: both entries stay
  EXPECT_EQ(T().CopyList().size(), 2u);
  controller.Key(kKeyY, {true, false});
  // The menu's undo brings back the one cut last and drops the other.
  surface.OnUndo();
  EXPECT_EQ(DesignClipboard::CleanCopyList(surface), 1);
  const ControlId last = T().List().front().id;
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(T().CopyList(), std::vector<ControlId>{last});
  surface.OnUndo();
  DesignClipboard::CleanCopyList(surface);
  EXPECT_EQ(T().CopyList(), std::vector<ControlId>{last});
}

TEST_F(TabPagesTest, CutOnAPagePastesBackOnThatPage) {
  const ControlId tab = DropTab({0, 0});
  const ControlId b = PlaceOnPage(tab, 1, CTRL_BUTTON, {10, 10});
  const std::u16string name = Node(b).name;
  T().ClearSelection();
  Tab(tab).SelectPage(0);  // the page need not be shown
  clipboard.Cut(surface);
  EXPECT_TRUE(PageNodes(tab, 1).empty());
  clipboard.Paste(surface, 1000, 800);
  ASSERT_EQ(PageNodes(tab, 1).size(), 1u);
  EXPECT_EQ(PageNodes(tab, 1)[0].id, b);
  EXPECT_EQ(Node(b).name, name);
  EXPECT_EQ(Node(b).rect, (Rect{20, 20, 85, 48}));
  EXPECT_EQ(T().List().size(), 1u);
  // The rows of a cut control pasted back on a page are shown.
  EXPECT_EQ(host.shown.back().id, b);
}

TEST_F(TabPagesTest, CopyKeepsEveryPagesSelection) {
  const ControlId tab = DropTab({0, 0});
  const ControlId a = PlaceOnPage(tab, 0, CTRL_BUTTON, {10, 10});
  const ControlId b = PlaceOnPage(tab, 1, CTRL_BUTTON, {10, 10});
  PageTracker(tab, 0).Add(a);
  PageTracker(tab, 1).Add(b);
  T().ClearSelection();
  clipboard.Copy(surface);
  EXPECT_EQ(PageTracker(tab, 0).CopyList(), std::vector<ControlId>{a});
  EXPECT_EQ(PageTracker(tab, 1).CopyList(), std::vector<ControlId>{b});
  EXPECT_TRUE(DesignClipboard::CanPaste(surface));
  EXPECT_TRUE(DesignClipboard::CanCopy(surface));
  Tab(tab).SelectPage(1);
  const size_t steps = surface.Stack().UndoCount();
  clipboard.Paste(surface, 1000, 800);
  // One step per page; each lands where the paste target is at its run.
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 2);
}

TEST_F(TabPagesTest, APastesNamesAreGivenOnce) {
  surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), u"标签0", false, {0, 0, 30, 15});
  DesignNamer namer;
  EXPECT_EQ(namer.DefaultControlName(CTRL_STATIC), u"标签1");
  EXPECT_FALSE(namer.Claim(u"标签1"));  // given out already
  EXPECT_TRUE(namer.Claim(u"标签2"));   // kept by a control coming back
  EXPECT_EQ(namer.DefaultControlName(CTRL_STATIC), u"标签3");
}

TEST_F(TabPagesTest, ANamerCountsOnlyNamesWrittenAsDefaultNames) {
  // "标签01" and "标签1024" are not default names: they keep 1 free and take nothing.
  for (const char16_t* name : {u"标签0", u"标签01", u"标签2", u"标签1024", u"按钮1"})
    surface.Place(OwnerRef{}, MakeNode(CTRL_STATIC), name, false, {0, 0, 30, 15});
  DesignNamer namer;
  EXPECT_EQ(namer.DefaultControlName(CTRL_STATIC), u"标签1");
  EXPECT_EQ(namer.DefaultControlName(CTRL_STATIC), u"标签3");
  EXPECT_EQ(namer.DefaultControlName(CTRL_BUTTON), u"按钮0");
  EXPECT_EQ(namer.DefaultControlName(CTRL_BUTTON), u"按钮2");
  struct Case {
    const char16_t* name;
    bool first, again;
  };
  for (const Case& c : {Case{u"标签01", true, false}, Case{u"标签1024", true, false}, Case{u"标签3", false, false},
                        Case{u"标签0", true, false}, Case{u"b1", true, false}, Case{u"标签4", true, false}}) {
    EXPECT_EQ(namer.Claim(c.name), c.first);
    EXPECT_EQ(namer.Claim(c.name), c.again);
  }
  // 4 was claimed: the next default name passes over it.
  EXPECT_EQ(namer.DefaultControlName(CTRL_STATIC), u"标签5");
}

// --- lifetime --------------------------------------------------------------

TEST(TabScript, TenThousandRandomSteps) {
  EmptyWindowTable(GetWindowTable());
  EXPECT_EQ(surface_script::RunRandomScript(33, 10000, surface_script::TabStep), "");
  EXPECT_TRUE(LiveDesignSurfaces().empty());
}

}  // namespace
