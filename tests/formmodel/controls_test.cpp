// The control records: defaults, setters, tab pages and the table model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_context.h"
#include "formmodel/controls.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

TEST(FormModelDefaults, EveryKindStartsWithItsDefaults) {
  for (int kind = 0; kind < kCtrlKindCount; ++kind) {
    ControlNode node = MakeNode(CTRL_KIND(kind));
    EXPECT_EQ(node.Kind(), kind);
    EXPECT_NE(node.id, 0u);
    EXPECT_FALSE(node.locked);
  }
  EXPECT_EQ(CreateControlObject(99).index(), size_t(CTRL_STATIC));
  CQKStatic label;
  EXPECT_EQ(label.faceName, u"MS Sans Serif");
  EXPECT_EQ(label.backColour, 0x00F0F0F0u);
  EXPECT_EQ(label.fontHeight, 8);
  EXPECT_TRUE(label.left);
  CQKGroupBox box;
  EXPECT_EQ(box.borderColour, 0x00A0A0A0u);
  EXPECT_EQ(box.textColour, 0u);
  EXPECT_EQ(CQKEdit().backColour, 0x00FFFFFFu);
  EXPECT_TRUE(CQKButton().font == DefaultControlFont());
  EXPECT_EQ(CQKComboBox().initialSel, -1);
  EXPECT_EQ(CQKBrowse().browseMode, 2);
  EXPECT_TRUE(CQKTab().multiLine);
  EXPECT_EQ(CQKTimer().frequency, 0u);
  EXPECT_EQ(FixedMetrics().Metric(SysMetric::Caption), 23);
  EXPECT_EQ(FixedMetrics().Metric(SysMetric::TabHeader), 21);
}

TEST(FormModelSetters, EnabledAndFlagsReportARepaintOnlyOnChange) {
  // One table of the shared setters over every kind that has them.
  CQKButton button;
  CQKDate date;
  CQKSlider slider;
  CQKProgress progress;
  EXPECT_TRUE(button.SetEnabled(false));
  EXPECT_FALSE(button.SetEnabled(false));
  EXPECT_TRUE(date.SetEnabled(false));
  EXPECT_TRUE(slider.SetVertical(true));
  EXPECT_FALSE(slider.SetVertical(true));
  EXPECT_TRUE(progress.SetVertical(true));
  EXPECT_TRUE(button.SetMultiLine(true));
  button.AssignTip(u"");
  EXPECT_EQ(button.GetTip(), u"");
}

TEST(FormModelSetters, ComboSelectionStaysWithinItsItems) {
  CQKComboBox combo;
  combo.items = {u"a", u"b", u"c"};
  combo.SetInitialSel(5);
  EXPECT_EQ(combo.initialSel, 2);
  combo.SetInitialSel(-7);
  EXPECT_EQ(combo.initialSel, -1);
  CQKComboBox empty;
  empty.SetInitialSel(5);
  EXPECT_EQ(empty.initialSel, -1);
  combo.initialSel = 9;  // as a reader stores it
  EXPECT_EQ(combo.ApplyInitialSel(), 2);
  EXPECT_EQ(combo.initialSel, 2);
}

TEST(FormModelSetters, EditScrollBarsShowOnlyWhileMultiLine) {
  CQKEdit edit;
  edit.SetVScroll(true);
  EXPECT_FALSE(edit.ShowsVScroll());
  edit.SetMultiLine(true);
  EXPECT_TRUE(edit.ShowsVScroll());
  EXPECT_FALSE(edit.ShowsHScroll());
  edit.SetHScroll(true);
  EXPECT_TRUE(edit.ShowsHScroll());
  edit.SetMultiLine(false);
  EXPECT_FALSE(edit.ShowsVScroll());
  EXPECT_FALSE(edit.ShowsHScroll());
  EXPECT_TRUE(edit.vScroll);
  EXPECT_TRUE(edit.hScroll);
}

TEST(FormModelSetters, EditAlignmentIsKeptWithinRange) {
  CQKEdit edit;
  EXPECT_TRUE(edit.SetAlignment(7));
  EXPECT_EQ(edit.alignment, 2);
  EXPECT_FALSE(edit.SetAlignment(2));
  EXPECT_FALSE(edit.SetAlignment(9));
  EXPECT_TRUE(edit.SetAlignment(1));
}

