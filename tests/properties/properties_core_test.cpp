// The pane's row model without a display: the kinds, the object list, the
// label's rows and handlers with a recording host, the names, the flags, the
// picture list, the event entries and the value readers.
#include <gtest/gtest.h>

#include <fstream>

#include "base/globals.h"
#include "designcore/host.h"
#include "designcore/surface.h"
#include "fake_context.h"
#include "formfile/window_write.h"
#include "formtext/window_table.h"
#include "propcore/rows.h"
#include "propcore/value_parse.h"
#include "pane_fixture.h"
#include "temp_dir.h"


TEST(PropertyKinds, ByControlKindNeverTheKindPlus259) {
  const int expected[] = {259, 261, 262, 263, 264, 266, 260, 265, 268, 271, 267, 270, 269, 272, 273, 274, 275, 276};
  for (int k = 0; k < 18; ++k) {
    EXPECT_EQ(PropertyKindOfCtrl(k), expected[k]) << k;
    EXPECT_EQ(CtrlKindOfProperty(expected[k]), k);
  }
  for (int k : {-1, 18, 19, 1000}) EXPECT_EQ(PropertyKindOfCtrl(k), PK_NONE);
  EXPECT_EQ(CtrlKindOfProperty(277), -1);
}

TEST_F(PaneTest, TheObjectListHoldsTheWindowAndEveryControlSorted) {
  Put(CTRL_STATIC, u"b标签");
  const ControlId tab = Put(CTRL_TAB, u"选项卡0", {100, 100, 400, 300});
  CQKTab& t = *Node(tab).As<CQKTab>();
  while (t.pages.size() < 2) t.AddPage(u"p");
  ControlNode inPage = CreateNewControl(CTRL_BUTTON, OwnerRef{tab, t.pages[1].id});
  inPage.name = u"a按钮";
  inPage.rect = {5, 5, 50, 25};
  const ControlId pageButton = inPage.id;
  t.pages[1].nodes.push_back(std::move(inPage));
  const std::vector<std::u16string> want = {u"<设计窗口>", u"a按钮", u"b标签", u"选项卡0"};
  EXPECT_EQ(SortedObjectListNames(design), want);

  // A page control: its page becomes the shown one, selected inside it, the surface's selection empty.
  design.GetTracker().SelectOnly(tab);
  ASSERT_TRUE(SelectFromObjectList(design, u" a按钮 "));
  EXPECT_TRUE(design.GetTracker().Selection().empty());
  EXPECT_EQ(Node(tab).As<CQKTab>()->currentPage, 1);
  Tracker* page = design.TrackerOf(OwnerRef{tab, Node(tab).As<CQKTab>()->pages[1].id});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Selection(), std::vector<ControlId>{pageButton});
  EXPECT_EQ(pane.kind, PK_BUTTON);
  EXPECT_EQ(pane.shownName, u"a按钮");
  // The window's rows, also when shown already.
  ASSERT_TRUE(SelectFromObjectList(design, u"<设计窗口>"));
  EXPECT_EQ(pane.kind, PK_WINDOW);
  EXPECT_FALSE(SelectFromObjectList(design, u"nobody"));
}

TEST_F(PaneTest, DisplayOrderLastIsOneFirstIsTheCountAndRecordsNoStep) {
  const ControlId a = Put(CTRL_STATIC, u"a");
  Put(CTRL_STATIC, u"b");
  const ControlId c = Put(CTRL_STATIC, u"c");
  EXPECT_EQ(GetDisplayOrder(design, a).order, 3);
  EXPECT_EQ(GetDisplayOrder(design, c).order, 1);
  EXPECT_EQ(GetDisplayOrder(design, c).count, 3);
  Show(c);
  const PropertyRow* row = pane.Find(u"显示顺序");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->type, RowType::SpinInteger);
  EXPECT_FALSE(row->editable);
  EXPECT_EQ(row->spinMin, 1);
  EXPECT_EQ(row->spinMax, 3);
  Change(u"显示顺序", [](RowValue& v) { v.number = 3; });
  EXPECT_EQ(GetDisplayOrder(design, c).order, 3);
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
  Change(u"显示顺序", [](RowValue& v) { v.number = 9; });  // outside 1 to the count
  EXPECT_EQ(GetDisplayOrder(design, c).order, 3);
}

