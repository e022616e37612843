// Captures, pastes and the values a multiple selection shares.
#include <gtest/gtest.h>

#include <utility>

#include "fake_context.h"
#include "formmodel/records.h"

namespace {

// A tab control of two pages with a locked button and an edit box.
ControlNode TabWithChildren() {
  ControlNode tab = MakeNode(CTRL_TAB, Rect{0, 0, 300, 200}, u"选项卡0");
  CQKTab* t = tab.As<CQKTab>();
  t->AddPage(std::u16string(200, u'页'));
  t->AddPage(u"二");
  t->pages[0].backColour = 0x0000FF00;
  t->pages[0].backImage = u"bg.png";
  ControlNode button = MakeNode(CTRL_BUTTON, Rect{5, 5, 80, 30}, u"按钮7");
  button.locked = true;
  t->pages[0].nodes.push_back(button);
  t->pages[1].nodes.push_back(MakeNode(CTRL_EDIT, Rect{5, 5, 80, 30}, u"编辑框3"));
  t->SelectPage(1);
  return tab;
}

}  // namespace

TEST(FormModelCapture, NeverChangesItsSource) {
  ControlNode combo = MakeNode(CTRL_COMBOBOX, Rect{1, 2, 3, 4}, u"下拉框0");
  combo.As<CQKComboBox>()->items = {u"a", u"b", u"c"};
  combo.As<CQKComboBox>()->initialSel = 5;
  const ControlNode before = combo;
  QKCTRL_PRO pro;
  MakeCtrlPro(CTRL_COMBOBOX, pro, combo);
  ASSERT_TRUE(pro.record);
  EXPECT_EQ(std::get<CQKComboBox>(*pro.record).initialSel, 2);
  EXPECT_EQ(std::get<CQKComboBox>(*pro.record).items.size(), 3u);
  EXPECT_TRUE(combo == before);
  EXPECT_EQ(combo.As<CQKComboBox>()->initialSel, 5);
  EXPECT_EQ(pro.name, u"");
  EXPECT_EQ(pro.source, combo.id);
}

TEST(FormModelCapture, AKindOutsideTheTableGivesPositionAndSizeOnly) {
  ControlNode node = MakeNode(CTRL_EDIT, Rect{10, 20, 110, 50});
  node.As<CQKEdit>()->tip = u"tip";
  QKCTRL_PRO pro;
  MakeCtrlPro(18, pro, node);
  EXPECT_FALSE(pro.record);
  MultiSelValues v;
  GetCtrlProValues(pro, &node, v);
  EXPECT_EQ(v[PROP_X], 10);
  EXPECT_EQ(v[PROP_Y], 20);
  EXPECT_EQ(v[PROP_WIDTH], 100);
  EXPECT_EQ(v[PROP_HEIGHT], 30);
  EXPECT_EQ(v.tip, u"");
  MultiSelValues fresh;
  for (int id = 4; id < kPropCount; ++id) EXPECT_EQ(v.value[id], fresh.value[id]) << id;
}

TEST(FormModelPaste, AnEditBoxAlignedAt7PastesRightAligned) {
  FakeContext context;
  ControlNode source = MakeNode(CTRL_EDIT);
  source.As<CQKEdit>()->alignment = 7;
  QKCTRL_PRO pro = MakeCtrlPro(source);
  ControlNode target = MakeNode(CTRL_EDIT, Rect{}, u"编辑框1");
  DesignModel model;
  ModelNamer namer(model);
  PasteCut(pro, target, true, namer);
  EXPECT_EQ(target.As<CQKEdit>()->alignment, 2);
  ControlNode copy = MakeNode(CTRL_EDIT);
  PasteCopy(source, copy, namer);
  EXPECT_EQ(copy.As<CQKEdit>()->alignment, 2);
}