TEST(FormModelSetters, HotKeyModeAndBrowseMode) {
  CQKHotKeyCtrl hot;
  hot.SetHotKey(0x77, 2);
  EXPECT_EQ(hot.HotKeyValue(), 0x0277);
  hot.SetHotKey(0x1FF, 0x1FF);
  EXPECT_EQ(hot.HotKeyValue(), 0xFFFF);
  EXPECT_FALSE(hot.SetMode(3));
  EXPECT_TRUE(hot.SetMode(2));
  EXPECT_EQ(hot.mode, 2);
  CQKBrowse path;
  EXPECT_FALSE(path.SetBrowseMode(7));
  EXPECT_EQ(path.browseMode, 2);
  EXPECT_TRUE(path.SetBrowseMode(3));
}

TEST(FormModelSetters, TheButtonsDoubleClickNamesItsHandler) {
  FakeContext context;
  CQKButton button;
  button.name = u"按钮0";
  EXPECT_EQ(button.OnReflectDoubleClicked(), u"按钮0_点击");
  context.language = 1;
  EXPECT_EQ(button.OnReflectDoubleClicked(), u"按钮0_click");
  context.language = 4;  // neither: the stored handler stays
  button.name = u"other";
  EXPECT_EQ(button.OnReflectDoubleClicked(), u"按钮0_click");
}

TEST(FormModelSetters, HandlersBelongToTheKindsEvents) {
  CQKEdit edit;
  EXPECT_TRUE(edit.SetKillFocusHandler(u"e_失去焦点"));
  EXPECT_EQ(edit.GetHandler(EVT_KILLFOCUS), u"e_失去焦点");
  EXPECT_FALSE(edit.SetClickedHandler(u"x"));
  CGridCtrl grid;
  EXPECT_TRUE(grid.SetHeadSortHandler(u"g_点击排序"));
  EXPECT_EQ(grid.GetHandler(EVT_HEADSORT), u"g_点击排序");
}

class FormModelPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / fs::u8path("资源"));
    std::ofstream(dir.path() / fs::u8path("资源/A.PNG")) << "30x40";
    std::ofstream(dir.path() / fs::u8path("资源/broken.png")) << "not a picture";
    std::ofstream(dir.path() / "outside.png") << "10x10";
    context.folder = Utf8ToWide(dir.path().u8string());
  }
  qk::test::TempDir dir;
  FakeContext context;
};

TEST_F(FormModelPictures, AMissingPictureKeepsThePreviousName) {
  CQKPicture picture;
  picture.autoSize = true;
  Rect rect{5, 5, 10, 10};
  EXPECT_TRUE(picture.SetImage(u"a.png", &rect));  // found ignoring case
  EXPECT_EQ(picture.imageName, u"a.png");
  EXPECT_EQ(rect, (Rect{5, 5, 35, 45}));
  struct Case {
    const char16_t* name;
  } refused[] = {{u"missing.png"}, {u"broken.png"}, {u"../outside.png"}, {u"..\\outside.png"},
                 {u"sub/a.png"},   {u""}};
  for (const auto& c : refused) {
    EXPECT_FALSE(picture.SetImage(c.name, &rect)) << WideToUtf8(c.name);
    EXPECT_EQ(picture.imageName, u"a.png");
  }
  EXPECT_FALSE(FindResourceFile(u".."));
}

TEST_F(FormModelPictures, APageBackgroundThatDoesNotLoadIsCleared) {
  Page page;
  EXPECT_TRUE(page.SetBackImage(u"A.PNG"));
  EXPECT_EQ(page.GetBackImageName(), u"A.PNG");
  EXPECT_TRUE(page.SetBackImage(u"missing.png"));
  EXPECT_EQ(page.GetBackImageName(), u"");
  EXPECT_FALSE(page.SetBackImage(u""));
}