TEST_F(PaneTest, TheLabelsRowsInTheirGroupsWithNamesAndDescriptions) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  EXPECT_EQ(pane.kind, PK_LABEL);
  const std::vector<std::u16string> groups = {u"基本", u"外观", u"字体", u"位置", u"其他", u"事件"};
  EXPECT_EQ(pane.Groups(), groups);
  struct Want {
    const char16_t* name;
    RowType type;
    const char16_t* description;
  };
  const Want want[] = {
      {u"名称", RowType::Text, u"标签的名称"},
      {u"文本", RowType::Text, u"标签显示的文本内容"},
      {u"标签背景颜色", RowType::Colour, u"指定默认的标签背景颜色"},
      {u"标签文本颜色", RowType::Colour, u"指定默认的标签文本颜色"},
      {u"字体", RowType::Font, u"指定标签的默认字体"},
      {u"X坐标", RowType::Integer, u"标签的X坐标"},
      {u"Y坐标", RowType::Integer, u"标签的Y坐标"},
      {u"宽度", RowType::Integer, u"标签的宽度"},
      {u"高度", RowType::Integer, u"标签的高度"},
      {u"显示顺序", RowType::SpinInteger, u"当前控件的显示顺序"},
      {u"对齐", RowType::Option, u"控件的文字显示方式"},
      {u"背景透明", RowType::Truth, u"控件的背景是否透明显示"},
      {u"提示", RowType::Text, u"当鼠标移动到控件上时显示的提示"},
      {u"点击", RowType::Event, u"标签点击时操作的功能"},
  };
  ASSERT_EQ(pane.rows.size(), std::size(want));
  for (size_t i = 0; i < pane.rows.size(); ++i) {
    EXPECT_EQ(pane.rows[i].name, want[i].name) << i;
    EXPECT_EQ(pane.rows[i].type, want[i].type) << i;
    EXPECT_EQ(pane.rows[i].description, want[i].description) << i;
    EXPECT_FALSE(pane.rows[i].Modified()) << i;
  }
  const std::vector<std::u16string> align = {u"左对齐", u"中间对齐", u"右对齐"};
  EXPECT_EQ(pane.Find(u"对齐")->options, align);
  EXPECT_EQ(pane.Find(u"对齐")->value.text, u"左对齐");
  EXPECT_EQ(pane.Find(u"字体")->fontDialogFlags, 257u);
  EXPECT_EQ(pane.Find(u"点击")->value.text, u"") << "no such function in the project";
}

TEST_F(PaneTest, EveryOtherKindShowsTheFramesCommonRows) {
  for (int k = 1; k < kCtrlKindCount; ++k) {
    const ControlId id = Put(CTRL_KIND(k), u"c" + std::u16string(1, char16_t(u'a' + k)), {0, 0, 50, 20});
    Show(id);
    EXPECT_EQ(pane.kind, PropertyKindOfCtrl(k));
    ASSERT_FALSE(pane.rows.empty());
    EXPECT_EQ(pane.rows[0].name, u"名称") << k;
    EXPECT_NE(pane.Find(u"X坐标"), nullptr) << k;
    EXPECT_EQ(pane.Find(u"宽度") != nullptr, k != CTRL_TIMER) << k;
    EXPECT_EQ(pane.Find(u"提示") != nullptr, CtrlHasProperty(k, PROP_TIP)) << k;
  }
}

TEST_F(PaneTest, GeometryRowsAreOneCommandEachAndUndoFollows) {
  const ControlId id = Put(CTRL_STATIC, u"标签0", {10, 5, 70, 25});
  Show(id);
  Change(u"X坐标", [](RowValue& v) { v.number = 30; });
  EXPECT_EQ(Node(id).rect, (Rect{30, 5, 90, 25}));
  EXPECT_EQ(design.Stack().UndoCount(), 1u);
  EXPECT_EQ(pane.Find(u"X坐标")->value.number, 30) << "the rows follow the command";
  design.OnUndo();
  EXPECT_EQ(Node(id).rect, (Rect{10, 5, 70, 25}));
  EXPECT_EQ(pane.Find(u"X坐标")->value.number, 10) << "the rows follow the undo";
  Change(u"宽度", [](RowValue& v) { v.number = 100; });
  EXPECT_EQ(Node(id).rect, (Rect{10, 5, 110, 25}));
  Change(u"Y坐标", [](RowValue& v) { v.number = 7; });
  Change(u"高度", [](RowValue& v) { v.number = 40; });
  EXPECT_EQ(Node(id).rect, (Rect{10, 7, 110, 47}));
  EXPECT_EQ(design.Stack().UndoCount(), 3u);
}