TEST(FormModelPaste, CopiesKeepEveryField) {
  FakeContext context;
  DesignModel model;
  ModelNamer namer(model);
  // Fields the pastes of other designers lose.
  ControlNode progress = MakeNode(CTRL_PROGRESS);
  progress.As<CQKProgress>()->SetEnabled(false);
  ControlNode grid = MakeNode(CTRL_GRIDCTRL);
  grid.As<CGridCtrl>()->table.SetColumnCount(3);
  grid.As<CGridCtrl>()->table.SetRowCount(4);
  grid.As<CGridCtrl>()->table.fixedRowSelection = true;
  grid.As<CGridCtrl>()->table.listMode = true;
  grid.As<CGridCtrl>()->ShowHorzGridLines(false);
  grid.As<CGridCtrl>()->table.Cell(2, 1)->text = u"cell";
  ControlNode label = MakeNode(CTRL_STATIC);
  LOGFONTW f = DefaultControlFont();
  f.lfWeight = 700;
  label.As<CQKStatic>()->SetLogFont(f);
  label.As<CQKStatic>()->SetTransparent(true);
  for (const ControlNode* source : {&progress, &grid, &label}) {
    ControlNode viaCopy = MakeNode(source->Kind(), Rect{1, 1, 2, 2}, u"新");
    PasteCopy(*source, viaCopy, namer);
    EXPECT_TRUE(viaCopy.record == source->record) << source->Kind();
    EXPECT_EQ(viaCopy.name, u"新");
    EXPECT_EQ(viaCopy.rect, (Rect{1, 1, 2, 2}));
    ControlNode viaCut = MakeNode(source->Kind());
    PasteCut(MakeCtrlPro(*source), viaCut, true, namer);
    EXPECT_TRUE(viaCut.record == source->record) << source->Kind();
  }
  // A pasted button knows its own name.
  ControlNode button = MakeNode(CTRL_BUTTON, Rect{}, u"按钮0");
  button.As<CQKButton>()->name = u"按钮0";
  ControlNode pasted = MakeNode(CTRL_BUTTON, Rect{}, u"按钮1");
  PasteCopy(button, pasted, namer);
  EXPECT_EQ(pasted.As<CQKButton>()->name, u"按钮1");
}

TEST(FormModelPaste, TabPagesAreDeepCopiesWithFreshIds) {
  FakeContext context;
  const ControlNode source = TabWithChildren();
  DesignModel model;
  model.nodes.push_back(source);
  ModelNamer namer(model);
  ControlNode target = MakeNode(CTRL_TAB);
  PasteCopy(source, target, namer);
  const CQKTab* from = source.As<CQKTab>();
  const CQKTab* to = target.As<CQKTab>();
  ASSERT_EQ(to->GetPageCount(), 2);
  EXPECT_EQ(to->GetPageTitle(0).size(), 200u);  // titles are not cut at 99
  EXPECT_EQ(to->pages[0].backColour, 0x0000FF00u);
  EXPECT_EQ(to->pages[0].backImage, u"bg.png");
  EXPECT_NE(to->pages[0].id, from->pages[0].id);
  const ControlNode& child = to->pages[0].nodes[0];
  EXPECT_NE(child.id, from->pages[0].nodes[0].id);
  EXPECT_EQ(child.name, u"按钮0");
  EXPECT_EQ(child.As<CQKButton>()->name, u"按钮0");
  EXPECT_FALSE(child.locked);
  EXPECT_EQ(to->pages[1].nodes[0].name, u"编辑框0");
  EXPECT_EQ(to->shownPage, 0);
  // The source is untouched.
  EXPECT_EQ(from->pages[0].nodes[0].name, u"按钮7");
  EXPECT_TRUE(from->pages[0].nodes[0].locked);
}

TEST(FormModelPaste, CutAndPasteOfATab) {
  FakeContext context;
  context.language = 1;
  ControlNode source = TabWithChildren();
  QKCTRL_PRO pro = MakeCtrlPro(source);
  pro.name = source.name;
  DesignModel model;
  ModelNamer namer(model);
  const ControlNode& original = source.As<CQKTab>()->pages[0].nodes[0];
  // With new objects: fresh default names and no locks; reusing the objects:
  // they come back as they were.
  struct Case {
    bool newObjects;
    const char16_t* name;
    bool locked;
  } cases[] = {{true, u"button0", false}, {false, u"按钮7", true}};
  for (const auto& c : cases) {
    ControlNode pasted = MakeNode(CTRL_TAB);
    PasteCut(pro, pasted, c.newObjects, namer);
    const ControlNode& child = pasted.As<CQKTab>()->pages[0].nodes[0];
    EXPECT_EQ(child.name, c.name);
    EXPECT_EQ(child.locked, c.locked);
    EXPECT_EQ(child.id == original.id, !c.newObjects);
  }
}