TEST(FormModelLabel, BoldAlignmentAndTransparency) {
  struct Weight {
    int32_t weight;
    bool bold;
  } weights[] = {{700, true}, {600, false}, {800, false}, {400, false}};
  for (const auto& w : weights) {
    CQKStatic label;
    LOGFONTW f = DefaultControlFont();
    f.lfWeight = w.weight;
    label.SetLogFont(f);
    EXPECT_EQ(label.bold, w.bold) << w.weight;
    EXPECT_EQ(label.PaintWeight(), w.bold ? 900 : 400);
    EXPECT_EQ(label.faceName, u"MS Shell Dlg 2");
    EXPECT_EQ(label.fontHeight, -11);
    EXPECT_TRUE(label.GetLogFont() == f);
  }
  CQKStatic label;
  label.SetFontFlags(0x01);
  label.SetFontFlags(0x02);
  EXPECT_TRUE(label.bold);
  EXPECT_TRUE(label.italic);
  LOGFONTW plain = DefaultControlFont();
  label.SetLogFont(plain);
  EXPECT_FALSE(label.bold);  // the five flags are cleared first
  EXPECT_FALSE(label.italic);
  struct Align {
    int n;
    uint32_t bit;
  } aligns[] = {{0, 0x40}, {1, 0x20}, {2, 0x80}, {3, 0}};
  for (const auto& a : aligns) {
    label.SetAlignment(a.n);
    EXPECT_EQ(label.GetFontFlags() & 0xE0, a.bit) << a.n;
  }
  CQKStatic fresh;
  fresh.SetTransparent(true);
  EXPECT_FALSE(fresh.opaque);
  fresh.SetBackColor(0x123456);
  EXPECT_FALSE(fresh.opaque);
  fresh.SetTransparent(false);
  EXPECT_TRUE(fresh.opaque);
  CQKStatic never;
  never.SetTransparent(true);
  never.SetTransparent(false);
  EXPECT_TRUE(never.opaque);
  EXPECT_EQ(never.backColour, 0x00F0F0F0u);
  // With no font of its own the label describes the font it paints with.
  CQKStatic bare;
  bare.SetFontFlags(0x11);
  const LOGFONTW described = bare.GetLogFont();
  EXPECT_EQ(described.lfWeight, 900);
  EXPECT_EQ(described.lfQuality, 4);
  EXPECT_EQ(described.FaceName(), u"MS Sans Serif");
}

TEST(FormModelGroupBox, TitleGeometryInBothStyles) {
  const Rect client{0, 0, 200, 100};  // the painter passes the client rectangle
  struct Case {
    int style, alignment, w, h;
    Rect frame, body, title;
  } cases[] = {
      {0, 0, 40, 12, {1, 7, 199, 99}, {}, {11, 1, 51, 13}},
      {0, 1, 40, 12, {1, 7, 199, 99}, {}, {80, 1, 120, 13}},
      {0, 2, 40, 12, {1, 7, 199, 99}, {}, {149, 1, 189, 13}},
      {0, 0, 0, 0, {1, 1, 199, 99}, {}, {11, 1, 11, 1}},
      {1, 0, 40, 12, {1, 1, 199, 99}, {1, 17, 199, 99}, {3, 3, 43, 15}},
      {1, 1, 40, 12, {1, 1, 199, 99}, {1, 17, 199, 99}, {80, 3, 120, 15}},
      {1, 2, 40, 12, {1, 1, 199, 99}, {1, 17, 199, 99}, {157, 3, 197, 15}},
  };
  for (const auto& c : cases) {
    const GroupBoxGeometry g = LayoutGroupBox(client, c.style, c.alignment, c.w, c.h);
    EXPECT_EQ(g.frame, c.frame) << c.style << c.alignment;
    EXPECT_EQ(g.body, c.body) << c.style << c.alignment;
    EXPECT_EQ(g.title, c.title) << c.style << c.alignment;
  }
  CQKGroupBox box;
  EXPECT_TRUE(box.SetAlignment(2));
  EXPECT_TRUE(box.SetAlignment(5));
  EXPECT_EQ(box.alignment, 0);
  box.SetBold(true);
  EXPECT_EQ(box.font.lfWeight, 700);
  box.SetPointSize(12);
  EXPECT_EQ(box.font.lfHeight, -16);
  LOGFONTW f = DefaultControlFont();
  f.SetFaceName(u"宋体");
  ApplyLogFontToCtrl(box, f);
  EXPECT_EQ(box.faceName, u"宋体");
  EXPECT_TRUE(box.font == f);
}