TEST_F(PaneTest, AFontChangeIsTwoCommandsAndTwoUndosRestoreBoth) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  const LOGFONTW oldFont = Node(id).As<CQKStatic>()->GetLogFont();
  const COLORREF oldColour = Node(id).As<CQKStatic>()->textColour;
  LOGFONTW font = pane.Find(u"字体")->value.font;
  font.lfHeight = -20;
  font.lfWeight = 700;
  font.SetFaceName(u"Serif");
  Change(u"字体", [&](RowValue& v) {
    v.font = font;
    v.colour = 0x0000FF;
  });
  EXPECT_EQ(design.Stack().UndoCount(), 2u);
  EXPECT_EQ(Node(id).As<CQKStatic>()->textColour, 0x0000FFu);
  EXPECT_EQ(Node(id).As<CQKStatic>()->GetFaceName(), u"Serif");
  design.OnUndo();
  EXPECT_EQ(Node(id).As<CQKStatic>()->textColour, oldColour);
  design.OnUndo();
  EXPECT_EQ(Node(id).As<CQKStatic>()->GetLogFont(), oldFont);
  // A face name the window text cannot hold is refused.
  font.SetFaceName(u"a,b");
  const ChangeOutcome out = Change(u"字体", [&](RowValue& v) { v.font = font; });
  EXPECT_TRUE(out.setBack);
  EXPECT_FALSE(out.message.empty());
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
}