TEST(FormModelPaste, TheNamerSkipsNamesInUseAcrossPages) {
  FakeContext context;
  DesignModel model;
  model.nodes.push_back(MakeNode(CTRL_BUTTON, Rect{}, u"按钮0"));
  ControlNode tab = TabWithChildren();
  tab.As<CQKTab>()->pages[1].nodes.push_back(MakeNode(CTRL_BUTTON, Rect{}, u"按钮1"));
  model.nodes.push_back(tab);
  ModelNamer namer(model);
  EXPECT_EQ(namer.DefaultControlName(CTRL_BUTTON), u"按钮2");
  EXPECT_EQ(namer.DefaultControlName(CTRL_BUTTON), u"按钮3");
  EXPECT_EQ(namer.DefaultControlName(CTRL_TIMER), u"定时器0");
  ASSERT_NE(model.Find(tab.As<CQKTab>()->pages[1].nodes[0].id), nullptr);
  EXPECT_EQ(model.Find(0), nullptr);
  // Several at once, a page's control, a repeated id and a missing one included.
  const ControlId onPage = tab.As<CQKTab>()->pages[1].nodes.back().id, first = model.nodes[0].id;
  const std::vector<const ControlNode*> found = std::as_const(model).FindAll({onPage, 0, first, onPage});
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], model.Find(onPage));
  EXPECT_EQ(found[1], nullptr);
  EXPECT_EQ(found[2], &model.nodes[0]);
  EXPECT_EQ(found[3], found[0]);
}

TEST(FormModelMerge, DifferencesBlankTextsAndClearFlags) {
  ControlNode button = MakeNode(CTRL_BUTTON, Rect{10, 20, 90, 45});
  button.As<CQKButton>()->tip = u"one";
  ControlNode edit = MakeNode(CTRL_EDIT, Rect{10, 60, 90, 85});
  edit.As<CQKEdit>()->tip = u"two";
  MultiSelValues values;
  GetCtrlProValues(MakeCtrlPro(button), &button, values);
  EXPECT_EQ(values.tip, u"one");
  MergeCommonCtrlValues(values, button.id, {&button, &edit});
  EXPECT_EQ(values.tip, u"");
  EXPECT_TRUE(values.same[PROP_X]);
  EXPECT_FALSE(values.same[PROP_Y]);
  EXPECT_EQ(values[PROP_Y], 20);  // the value itself stays
  EXPECT_TRUE(values.same[PROP_WIDTH]);
  EXPECT_TRUE(values.same[PROP_ENABLED]);
  // Not compared: the font, the initial selection, the hot key, the counts.
  ControlNode a = MakeNode(CTRL_GRIDCTRL), b = MakeNode(CTRL_GRIDCTRL);
  b.As<CGridCtrl>()->table.SetRowCount(5);
  b.As<CGridCtrl>()->font.lfHeight = -20;
  b.As<CGridCtrl>()->table.cellBackColour = 0x123456;
  MultiSelValues grid;
  GetCtrlProValues(MakeCtrlPro(a), &a, grid);
  MergeCommonCtrlValues(grid, a.id, {&a, &b});
  EXPECT_TRUE(grid.same[PROP_ROWS]);
  EXPECT_TRUE(grid.same[PROP_FONT]);
  EXPECT_FALSE(grid.same[PROP_CELL_BACK_COLOR]);
}

TEST(FormModelMerge, ValuesOfEveryKindFillFromTheirRecords) {
  ControlNode hot = MakeNode(CTRL_HOTKEY);
  hot.As<CQKHotKeyCtrl>()->SetHotKey(0x77, 2);
  MultiSelValues v;
  GetCtrlProValues(MakeCtrlPro(hot), nullptr, v);
  EXPECT_EQ(v.hotKeyVirtualKey, 0x77);
  EXPECT_EQ(v.hotKeyModifiers, 2);
  EXPECT_EQ(v[PROP_HOTKEY], 0x0277);
  EXPECT_EQ(v[PROP_ENABLED], 1);
  ControlNode grid = MakeNode(CTRL_GRIDCTRL);
  grid.As<CGridCtrl>()->ShowVertGridLines(false);
  MultiSelValues g;
  GetCtrlProValues(MakeCtrlPro(grid), nullptr, g);
  EXPECT_EQ(g[PROP_HGRID], 1);
  EXPECT_EQ(g[PROP_VGRID], 0);
  ControlNode path = MakeNode(CTRL_PATH);
  MultiSelValues p;
  GetCtrlProValues(MakeCtrlPro(path), nullptr, p);
  EXPECT_EQ(p[PROP_BROWSE_MODE], 2);
}