TEST(FormModelTab, PagesTitlesAndShownPage) {
  CQKTab tab;
  for (auto t : {u"一", u"二", u"三"}) tab.AddPage(t);
  EXPECT_EQ(tab.GetPageCount(), 3);
  EXPECT_EQ(tab.shownPage, -1);
  EXPECT_EQ(tab.GetCurrentPage(), nullptr);
  tab.SelectPage(1);
  EXPECT_EQ(tab.GetCurrentPage(), &tab.pages[1]);
  tab.ShowPage(2);
  EXPECT_EQ(tab.shownPage, 2);
  EXPECT_EQ(tab.currentPage, 1);
  tab.ShowPage(3);
  EXPECT_EQ(tab.shownPage, -1);
  tab.SetPageTitle(0, std::u16string(300, u'x'));
  EXPECT_EQ(tab.GetPageTitle(0), std::u16string(255, u'x'));
  tab.SetPageTitle(0, std::u16string(150, u'y'));
  EXPECT_EQ(tab.GetPageTitle(0).size(), 150u);
  EXPECT_EQ(tab.GetPageTitle(9), u"");
  EXPECT_NE(tab.pages[0].id, tab.pages[1].id);
  EXPECT_EQ(CQKTab::DisplayRect(Rect{10, 20, 210, 170}), (Rect{14, 45, 206, 166}));
  EXPECT_EQ(CQKTab::DisplayRect(Rect{0, 0, 5, 5}), (Rect{4, 25, 4, 25}));
}

// Tabs that do not fit wrap onto rows of their own when the tab control is
// multi-line: the page area lies below all of them, and the selected item's
// row is the one next to the pages. A single line keeps one row.
TEST(FormModelControls, MultiLineTabsWrapOntoRows) {
  CQKTab tab;
  // Six pages of 10 units: each item 6 * 10 + 12 = 72 wide (fixed metrics).
  for (int i = 0; i < 6; ++i) tab.AddPage(u"page " + std::u16string(1, char16_t(u'1' + i)) + u"abcd");
  tab.SelectPage(0);
  const Rect box{0, 0, 200, 150};
  ASSERT_EQ(tab.HeaderItems(box)[0].Width(), 72);
  // 2 + 71 + 71 = 144 < 198 for two, a third reaches past 198: two a row.
  EXPECT_EQ(tab.HeaderRows(200), 3);
  std::vector<Rect> items = tab.HeaderItems(box);
  ASSERT_EQ(items.size(), 6u);
  const int step = 21 - 2;
  // The first row (holding the selected item) is next to the pages.
  EXPECT_EQ(items[0], (Rect{2, 2 * step, 74, 2 * step + 22}));
  EXPECT_EQ(items[1], (Rect{73, 2 * step + 2, 145, 2 * step + 22}));
  EXPECT_EQ(items[2].top, 2) << "the rows after it above the others";
  EXPECT_EQ(items[4].top, step + 2);
  EXPECT_EQ(items[2].left, 2);
  EXPECT_EQ(tab.PageRect(box), (Rect{4, 21 + 2 * step + 4, 196, 146}));
  // Selecting an item in the top row moves its row down to the pages.
  tab.SelectPage(5);
  items = tab.HeaderItems(box);
  EXPECT_EQ(items[5].top, 2 * step);
  EXPECT_EQ(items[0].top, 2);
  EXPECT_EQ(items[2].top, step + 2);
  // A wide box, a single line or no pages: one row.
  EXPECT_EQ(tab.HeaderRows(500), 1);
  tab.multiLine = false;
  EXPECT_EQ(tab.HeaderRows(200), 1);
  EXPECT_EQ(tab.HeaderItems(box)[5].left, 2 + 5 * 71) << "past the edge, under the arrows";
  EXPECT_EQ(tab.PageRect(box), CQKTab::DisplayRect(box));
  tab.multiLine = true;
  tab.pages.clear();
  EXPECT_EQ(tab.HeaderRows(10), 1);
  // One item wider than the box stays alone in its row.
  tab.AddPage(std::u16string(100, u'x'));
  tab.AddPage(u"b");
  EXPECT_EQ(tab.HeaderRows(200), 2);
}