TEST_F(PaneTest, DefaultColoursAndTheLongNamesOfTheColourRows) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  Change(u"标签背景颜色", [](RowValue& v) { v.colour = 0x123456; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->backColour, 0x123456u);
  Change(u"标签背景颜色", [](RowValue& v) { v.colour = kAutomaticColour; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->backColour, GetSysColour(SysColour::ButtonFace));
  Change(u"标签文本颜色", [](RowValue& v) { v.colour = 0x00FF00; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->textColour, 0x00FF00u);
  Change(u"标签文本颜色", [](RowValue& v) { v.colour = kAutomaticColour; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->textColour, 0u) << "black, not the button face";
  EXPECT_EQ(design.Stack().UndoCount(), 4u);
  // The short names of the shared rows take the same branches.
  pane.Find(u"标签背景颜色")->name = u"背景颜色";
  Change(u"背景颜色", [](RowValue& v) { v.colour = 0x010203; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->backColour, 0x010203u);
}

TEST_F(PaneTest, TextAlignmentTransparencyAndTip) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  Change(u"文本", [](RowValue& v) { v.text = u"你好"; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->text, u"你好");
  Change(u"对齐", [](RowValue& v) { v.text = u"右对齐"; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->alignment, 2);
  Change(u"背景透明", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(id).As<CQKStatic>()->transparent);
  Change(u"提示", [](RowValue& v) { v.text = u"说明"; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->tip, u"说明");
  EXPECT_EQ(design.Stack().UndoCount(), 4u);
  for (const char16_t* bad : {u"a|b", u"a\"b", u"a\nb"}) {
    const ChangeOutcome out = Change(u"提示", [&](RowValue& v) { v.text = bad; });
    EXPECT_TRUE(out.setBack);
    EXPECT_EQ(pane.Find(u"提示")->value.text, u"说明");
  }
  EXPECT_EQ(design.Stack().UndoCount(), 4u);
  design.OnUndo();
  EXPECT_EQ(pane.Find(u"提示")->value.text, u"") << "the pane follows undo";
}

TEST_F(PaneTest, TheClickRowStoresTheHandlerName) {
  const ControlId id = Put(CTRL_STATIC, u"确定");
  Show(id);
  EXPECT_EQ(EventEntryText(pane.kind, u"点击", u"确定"), u"<添加>确定_点击");
  context.language = 1;
  EXPECT_EQ(EventEntryText(pane.kind, u"点击", u"ok"), u"<add>ok_click");
  EXPECT_EQ(EventEntryText(pane.kind, u"文本", u"ok"), u"");
  context.language = 0;
  Change(u"点击", [](RowValue& v) { v.text = u""; });
  EXPECT_TRUE(host.handlers.empty()) << "the empty entry does nothing";
  Change(u"点击", [](RowValue& v) { v.text = u"<添加>确定_点击"; });
  EXPECT_EQ(Node(id).As<CQKStatic>()->GetHandler(EVT_CLICK), u"确定_点击");
  EXPECT_EQ(pane.Find(u"点击")->value.text, u"确定_点击");
  EXPECT_EQ(host.handlers, std::vector<std::u16string>{u"确定_点击"});
  EXPECT_EQ(host.handlerTypes, std::vector<int>{3});
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
}

TEST_F(PaneTest, NamesUsedOrInvalidLeaveNoStepAndShowTheOldName) {
  DesignSurface other;
  DesignModel m;
  m.window.name = u"second";
  other.Load(std::move(m));
  ControlNode n = CreateNewControl(CTRL_BUTTON, OwnerRef{});
  n.name = u"别处";
  other.GetTracker().AppendControl(std::move(n));
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  Change(u"名称", [](RowValue& v) { v.text = u"别处"; });
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(pane.Find(u"名称")->value.text, u"标签0");
  Change(u"名称", [](RowValue& v) { v.text = u"a b!"; });
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1], u"' a b! ' 此名称包含非法字符");
  EXPECT_EQ(pane.Find(u"名称")->value.text, u"标签0");
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
  Change(u"名称", [](RowValue& v) { v.text = u"新名"; });
  EXPECT_EQ(Node(id).name, u"新名");
  EXPECT_EQ(pane.shownName, u"新名");
  EXPECT_EQ(design.Stack().UndoCount(), 1u);
}

TEST_F(PaneTest, SeveralSelectedSetTheFlagDuringTheHandlerAndBuildersSkip) {
  const ControlId a = Put(CTRL_STATIC, u"a");
  const ControlId b = Put(CTRL_STATIC, u"b");
  Show(a);
  // One selected: the flag stays clear while the command's refresh rebuilds.
  int seen = -1;
  struct FlagHost : RecordingHost {
    int* seen;
    void ShowControlProperties(CTRL_KIND k, const std::u16string& n, ControlId id, bool f) override {
      *seen = g_multiSelEdit;
      RecordingHost::ShowControlProperties(k, n, id, f);
    }
  } flagHost;
  flagHost.pane = &pane;
  flagHost.design = &design;
  flagHost.seen = &seen;
  SetDesignHost(&flagHost);
  Change(u"文本", [](RowValue& v) { v.text = u"one"; });
  EXPECT_EQ(seen, 0);
  design.GetTracker().Add(b);
  Change(u"文本", [](RowValue& v) { v.text = u"two"; });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(pane.Find(u"名称"), nullptr) << "the single-control builder skipped; the shared rows came after";
  EXPECT_EQ(g_multiSelEdit, 0) << "cleared on the way out";
  // Cleared also on an early way out (no design).
  OnPropertyChanged(pane, nullptr, *pane.Find(u"文本"));
  EXPECT_EQ(g_multiSelEdit, 0);
  g_multiSelEdit = 1;
  EXPECT_FALSE(ShowControlRows(pane, &design, Node(b), u"b", true));
  g_multiSelEdit = 0;
  SetDesignHost(&host);
}

TEST_F(PaneTest, NoDesignOrAnUnknownControlSetsTheRowBack) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  EXPECT_FALSE(Change(u"文本", [](RowValue& v) { v.text = u"x"; }).setBack);  // with the design: recorded
  PropertyRow* r = pane.Find(u"文本");
  r->value.text = u"y";
  EXPECT_TRUE(OnPropertyChanged(pane, nullptr, *r).setBack);
  EXPECT_EQ(pane.Find(u"文本")->value.text, pane.Find(u"文本")->initial.text);
}

TEST_F(PaneTest, ShownAlreadyWithoutForceLeavesTheRows) {
  const ControlId id = Put(CTRL_STATIC, u"标签0");
  Show(id);
  const uint64_t g = pane.generation;
  EXPECT_FALSE(ShowControlRows(pane, &design, Node(id), u"标签0", false));
  EXPECT_EQ(pane.generation, g);
  EXPECT_TRUE(ShowControlRows(pane, &design, Node(id), u"标签0", true));
}

TEST(PictureList, OnlyPictureFilesSortedIgnoringCase) {
  qk::test::TempDir dir;
  const auto res = dir.path() / u"资源";
  std::filesystem::create_directories(res / "d.bmp");
  for (const char* f : {"b.png", "A.JPG", "c.txt", "e.ICO", "f.gif"}) std::ofstream(res / f) << "x";
  const std::vector<std::u16string> want = {u"A.JPG", u"b.png", u"e.ICO"};
  EXPECT_EQ(ListPictures(res), want);
  EXPECT_TRUE(ListPictures(dir.path() / "missing").empty());
}

TEST(ProjectFunctions, BlanksAreNoFunction) { EXPECT_FALSE(ProjectHasFunction(u"w", u"   ")); }

TEST(ValueReaders, IntegersTruthsOptionsColoursFonts) {
  struct IntCase {
    const char16_t* text;
    std::optional<int32_t> want;
  };
  const IntCase ints[] = {{u"30", 30},         {u" -7 ", -7},   {u"+5", 5},         {u"", std::nullopt},
                          {u"abc", std::nullopt}, {u"12x", std::nullopt}, {u"-", std::nullopt},
                          {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN}, {u"2147483648", std::nullopt},
                          {u"99999999999999999999", std::nullopt}};
  for (const IntCase& c : ints) EXPECT_EQ(ParseRowInteger(c.text), c.want);
  EXPECT_EQ(ParseTruthText(u"True"), true);
  EXPECT_EQ(ParseTruthText(u"False"), false);
  EXPECT_EQ(ParseTruthText(u"true"), std::nullopt);
  EXPECT_EQ(OptionIndex({u"a", u"b"}, u"b"), 1);
  EXPECT_EQ(OptionIndex({u"a", u"b"}, u"c"), std::nullopt);
  EXPECT_EQ(ParseColourText(u"FF0000"), COLORREF(0x0000FF));
  EXPECT_EQ(ParseColourText(u"#00ff00"), COLORREF(0x00FF00));
  EXPECT_EQ(ParseColourText(u"GG0000"), std::nullopt);
  EXPECT_EQ(ColourText(0x0000FF), u"FF0000");
  EXPECT_EQ(ParseFontText(u"1 2 3"), std::nullopt);
  const LOGFONTW f = DefaultControlFont();
  const std::optional<LOGFONTW> back = ParseFontText(LogFontToText(f));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, f);
  EXPECT_EQ(TrimLower(u"  X坐标 "), u"x坐标");
}

// The browser emulation entry has nothing to write here: both answer success.
TEST(BrowserEmulation, AnswersSuccessAndWritesNothing) {
  EXPECT_TRUE(SetBrowserEmulation(u"demo.exe"));
  EXPECT_TRUE(ClearBrowserEmulation(u"demo.exe"));
  EXPECT_TRUE(ClearBrowserEmulation(u""));
}

namespace {
struct SharedCase {
  CTRL_KIND first, second;
  std::vector<std::u16string> rows, groups;
};
std::vector<std::u16string> RowNames(const PaneModel& pane) {
  std::vector<std::u16string> names;
  for (const PropertyRow& r : pane.rows) names.push_back(r.name);
  return names;
}
}  // namespace

TEST_F(PaneTest, SharedRowsOfTwoSelectedControlsByKinds) {
  const std::vector<SharedCase> cases = {
      {CTRL_STATIC, CTRL_BUTTON, {u"文本", u"字体", u"X坐标", u"Y坐标", u"宽度", u"高度", u"提示"},
       {u"基本", u"字体", u"位置", u"其他"}},
      {CTRL_BUTTON, CTRL_STATIC, {u"文本", u"字体", u"X坐标", u"Y坐标", u"宽度", u"高度", u"提示"},
       {u"基本", u"字体", u"位置", u"其他"}},
      {CTRL_TIMER, CTRL_BUTTON, {u"X坐标", u"Y坐标"}, {u"位置"}},
      {CTRL_EDIT, CTRL_TIMER, {u"X坐标", u"Y坐标"}, {u"位置"}},
  };
  for (const SharedCase& c : cases) {
    EmptyWindowTable(GetWindowTable());
    DesignModel model;
    model.window.name = u"main";
    design.Load(std::move(model));
    const ControlId a = Put(c.first, u"a", {10, 5, 70, 25});
    const ControlId b = Put(c.second, u"b", {10, 40, 90, 60});
    pane.selection = {a, b};
    ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
    std::vector<std::u16string> sortedRows = RowNames(pane), expected = c.rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedRows, expected) << int(c.first) << "," << int(c.second);
    EXPECT_EQ(pane.Groups(), c.groups);
    EXPECT_EQ(pane.shownId, a) << "the first control is the shown one";
    // The same X with different Y, width and height: X shows, the others are empty.
    ASSERT_NE(pane.Find(u"X坐标"), nullptr);
    EXPECT_EQ(pane.Find(u"X坐标")->type, RowType::Integer);
    EXPECT_EQ(pane.Find(u"X坐标")->value.number, 10);
    EXPECT_EQ(pane.Find(u"Y坐标")->type, RowType::Text);
    EXPECT_EQ(pane.Find(u"Y坐标")->value.text, u"");
  }
}

TEST_F(PaneTest, DifferentTextsAreEmptyAndOneSelectedBuildsNothing) {
  const ControlId a = Put(CTRL_STATIC, u"a");
  const ControlId b = Put(CTRL_BUTTON, u"b");
  SetCtrlText(Node(a), u"one");
  SetCtrlText(Node(b), u"two");
  pane.selection = {a};
  EXPECT_FALSE(ShowMultiSelectionRows(pane, design));
  pane.selection = {a, b};
  ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
  EXPECT_EQ(pane.Find(u"文本")->value.text, u"");
  SetCtrlText(Node(b), u"one");
  ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
  EXPECT_EQ(pane.Find(u"文本")->value.text, u"one");
}

TEST_F(PaneTest, ASharedTextChangeGoesToEverySelectedControlOneStepEach) {
  const ControlId a = Put(CTRL_STATIC, u"a");
  const ControlId b = Put(CTRL_BUTTON, u"b", {10, 40, 90, 60});
  design.GetTracker().SelectOnly(a);
  design.GetTracker().Add(b);
  pane.selection = CollectSelection(design);
  ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
  const size_t before = design.Stack().UndoCount();
  Change(u"文本", [](RowValue& v) { v.text = u"both"; });
  EXPECT_EQ(GetCtrlText(Node(a)), u"both");
  EXPECT_EQ(GetCtrlText(Node(b)), u"both");
  EXPECT_EQ(design.Stack().UndoCount(), before + 2);
  EXPECT_EQ(pane.Find(u"文本")->value.text, u"both") << "the shared rows were rebuilt";
  EXPECT_EQ(pane.Find(u"名称"), nullptr);
  // X坐标 of both, then two undos of the text restore both.
  Change(u"X坐标", [](RowValue& v) { v.number = 40; });
  EXPECT_EQ(Node(a).rect.left, 40);
  EXPECT_EQ(Node(b).rect.left, 40);
  EXPECT_EQ(Node(b).rect.Width(), 80);
  design.Stack().Undo();
  design.Stack().Undo();
  design.Stack().Undo();
  design.Stack().Undo();
  EXPECT_NE(GetCtrlText(Node(a)), u"both");
  EXPECT_NE(GetCtrlText(Node(b)), u"both");
  EXPECT_EQ(Node(a).rect.left, 10);
}

TEST_F(PaneTest, SharedColoursFlagsFontsAndTheCheckedRow) {
  const ControlId a = Put(CTRL_EDIT, u"a"), b = Put(CTRL_EDIT, u"b", {10, 40, 90, 60});
  Node(a).As<CQKEdit>()->textColour = 0x0000FF;
  Node(b).As<CQKEdit>()->textColour = 0x00FF00;
  Node(b).As<CQKEdit>()->multiLine = true;
  pane.selection = {a, b};
  ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
  ASSERT_NE(pane.Find(u"文本颜色"), nullptr);
  EXPECT_EQ(pane.Find(u"文本颜色")->value.colour, 0u) << "colours that disagree show 0";
  EXPECT_EQ(pane.Find(u"多行")->value.text, u"");
  EXPECT_FALSE(pane.FindByKey(u"编辑框垂直滚动条")->enabled);
  EXPECT_FALSE(pane.FindByKey(u"编辑框水平滚动条")->enabled);
  // A button first: its font.
  const ControlId button = Put(CTRL_BUTTON, u"c", {10, 70, 90, 90}), label = Put(CTRL_STATIC, u"d", {10, 100, 90, 120});
  LOGFONTW font = Node(button).As<CQKButton>()->GetLogFont();
  font.lfHeight = -31;
  Node(button).As<CQKButton>()->SetLogFont(font);
  pane.selection = {button, label};
  ASSERT_TRUE(ShowMultiSelectionRows(pane, design));
  EXPECT_EQ(pane.Find(u"字体")->value.font.lfHeight, -31);
  // 选中 is "cells may be selected" for a table and "checked" for a check box: no shared row.
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g", {100, 10, 300, 200}), check = Put(CTRL_CHECK, u"k", {10, 130, 90, 150});
  pane.selection = {grid, check};
  ShowMultiSelectionRows(pane, design);
  EXPECT_EQ(pane.Find(u"选中"), nullptr);
}

// --- the designed window's rows ------------------------------------------------

namespace {

class WindowRows : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    savedProject = CurrentProject.name;
    CurrentProject.name = "工程";
    ASSERT_TRUE(AddWindowEntry(u"窗口 main 10 20\n按钮 b", GetWindowTable(), u"main"));
    ASSERT_TRUE(AddWindowEntry(u"窗口 Other 1 1", GetWindowTable(), u"Other"));
    ASSERT_TRUE(ShowWindowRows(pane, &design, u"main", true));
  }
  void TearDown() override {
    CurrentProject.name = savedProject;
    EmptyWindowTable(GetWindowTable());
    PaneTest::TearDown();
  }
  wxString savedProject;
};

}  // namespace