namespace {

template <typename R, typename = void>
struct HasTip : std::false_type {};
template <typename R>
struct HasTip<R, std::void_t<decltype(std::declval<R&>().tip)>> : std::true_type {};
template <typename R, typename = void>
struct HasEnabled : std::false_type {};
template <typename R>
struct HasEnabled<R, std::void_t<decltype(std::declval<R&>().enabled)>> : std::true_type {};

// Every kind away from its defaults: its tip, its enabled flag, its text and
// one handler where it has them, and a value of its own.
void Vary(ControlNode& node) {
  SetCtrlText(node, u"变化");
  std::visit(
      [](auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (HasTip<R>::value) r.tip = u"提示文字";
        if constexpr (HasEnabled<R>::value) r.enabled = false;
        if (!KindEvents(R::kKind).empty()) r.SetHandler(KindEvents(R::kKind).front(), u"处理");
        if constexpr (std::is_same_v<R, CQKTimer>) r.frequency = 1000;
        if constexpr (std::is_same_v<R, CQKExplorer>) r.url = u"http://a/";
        if constexpr (std::is_same_v<R, CQKPicture>) r.imageName = u"a.png", r.autoSize = true;
        if constexpr (std::is_same_v<R, CQKTab>) r.AddPage(u"页"), r.multiLine = false;
        if constexpr (std::is_same_v<R, CGridCtrl>) r.table.SetColumnCount(2), r.table.SetRowCount(2);
        if constexpr (std::is_same_v<R, CQKComboBox>) r.items = {u"x", u"y"}, r.initialSel = 1;
      },
      node.record);
}

}  // namespace

TEST(FormModelRecords, EveryKindGoesThroughCaptureAndBothPastesWhole) {
  FakeContext context;
  DesignModel model;
  ModelNamer namer(model);
  for (int kind = 0; kind < kCtrlKindCount; ++kind) {
    ControlNode source = MakeNode(CTRL_KIND(kind), Rect{3, 4, 50, 60}, u"源");
    Vary(source);
    ASSERT_FALSE(source.record == CreateControlObject(kind)) << kind;
    const QKCTRL_PRO pro = MakeCtrlPro(source);
    ASSERT_TRUE(pro.record) << kind;
    EXPECT_TRUE(*pro.record == source.record) << kind;
    ControlNode viaCut = MakeNode(CTRL_KIND(kind)), viaCopy = MakeNode(CTRL_KIND(kind));
    PasteCut(pro, viaCut, false, namer);
    PasteCopy(source, viaCopy, namer);
    if (kind != CTRL_TAB) {  // a tab's pages take fresh ids
      EXPECT_TRUE(viaCut.record == source.record) << kind;
      EXPECT_TRUE(viaCopy.record == source.record) << kind;
    }
    // The values of the copy are those of the source, and a selection of the
    // two shares every one of them.
    viaCopy.rect = source.rect;
    MultiSelValues a, b;
    GetCtrlProValues(pro, &source, a);
    GetCtrlProValues(MakeCtrlPro(viaCopy), &viaCopy, b);
    EXPECT_EQ(a.value, b.value) << kind;
    EXPECT_EQ(a.tip, b.tip) << kind;
    if (!GetCtrlText(source).empty()) {
      EXPECT_EQ(a.text + a.title, u"变化") << kind;
    }
    MergeCommonCtrlValues(a, source.id, {&source, &viaCopy});
    MultiSelValues fresh;
    EXPECT_EQ(a.same, fresh.same) << kind;
    EXPECT_EQ(a.tip, b.tip) << kind;
  }
}