TEST(FormModelTable, GridLineModes) {
  // The whole table of modes.
  const int horzOff[] = {0, 0, 2, 2, 0}, horzOn[] = {1, 1, 3, 3, 1};
  const int vertOff[] = {0, 1, 0, 1, 0}, vertOn[] = {2, 3, 2, 3, 2};
  for (int mode = 0; mode < 5; ++mode) {
    const int start = mode < 4 ? mode : 9;
    auto after = [start](bool (CGridCtrl::*show)(bool), bool on) {
      CGridCtrl g;
      g.table.gridLines = start;
      (g.*show)(on);
      return g.table.gridLines;
    };
    EXPECT_EQ(after(&CGridCtrl::ShowHorzGridLines, false), horzOff[mode]) << start;
    EXPECT_EQ(after(&CGridCtrl::ShowHorzGridLines, true), horzOn[mode]) << start;
    EXPECT_EQ(after(&CGridCtrl::ShowVertGridLines, false), vertOff[mode]) << start;
    EXPECT_EQ(after(&CGridCtrl::ShowVertGridLines, true), vertOn[mode]) << start;
  }
}

TEST(FormModelTable, ColumnTypesFollowTheHeader) {
  CGridCtrl g;
  g.table.SetColumnCount(3);
  g.table.SetRowCount(4);
  g.table.SetFixedRowCount(1);
  g.table.SetFixedColumnCount(1);
  g.table.Cell(0, 0)->data = 2;
  g.table.Cell(0, 1)->data = 2;
  g.table.Cell(0, 2)->data = 7;
  g.table.Cell(2, 2)->type = GRIDCELL_NUMERIC;
  g.ApplyColumnCellTypes();
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.table.Cell(r, 0)->type, GRIDCELL_TEXT) << r;  // fixed column
  EXPECT_EQ(g.table.Cell(0, 1)->type, GRIDCELL_TEXT);                                 // fixed row
  for (int r = 1; r < 4; ++r) EXPECT_EQ(g.table.Cell(r, 1)->type, GRIDCELL_CHECK) << r;
  EXPECT_EQ(g.table.Cell(2, 2)->type, GRIDCELL_NUMERIC);  // type 7 leaves the column alone
  // Type 0 resets the whole column, the header too; read-only marks every cell.
  g.table.Cell(0, 1)->data = 0;
  g.table.Cell(0, 1)->readOnly = true;
  g.table.Cell(0, 1)->type = GRIDCELL_COMBO;
  g.ApplyColumnCellTypes();
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(g.table.Cell(r, 1)->type, GRIDCELL_TEXT) << r;
    EXPECT_TRUE(g.table.Cell(r, 1)->state & GVIS_READONLY) << r;
  }
}

TEST(FormModelTable, ColumnAlignmentsAndTitles) {
  CGridCtrl g;
  g.table.SetColumnCount(5);
  g.table.SetRowCount(3);
  EXPECT_EQ(g.table.Cell(0, 3)->text, u"第 3 列");
  g.SetColumnAlignment(3, 1);
  g.SetColumnAlignment(3, 1);
  EXPECT_EQ(g.table.columnAlignments.size(), 1u);
  EXPECT_EQ(g.GetColumnAlignment(3), 1);
  EXPECT_EQ(g.GetColumnAlignment(5), 0);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(g.table.Cell(r, 3)->format, kCellFormatCentre);
  g.SetColumnAlignment(2, 2);
  EXPECT_EQ(g.table.Cell(1, 2)->format, kCellFormatRight);
  g.SetColumnAlignment(1, 9);  // recorded, no cell changes
  EXPECT_EQ(g.GetColumnAlignment(1), 9);
  EXPECT_EQ(g.table.Cell(1, 1)->format, kCellFormatLeft);
  g.table.Cell(0, 4)->text = u"名";
  g.SetDefaultColumnTitles(5);
  EXPECT_EQ(g.table.Cell(0, 4)->text, u"名");
  g.table.SetColumnCount(6);
  EXPECT_EQ(g.table.Cell(0, 5)->text, u"第 5 列");
  EXPECT_EQ(g.table.Cell(0, 4)->text, u"名");
}