TEST_F(WindowRows, KeysGroupsAndTypes) {
  std::vector<std::u16string> keys;
  for (const PropertyRow& r : pane.rows)
    if (!r.key.empty()) keys.push_back(r.key);
  const std::vector<std::u16string> want = {u"窗口标题",       u"窗口宽度",       u"窗口高度",     u"窗口图标",
                                            u"窗口背景颜色",   u"窗口最小化按钮", u"窗口最大化按钮", u"窗口初始化",
                                            u"窗口销毁",       u"窗口关闭",       u"窗口消息路由", u"窗口消息过程"};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(pane.Groups(), (std::vector<std::u16string>{u"基本", u"外观", u"事件"}));
  EXPECT_EQ(pane.Find(u"窗口名称")->value.text, u"main");
  EXPECT_EQ(pane.FindByKey(u"窗口图标")->type, RowType::Dialog);
  // The outer size: the client area with the frame and the caption.
  EXPECT_EQ(pane.FindByKey(u"窗口宽度")->value.number, 608);
  EXPECT_EQ(pane.FindByKey(u"窗口高度")->value.number, 431);
  EXPECT_EQ(EventEntryText(PK_WINDOW, u"窗口关闭", u"main"), u"<添加>" + MakeCloseHandlerName(u"main"));
  // Shown already: the rows stay without force.
  EXPECT_FALSE(ShowWindowRows(pane, &design, u"main", false));
}

TEST_F(WindowRows, TitleSizeColourAndButtons) {
  Change(u"窗口标题", [](RowValue& v) { v.text = u"标题"; });
  EXPECT_EQ(design.Model().window.title, u"标题");
  Change(u"窗口宽度", [](RowValue& v) { v.number = 308; });
  EXPECT_EQ(design.Model().window.clientWidth, 300);
  EXPECT_FALSE(pane.FindByKey(u"窗口宽度")->Modified());
  Change(u"窗口高度", [](RowValue& v) { v.number = 131; });
  EXPECT_EQ(design.Model().window.clientHeight, 100);
  Change(u"窗口背景颜色", [](RowValue& v) { v.colour = kAutomaticColour; });
  EXPECT_EQ(design.Model().window.backColour, GetSysColour(SysColour::ButtonFace));
  Change(u"窗口背景颜色", [](RowValue& v) { v.colour = 0x123456; });
  EXPECT_EQ(design.Model().window.backColour, 0x123456u);
  Change(u"最大化", [](RowValue& v) { v.truth = true; });
  Change(u"最小化", [](RowValue& v) { v.truth = false; });
  EXPECT_TRUE(design.Model().window.maximizeBox);
  EXPECT_FALSE(design.Model().window.minimizeBox);
  Change(u"窗口图标", [](RowValue& v) { v.text = u"  /tmp/a.ico "; });
  EXPECT_EQ(design.Model().window.iconPath, u"/tmp/a.ico");
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
}