TEST(FormModelTable, CountsAreRefusedOutsideTheirRange) {
  TableModel t;
  EXPECT_FALSE(t.SetRowCount(-1));
  EXPECT_TRUE(t.SetRowCount(1000));
  EXPECT_TRUE(t.SetColumnCount(1000));
  EXPECT_FALSE(t.SetColumnCount(1001));
  EXPECT_EQ(t.Cols(), 1000);
  EXPECT_FALSE(t.SetRowCount(1001));
  EXPECT_FALSE(t.SetFixedRowCount(-2));
  EXPECT_TRUE(t.SetFixedRowCount(5000));
  EXPECT_EQ(t.FixedRows(), 1000);
  EXPECT_TRUE(t.SetRowCount(10));
  EXPECT_EQ(t.FixedRows(), 10);
  EXPECT_EQ(t.Cell(10, 0), nullptr);
  EXPECT_EQ(t.Cell(0, -1), nullptr);
  EXPECT_FALSE(t.SetRowHeight(10, 5));
  EXPECT_FALSE(t.SetColumnWidth(0, -5));
  t.fixedRowSelection = true;
  t.SetListMode(true);
  EXPECT_FALSE(t.fixedRowSelection);
  CGridCtrl g;
  GridSetSelectionEnabled(g, false);
  SetGridFixedBkColour(g, 0x112233);
  SetGridFixedTextColour(g, 0x445566);
  EXPECT_FALSE(g.table.selectionEnabled);
  EXPECT_EQ(g.table.fixedBackColour, 0x112233u);
  EXPECT_EQ(g.table.fixedTextColour, 0x445566u);
}

// The window line keeps the client size; the frame adds a border of 4 on
// every side and a caption of 23 (the fixed metrics).
TEST(FormModelWindow, TheFrameAddsTheBorderAndTheCaptionToTheClientSize) {
  WindowRecord w;
  w.clientWidth = 482;
  w.clientHeight = 306;
  const WindowFrameGeometry g = LayoutWindowFrame(w);
  EXPECT_EQ(g.outer.Width(), 482 + 2 * 4);
  EXPECT_EQ(g.outer.Height(), 306 + 23 + 2 * 4);
  EXPECT_EQ(g.clientLeft, 4);
  EXPECT_EQ(g.clientTop, 4 + 23);
  EXPECT_EQ(g.caption.top, 4);
  EXPECT_EQ(g.caption.Height(), 23);
  EXPECT_EQ(g.caption.Width(), 482);
}

// A cut hands the table as it was back whole and leaves what SetRowCount or
// SetColumnCount would have left.
TEST(FormModelTable, ACutLeavesWhatTheCountsLeaveAndHandsTheRestBack) {
  TableModel t;
  ASSERT_TRUE(t.SetColumnCount(4));
  ASSERT_TRUE(t.SetRowCount(6));
  t.SetFixedRowCount(3);
  t.SetFixedColumnCount(2);
  t.SetColumnWidth(3, 99);
  t.SetRowHeight(5, 40);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) t.Cell(r, c)->text = std::u16string(1, char16_t(u'a' + r * 4 + c));
  struct Case {
    int rows, cols;
  } cases[] = {{2, 4}, {6, 1}, {0, 4}, {6, 0}, {1, 1}, {6, 4}};
  for (const Case& c : cases) {
    TableModel counted = t, cut = t;
    ASSERT_TRUE(counted.SetRowCount(c.rows));
    ASSERT_TRUE(counted.SetColumnCount(c.cols));
    const TableModel before = cut.CutTo(c.rows, c.cols);
    EXPECT_TRUE(cut.Tie() == counted.Tie()) << c.rows << "x" << c.cols;
    EXPECT_TRUE(before.Tie() == t.Tie()) << c.rows << "x" << c.cols;
  }
}