TEST_F(WindowRows, RenameFollowsTheTableAndRefusals) {
  // A name that differs from another window's only in case.
  ChangeOutcome out = Change(u"窗口名称", [](RowValue& v) { v.text = u"other"; });
  EXPECT_EQ(out.message, u"other 不是一个合适的名称，请检查!");
  EXPECT_EQ(pane.Find(u"窗口名称")->value.text, u"main");
  // The project tree refuses: the row shows the old name again.
  host.renameAnswer = false;
  out = Change(u"窗口名称", [](RowValue& v) { v.text = u"新窗口"; });
  EXPECT_EQ(out.message, u"重命名节点失败");
  EXPECT_EQ(pane.Find(u"窗口名称")->value.text, u"main");
  EXPECT_EQ(design.Model().window.name, u"main");
  host.renameAnswer = true;
  out = Change(u"窗口名称", [](RowValue& v) { v.text = u" 新窗口 "; });
  EXPECT_TRUE(out.message.empty());
  EXPECT_EQ(design.Model().window.name, u"新窗口");
  EXPECT_EQ(pane.shownName, u"新窗口");
  const int index = FindWindowEntry(GetWindowTable(), u"新窗口");
  ASSERT_GE(index, 0);
  EXPECT_EQ(GetWindowTable().entries[size_t(index)].formText, u"窗口 新窗口 10 20\n按钮 b");
  EXPECT_EQ(host.renamedWindows, std::vector<std::u16string>{u"main>新窗口"});
}

TEST_F(WindowRows, TheMainWindowKeepsItsNameSilently) {
  design.Model().window.name = u"工程";
  ASSERT_TRUE(ShowWindowRows(pane, &design, u"工程", true));
  const ChangeOutcome out = Change(u"窗口名称", [](RowValue& v) { v.text = u"别的"; });
  EXPECT_TRUE(out.message.empty());
  EXPECT_TRUE(out.setBack);
  EXPECT_TRUE(host.renamedNodes.empty());
  EXPECT_EQ(pane.Find(u"窗口名称")->value.text, u"工程");
}

TEST_F(WindowRows, EventsOpenTheirDefaultHandlerWithTheirType) {
  const std::u16string close = MakeCloseHandlerName(u"main");
  Change(u"窗口关闭", [&](RowValue& v) { v.text = u"<添加>" + close; });
  EXPECT_EQ(pane.Find(u"窗口关闭")->value.text, close);
  EXPECT_FALSE(pane.Find(u"窗口关闭")->Modified());
  EXPECT_EQ(design.Extras().handlers[2], close);
  Change(u"消息路由", [](RowValue& v) { v.text = u"anything"; });
  Change(u"消息过程", [](RowValue& v) { v.text = u"x"; });
  Change(u"窗口初始化", [](RowValue& v) { v.text = u"x"; });
  Change(u"窗口销毁", [](RowValue& v) { v.text = u"  "; });  // emptied: nothing
  EXPECT_EQ(host.handlers, (std::vector<std::u16string>{close, MakePreTranslateMessageHandlerName(u"main"),
                                                        MakeWindowProcHandlerName(u"main"), MakeInitHandlerName(u"main")}));
  EXPECT_EQ(host.handlerTypes, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(WindowRows, NoDesignOrAnotherWindowSetsTheRowBack) {
  PropertyRow* r = pane.Find(u"窗口标题");
  r->value.text = u"x";
  EXPECT_TRUE(OnPropertyChanged(pane, nullptr, *r).setBack);
  pane.shownName = u"Other";
  r->value.text = u"y";
  EXPECT_TRUE(OnPropertyChanged(pane, &design, *r).setBack);
  EXPECT_EQ(design.Model().window.title, u"");
}
