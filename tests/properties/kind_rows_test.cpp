// The rows of the everyday control kinds and their change handlers without a
// display: each kind's table (rows, groups, descriptions, values of a new
// control), the commands a change records and their undo, and the logic of
// the item-line and hot-key editors.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <fstream>
#include <random>

#include "designcore/property_commands.h"
#include "pane_fixture.h"
#include "propcore/item_editors.h"
#include "propcore/kind_tables.h"
#include "propcore/value_parse.h"
#include "temp_dir.h"

namespace {

using Names = std::vector<std::u16string>;

Names RowNames(const PaneModel& pane, const std::u16string& group = {}) {
  Names names;
  for (const PropertyRow& r : pane.rows)
    if (group.empty() || r.group == group) names.push_back(r.name);
  return names;
}

// What a row shows as text, whatever its type.
std::u16string Shown(const PropertyRow& r) {
  switch (r.type) {
    case RowType::Truth: return r.value.truth ? u"True" : u"False";
    case RowType::Integer:
    case RowType::SpinInteger: {
      const std::string s = std::to_string(r.value.number);
      return std::u16string(s.begin(), s.end());
    }
    default: return r.value.text;
  }
}

class KindRowsTest : public PaneTest {
 protected:
  ControlId ShowNew(CTRL_KIND kind, std::u16string name = u"c") {
    const ControlId id = Put(kind, std::move(name));
    Show(id);
    return id;
  }
  std::u16string Value(const std::u16string& row) {
    const PropertyRow* r = pane.Find(row);
    return r ? Shown(*r) : u"<none>";
  }

};

}  // namespace

// Each kind's groups, rows and the values of a new control, in order.
TEST_F(KindRowsTest, EveryKindShowsItsTableInOrder) {
  struct Case {
    CTRL_KIND kind;
    Names groups;
    Names rows;
  };
  const Case cases[] = {
      {CTRL_BUTTON, {u"基本", u"字体", u"位置", u"其他", u"事件"},
       {u"名称", u"文本", u"默认按钮", u"有效", u"字体", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"多行",
        u"提示", u"点击"}},
      {CTRL_EDIT, {u"基本", u"字体", u"外观", u"位置", u"其他", u"事件"},
       {u"名称", u"文本", u"有效", u"字体", u"文本颜色", u"背景颜色", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序",
        u"密文", u"只读", u"数字", u"多行", u"垂直滚动条", u"水平滚动条", u"对齐", u"提示", u"内容改变", u"获得焦点",
        u"失去焦点"}},
      {CTRL_GROUP, {u"基本", u"外观", u"字体", u"位置", u"其他"},
       {u"名称", u"标题", u"窗口风格", u"标题背景颜色", u"边框颜色", u"背景颜色", u"字体", u"对齐", u"X坐标", u"Y坐标",
        u"宽度", u"高度", u"显示顺序", u"提示"}},
      {CTRL_PICTURE, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"图片名称", u"自适应大小", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"提示", u"左键单击"}},
      {CTRL_RADIO, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"标题", u"有效", u"分组", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"选中", u"标题居左",
        u"提示", u"点击"}},
      {CTRL_CHECK, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"标题", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"选中", u"标题居左", u"提示",
        u"点击"}},
      {CTRL_COMBOBOX, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"选项", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"下拉模式", u"初始选项", u"提示",
        u"左键按下", u"选择改变"}},
      {CTRL_LIST, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"标题", u"选项", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"默认滚动", u"提示",
        u"左键双击", u"选择改变"}},
      {CTRL_PROGRESS, {u"基本", u"位置", u"其他"},
       {u"名称", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"垂直", u"提示"}},
      {CTRL_DATE, {u"基本", u"位置", u"其他"},
       {u"名称", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"提示"}},
      {CTRL_SLIDER, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"垂直", u"提示", u"鼠标释放"}},
      {CTRL_PATH, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"浏览模式", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"提示", u"选择改变"}},
      {CTRL_TIMER, {u"基本", u"位置", u"事件"}, {u"名称", u"频率", u"X坐标", u"Y坐标", u"时钟"}},
      {CTRL_HOTKEY, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"热键键值", u"有效", u"模式", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"提示", u"热键",
        u"失去焦点"}},
      {CTRL_GRIDCTRL, {u"基本", u"外观", u"字体", u"位置", u"其他", u"事件"},
       {u"名称", u"编辑表格", u"普通项背景颜色", u"普通项文本颜色", u"固定项背景颜色", u"固定项文本颜色", u"垂直网格",
        u"水平网格", u"字体", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"可编辑", u"排序", u"填充", u"行数",
        u"列数", u"固定行数", u"固定列数", u"选中", u"固定行选中", u"固定列选中", u"列表模式", u"提示", u"左键单击",
        u"编辑开始", u"编辑结束", u"点击排序"}},
      {CTRL_TAB, {u"基本", u"位置", u"其他", u"事件"},
       {u"名称", u"编辑选项", u"有效", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"多行", u"选择改变"}},
      {CTRL_EXPLORER, {u"基本", u"位置", u"事件"},
       {u"名称", u"URL", u"X坐标", u"Y坐标", u"宽度", u"高度", u"显示顺序", u"加载完成"}},
  };
  for (const Case& c : cases) {
    ShowNew(c.kind, u"k" + std::u16string(1, char16_t(u'a' + c.kind)));
    EXPECT_EQ(pane.Groups(), c.groups) << c.kind;
    EXPECT_EQ(RowNames(pane), c.rows) << c.kind;
  }
}

// A new control's values and the descriptions that stand literally.
TEST_F(KindRowsTest, NewControlsShowTheirDefaultsAndLiteralDescriptions) {
  struct Case {
    CTRL_KIND kind;
    const char16_t* row;
    const char16_t* value;
    const char16_t* description;
  };
  const Case cases[] = {
      {CTRL_RADIO, u"有效", u"True", u"当前是否有效"},
      {CTRL_RADIO, u"分组", u"False", u"单选框分组"},
      {CTRL_RADIO, u"选中", u"False", u""},
      {CTRL_RADIO, u"标题居左", u"False", u"单选框标题显示内容是否居左"},
      {CTRL_RADIO, u"提示", u"", u"当鼠标移动到控件上时显示的提示"},
      {CTRL_RADIO, u"点击", u"", u"单选框单击时操作的功能"},
      {CTRL_CHECK, u"选中", u"False", u"单选框是否默认选中"},
      {CTRL_CHECK, u"标题居左", u"False", u"单选框标题显示内容是否居左"},
      {CTRL_CHECK, u"Y坐标", u"5", u"复选框Y坐标"},
      {CTRL_CHECK, u"有效", u"True", u"当前是否有效"},
      {CTRL_COMBOBOX, u"有效", u"True", u"当前是否有效"},
      {CTRL_COMBOBOX, u"下拉模式", u"下拉", u"下拉框浏览的模式"},
      {CTRL_COMBOBOX, u"初始选项", u"-1", u"下拉框显示索引项"},
      {CTRL_COMBOBOX, u"选项", u"<编辑下拉选项>", u""},
      {CTRL_LIST, u"选项", u"<编辑下拉选项>", u""},
      {CTRL_LIST, u"默认滚动", u"False", u"添加新项时默认滚动"},
      {CTRL_LIST, u"左键双击", u"", u"列表框左键双击击时操作的功能"},
      {CTRL_PROGRESS, u"垂直", u"False", u"进度条的方向是垂直还是水平"},
      {CTRL_DATE, u"有效", u"True", u"当前是否有效"},
      {CTRL_SLIDER, u"有效", u"True", u"当前是否有效"},
      {CTRL_SLIDER, u"垂直", u"False", u"滚动条的方向是垂直还是水平"},
      {CTRL_PATH, u"浏览模式", u"文件", u"路径框浏览的模式"},
      {CTRL_PATH, u"有效", u"True", u"当前是否有效"},
      {CTRL_BUTTON, u"默认按钮", u"False", u"当前按钮是否默认按钮"},
      {CTRL_BUTTON, u"X坐标", u"10", u"按钮的X坐标"},
      {CTRL_EDIT, u"背景颜色", u"", u"指定默认的文本框背景颜色"},
      {CTRL_GROUP, u"对齐", u"左对齐", u"分组框文本对齐的方向"},
      {CTRL_GROUP, u"窗口风格", u"边框风格", u"分组框显示的风格"},
      {CTRL_PICTURE, u"自适应大小", u"False", u"当前图片框是否适应图片实际大小"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ShowNew(c.kind, u"n" + std::u16string(1, char16_t(u'A' + n++)));
    const PropertyRow* r = pane.Find(c.row);
    ASSERT_NE(r, nullptr) << c.kind << " case " << n;
    if (r->type != RowType::Colour) {
      EXPECT_EQ(Shown(*r), c.value) << c.kind;
    }
    EXPECT_EQ(r->description, c.description) << c.kind;
    EXPECT_FALSE(r->Modified());
  }
  // Rows that cannot be typed into: the combo box's 高度, both 选项 rows, 初始选项 (spin only).
  ShowNew(CTRL_COMBOBOX, u"cb");
  EXPECT_FALSE(pane.Find(u"高度")->editable);
  EXPECT_FALSE(pane.Find(u"选项")->editable);
  EXPECT_FALSE(pane.Find(u"初始选项")->editable);
  EXPECT_EQ(pane.Find(u"初始选项")->spinMin, -1);
  EXPECT_EQ(pane.Find(u"初始选项")->spinMax, -1) << "-1 is the only spin value";
  EXPECT_TRUE(pane.Find(u"下拉模式")->editable) << "a mode may be typed";
  ShowNew(CTRL_LIST, u"lb");
  EXPECT_FALSE(pane.Find(u"选项")->editable);
  EXPECT_TRUE(pane.Find(u"高度")->editable);
}

// Every name a handler compares is a row of its table (or a shared-only
// one), and every row but the button rows and the greyed ones has a branch.
TEST(KindTables, CompareOrdersCoverTheRows) {
  for (int kind = 0; kind < kCtrlKindCount; ++kind) {
    const KindTable* t = FindKindTable(kind);
    if (!t) continue;
    for (size_t i = 0; i < t->compareCount; ++i) EXPECT_NE(FindKindRow(*t, t->compare[i]), nullptr) << kind << " " << i;
    for (size_t i = 0; i < t->rowCount; ++i) {
      const std::u16string key = TrimLower(t->rows[i].name);
      bool found = false;
      for (size_t j = 0; j < t->compareCount; ++j) found |= key == t->compare[j];
      const RowField f = t->rows[i].field;
      const bool buttonOnly = f == RowField::ItemLines || f == RowField::HotKeyValue || f == RowField::GridEditor ||
                              f == RowField::TabPages || t->rows[i].greyed;
      EXPECT_EQ(found, !buttonOnly) << kind << " row " << i;
    }
  }
  EXPECT_EQ(FindKindTable(CTRL_STATIC), nullptr) << "the label keeps its own rows";
  const KindTable* edit = FindKindTable(CTRL_EDIT);
  const std::vector<std::u16string> order(edit->compare, edit->compare + edit->compareCount);
  const std::vector<std::u16string> want = {u"名称",   u"文本",     u"有效",     u"多行",     u"文本颜色", u"背景颜色",
                                            u"字体",   u"x坐标",    u"y坐标",    u"宽度",     u"高度",     u"显示顺序",
                                            u"密文",   u"数字",     u"只读",     u"垂直滚动条", u"水平滚动条", u"对齐",
                                            u"内容改变", u"获得焦点", u"失去焦点", u"提示"};
  EXPECT_EQ(order, want);
}

TEST_F(KindRowsTest, DefaultButtonIsOneOfTheDesignPagesTooAndUndoGivesItBack) {
  const ControlId a = Put(CTRL_BUTTON, u"a");
  const ControlId tab = Put(CTRL_TAB, u"tab", {100, 100, 400, 300});
  CQKTab& t = *Node(tab).As<CQKTab>();
  while (t.pages.size() < 1) t.AddPage(u"p");
  ControlNode inPage = CreateNewControl(CTRL_BUTTON, OwnerRef{tab, t.pages[0].id});
  inPage.name = u"b";
  inPage.As<CQKButton>()->defaultButton = true;
  const ControlId b = inPage.id;
  t.pages[0].nodes.push_back(std::move(inPage));
  Show(a);
  Change(u"默认按钮", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(Node(b).As<CQKButton>()->defaultButton) << "cleared on the page";
  EXPECT_EQ(Value(u"默认按钮"), u"True");
  design.Stack().Undo();
  EXPECT_FALSE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_TRUE(Node(b).As<CQKButton>()->defaultButton) << "the command recorded who had it";
  design.Stack().Redo();
  Show(a);
  Change(u"默认按钮", [](RowValue& v) { v.truth = false; });
  EXPECT_FALSE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(Node(b).As<CQKButton>()->defaultButton) << "no default button left";
}

TEST_F(KindRowsTest, ButtonFontCarriesNoColourAndRecordsOneCommand) {
  const ControlId a = ShowNew(CTRL_BUTTON, u"a");
  const PropertyRow& font = *pane.Find(u"字体");
  EXPECT_EQ(font.value.colour, kAutomaticColour);
  EXPECT_EQ(font.fontDialogFlags, kFontDialogScreenFonts);
  LOGFONTW f = font.value.font;
  f.lfHeight = -20;
  Change(u"字体", [&](RowValue& v) { v.font = f; });
  EXPECT_EQ(Node(a).As<CQKButton>()->font.lfHeight, -20);
  EXPECT_EQ(design.Stack().UndoCount(), 1u);
  Change(u"多行", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(a).As<CQKButton>()->multiLine);
}

TEST_F(KindRowsTest, EditScrollRowsFollowMultiLineAndColoursAndAlignment) {
  const ControlId e = ShowNew(CTRL_EDIT, u"e");
  EXPECT_EQ(pane.Find(u"垂直滚动条")->key, u"编辑框垂直滚动条");
  EXPECT_FALSE(pane.FindByKey(kEditVScrollKey)->enabled);
  EXPECT_FALSE(pane.FindByKey(kEditHScrollKey)->enabled);
  Change(u"多行", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(e).As<CQKEdit>()->multiLine);
  EXPECT_TRUE(pane.FindByKey(kEditVScrollKey)->enabled);
  EXPECT_TRUE(pane.FindByKey(kEditHScrollKey)->enabled);
  Change(u"垂直滚动条", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(e).As<CQKEdit>()->vScroll);
  design.Stack().Undo();
  design.Stack().Undo();
  EXPECT_FALSE(pane.FindByKey(kEditVScrollKey)->enabled) << "greyed again with 多行 off";

  Node(e).As<CQKEdit>()->backColour = 0x123456;
  Show(e);
  Change(u"背景颜色", [](RowValue& v) { v.colour = kAutomaticColour; });
  EXPECT_EQ(Node(e).As<CQKEdit>()->backColour, 0xFFFFFFu);
  EXPECT_EQ(pane.Find(u"背景颜色")->automaticColour, GetSysColour(SysColour::Window));
  Change(u"文本颜色", [](RowValue& v) { v.colour = kAutomaticColour; });
  EXPECT_EQ(Node(e).As<CQKEdit>()->textColour, kAutomaticColour) << "-1 is stored";
  Change(u"对齐", [](RowValue& v) { v.text = u"右对齐"; });
  EXPECT_EQ(Node(e).As<CQKEdit>()->alignment, 2);
  Change(u"对齐", [](RowValue& v) { v.text = u"居中吧"; });
  EXPECT_EQ(Node(e).As<CQKEdit>()->alignment, 0) << "typed text that is no option";
  EXPECT_TRUE(pane.Find(u"对齐")->editable);
}

TEST_F(KindRowsTest, EventRowsStoreTheDefaultNameAndOpenIt) {
  struct Case {
    CTRL_KIND kind;
    int language;
    const char16_t* name;
    const char16_t* row;
    const char16_t* handler;
    EVENT_ID event;
  };
  const Case cases[] = {
      {CTRL_EDIT, 1, u"编辑框1", u"失去焦点", u"编辑框1_killfocus", EVT_KILLFOCUS},
      {CTRL_SLIDER, 0, u"滑块1", u"鼠标释放", u"滑块1_鼠标释放", EVT_RELEASEDCAPTURE},
      {CTRL_COMBOBOX, 1, u"cb", u"左键按下", u"cb_lbuttondown", EVT_LBUTTONDOWN},
      {CTRL_LIST, 0, u"lb", u"左键双击", u"lb_左键双击", EVT_DOUBLECLICKED},
      {CTRL_PATH, 1, u"pb", u"选择改变", u"pb_selectchange", EVT_SELECTCHANGE},
      {CTRL_PICTURE, 0, u"pic", u"左键单击", u"pic_左键单击", EVT_CLICKED},
      {CTRL_CHECK, 1, u"ck", u"点击", u"ck_click", EVT_CLICK},
      {CTRL_TIMER, 0, u"定时器1", u"时钟", u"定时器1_时钟", EVT_ONTIME},
      {CTRL_TIMER, 1, u"t1", u"时钟", u"t1_ontime", EVT_ONTIME},
      {CTRL_HOTKEY, 0, u"hk", u"热键", u"hk_热键", EVT_ONHOTKEY},
      {CTRL_HOTKEY, 1, u"hk2", u"失去焦点", u"hk2_killfocus", EVT_KILLFOCUS},
      {CTRL_EXPLORER, 0, u"web", u"加载完成", u"web_加载完成", EVT_LOAD},
      {CTRL_GRIDCTRL, 0, u"表格0", u"左键单击", u"表格0_左键单击", EVT_CLICKED},
      {CTRL_TAB, 0, u"选项卡0", u"选择改变", u"选项卡0_选择改变", EVT_SELECTCHANGE},
      {CTRL_GRIDCTRL, 1, u"g1", u"点击排序", u"g1_headsort", EVT_HEADSORT},
      {CTRL_GRIDCTRL, 0, u"g2", u"编辑结束", u"g2_编辑结束", EVT_AFTEREDIT},
  };
  for (const Case& c : cases) {
    context.language = c.language;
    host.handlers.clear();
    const ControlId id = ShowNew(c.kind, c.name);
    Change(c.row, [](RowValue& v) { v.text = u""; });
    EXPECT_TRUE(host.handlers.empty()) << "the empty entry does nothing";
    Change(c.row, [](RowValue& v) { v.text = u"<add>x"; });
    EXPECT_EQ(pane.Find(c.row)->value.text, c.handler);
    EXPECT_EQ(host.handlers, std::vector<std::u16string>{c.handler});
    std::u16string stored;
    std::visit([&](const auto& r) { stored = r.GetHandler(c.event); }, Node(id).record);
    EXPECT_EQ(stored, c.handler);
    EXPECT_EQ(design.Stack().UndoCount(), 0u) << "no step";
  }
}

TEST_F(KindRowsTest, GroupBoxColoursAlignmentFontAndStyle) {
  const ControlId g = ShowNew(CTRL_GROUP, u"g");
  Node(g).As<CQKGroupBox>()->alignment = 3;
  Show(g);
  EXPECT_EQ(Value(u"对齐"), u"默认");
  struct Case {
    const char16_t* row;
    COLORREF want;
  };
  for (const Case& c : {Case{u"边框颜色", GetSysColour(SysColour::ButtonShadow)},
                        Case{u"标题背景颜色", GetSysColour(SysColour::ButtonFace)},
                        Case{u"背景颜色", GetSysColour(SysColour::ButtonFace)}}) {
    Change(c.row, [](RowValue& v) { v.colour = 0x010203; });
    Change(c.row, [](RowValue& v) { v.colour = kAutomaticColour; });
    const CQKGroupBox& box = *Node(g).As<CQKGroupBox>();
    const COLORREF got = std::u16string(c.row) == u"边框颜色" ? box.borderColour
                         : std::u16string(c.row) == u"背景颜色" ? box.backColour
                                                                 : box.titleBackColour;
    EXPECT_EQ(got, c.want);
  }
  const size_t steps = design.Stack().UndoCount();
  const COLORREF oldText = Node(g).As<CQKGroupBox>()->textColour;
  LOGFONTW f = pane.Find(u"字体")->value.font;
  EXPECT_EQ(f.FaceName(), u"MS Sans Serif");
  f.lfWeight = 700;
  Change(u"字体", [&](RowValue& v) {
    v.font = f;
    v.colour = 0x0000FF;
  });
  EXPECT_EQ(design.Stack().UndoCount(), steps + 2) << "the font, then 字体颜色";
  EXPECT_EQ(Node(g).As<CQKGroupBox>()->font.lfWeight, 700);
  EXPECT_EQ(Node(g).As<CQKGroupBox>()->textColour, 0x0000FFu);
  design.Stack().Undo();
  EXPECT_EQ(Node(g).As<CQKGroupBox>()->textColour, oldText);
  design.Stack().Undo();
  EXPECT_NE(Node(g).As<CQKGroupBox>()->font.lfWeight, 700);
  Show(g);
  Change(u"窗口风格", [](RowValue& v) { v.text = u"窗口风格"; });
  EXPECT_EQ(Node(g).As<CQKGroupBox>()->windowStyle, 1);
  EXPECT_EQ(Value(u"窗口风格"), u"窗口风格");
  Change(u"标题", [](RowValue& v) { v.text = u"组"; });
  EXPECT_EQ(Node(g).As<CQKGroupBox>()->title, u"组");
}

TEST_F(KindRowsTest, APictureLargerThanTheControlWithAutoSizeTakesItsSize) {
  qk::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / u"资源");
  std::ofstream(dir.path() / u"资源" / "big.png") << "200x150";
  context.folder = dir.path().u16string();
  const ControlId p = ShowNew(CTRL_PICTURE, u"pic");
  Change(u"自适应大小", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(p).As<CQKPicture>()->autoSize);
  Change(u"图片名称", [](RowValue& v) { v.text = u"big.png"; });
  EXPECT_EQ(Node(p).As<CQKPicture>()->imageName, u"big.png");
  EXPECT_EQ(Node(p).rect, (Rect{10, 5, 210, 155})) << "the tracker's frame is the new size";
  EXPECT_EQ(Value(u"宽度"), u"200");
  design.Stack().Undo();
  EXPECT_EQ(Node(p).rect, (Rect{10, 5, 70, 25}));
  // Auto size switched on after the picture: it is loaded again at its size.
  design.Stack().Undo();
  Show(p);
  Node(p).As<CQKPicture>()->autoSize = false;
  Node(p).As<CQKPicture>()->SetImage(u"big.png", &Node(p).rect);
  EXPECT_EQ(Node(p).rect.Width(), 60);
  Change(u"自适应大小", [](RowValue& v) { v.truth = true; });
  EXPECT_EQ(Node(p).rect, (Rect{10, 5, 210, 155}));
}

TEST_F(KindRowsTest, RadioCheckedUndoRedoAndGroupTouchesOnlyThatRadio) {
  const ControlId r1 = Put(CTRL_RADIO, u"r1");
  const ControlId r2 = Put(CTRL_RADIO, u"r2", {10, 40, 70, 60});
  Node(r2).As<CQKRadio>()->checked = true;
  Show(r1);
  Change(u"选中", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(r1).As<CQKRadio>()->checked);
  EXPECT_TRUE(Node(r2).As<CQKRadio>()->checked) << "the others are left alone";
  design.Stack().Undo();
  EXPECT_FALSE(Node(r1).As<CQKRadio>()->checked);
  design.Stack().Redo();
  EXPECT_TRUE(Node(r1).As<CQKRadio>()->checked);
  Change(u"分组", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(r1).As<CQKRadio>()->group);
  EXPECT_FALSE(Node(r2).As<CQKRadio>()->group);
  Change(u"标题居左", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(r1).As<CQKRadio>()->leftText);
  Change(u"标题", [](RowValue& v) { v.text = u"甲"; });
  EXPECT_EQ(GetCtrlText(Node(r1)), u"甲");
  const ControlId c = ShowNew(CTRL_CHECK, u"ck");
  Change(u"选中", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(c).As<CQKCheck>()->checked);
  EXPECT_EQ(pane.Find(u"分组"), nullptr);
}

TEST_F(KindRowsTest, ComboInitialOptionIsShownClampedAndStoredOnlyOnChange) {
  const ControlId cb = Put(CTRL_COMBOBOX, u"cb");
  CQKComboBox& combo = *Node(cb).As<CQKComboBox>();
  combo.items = {u"a", u"b", u"c"};
  combo.initialSel = 2;
  Show(cb);
  EXPECT_EQ(Value(u"初始选项"), u"2");
  EXPECT_EQ(pane.FindByKey(kInitialSelKey)->spinMax, 2);
  // The editor cuts the options to one: the stored selection stays.
  ASSERT_TRUE(ItemLinesLogic::Apply(Node(cb), u"a\n"));
  Show(cb);
  EXPECT_EQ(Value(u"初始选项"), u"0");
  EXPECT_EQ(pane.FindByKey(kInitialSelKey)->spinMax, 0);
  EXPECT_EQ(Node(cb).As<CQKComboBox>()->initialSel, 2) << "showing never rewrites it";
  Node(cb).As<CQKComboBox>()->items = {u"a", u"b", u"c"};
  Node(cb).As<CQKComboBox>()->initialSel = 1;
  Show(cb);
  Change(u"初始选项", [](RowValue& v) { v.number = 2; });
  EXPECT_EQ(Node(cb).As<CQKComboBox>()->initialSel, 2);
  design.Stack().Undo();
  EXPECT_EQ(Node(cb).As<CQKComboBox>()->initialSel, 1) << "the previous option again";
  EXPECT_EQ(Value(u"初始选项"), u"1");

  struct Mode {
    const char16_t* typed;
    int32_t want;
  };
  for (const Mode& m : {Mode{u" 下拉列表 ", 1}, Mode{u"下拉", 0}, Mode{u"下拉列表", 1}, Mode{u"别的", 0}}) {
    Change(u"下拉模式", [&](RowValue& v) { v.text = m.typed; });
    EXPECT_EQ(Node(cb).As<CQKComboBox>()->dropDown, m.want);
  }
  const size_t steps = design.Stack().UndoCount();
  Change(u"选项", [](RowValue& v) { v.text = u"typed"; });
  EXPECT_EQ(design.Stack().UndoCount(), steps) << "the 选项 row has no branch";
  EXPECT_EQ(Node(cb).As<CQKComboBox>()->items.size(), 3u);
}

TEST_F(KindRowsTest, ListProgressDateSliderAndPathSwitches) {
  const ControlId l = ShowNew(CTRL_LIST, u"lb");
  Change(u"默认滚动", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(l).As<CQKListBox>()->defaultScroll);
  Change(u"标题", [](RowValue& v) { v.text = u"cap"; });
  EXPECT_EQ(Node(l).As<CQKListBox>()->text, u"cap");

  const ControlId p = ShowNew(CTRL_PROGRESS, u"pg");
  EXPECT_EQ(pane.Find(u"有效"), nullptr);
  Change(u"垂直", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(p).As<CQKProgress>()->vertical);
  design.Stack().Undo();
  EXPECT_FALSE(Node(p).As<CQKProgress>()->vertical);

  const ControlId d = ShowNew(CTRL_DATE, u"dt");
  Change(u"有效", [](RowValue& v) { v.truth = false; });
  EXPECT_FALSE(Node(d).As<CQKDate>()->enabled);

  const ControlId s = ShowNew(CTRL_SLIDER, u"sl");
  Change(u"垂直", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(s).As<CQKSlider>()->vertical);

  const ControlId b = ShowNew(CTRL_PATH, u"pb");
  Change(u"浏览模式", [](RowValue& v) { v.text = u"文件夹"; });
  EXPECT_EQ(Node(b).As<CQKBrowse>()->browseMode, BROWSE_MODE_FOLDER);
  EXPECT_EQ(Value(u"浏览模式"), u"文件夹");
  design.Stack().Undo();
  EXPECT_EQ(Node(b).As<CQKBrowse>()->browseMode, BROWSE_MODE_FILE);
  const size_t steps = design.Stack().UndoCount();
  Change(u"浏览模式", [](RowValue& v) { v.text = u"别的"; });
  EXPECT_EQ(design.Stack().UndoCount(), steps) << "any other text records nothing";
  Node(b).As<CQKBrowse>()->browseMode = 5;
  Show(b);
  EXPECT_EQ(Value(u"浏览模式"), u"");
}

// The pane never changes a progress bar's enabled flag: a selection with one
// shares no 有效 row.
TEST_F(KindRowsTest, AProgressBarInASelectionSharesNoEnabledRow) {
  const ControlId p = Put(CTRL_PROGRESS, u"pg");
  const ControlId d = Put(CTRL_DATE, u"dt", {10, 40, 70, 60});
  Node(p).As<CQKProgress>()->enabled = false;
  const std::vector<const ControlNode*> both = {&Node(d), &Node(p)};
  const std::vector<PROP_ID> ids = SharedPropertyIds(both);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), PROP_ENABLED), ids.end());
  ASSERT_TRUE(ShowShared({d, p}));
  EXPECT_EQ(pane.Find(u"有效"), nullptr);
  EXPECT_FALSE(Node(p).As<CQKProgress>()->enabled) << "kept as read";
}

// --- the editors' logic ---------------------------------------------------------

TEST(ItemLines, TwoItemsOpenAsTwoLinesEachWithItsBreak) {
  const std::vector<std::u16string> items = {u"甲", u"乙"};
  EXPECT_EQ(ItemLinesLogic::TextOfItems(items), u"甲\n乙\n");
  for (auto mode : {ItemLinesLogic::Mode::Combo, ItemLinesLogic::Mode::List})
    EXPECT_EQ(ItemLinesLogic::ItemsOfText(ItemLinesLogic::TextOfItems(items), mode), items);
  EXPECT_EQ(ItemLinesLogic::TextOfItems({}), u"");
}

TEST(ItemLines, BlankLinesDropAndOnlyTheListTrimsTheWholeText) {
  using M = ItemLinesLogic::Mode;
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> combo, list;
  };
  const Case cases[] = {
      {u"a\n\n\nb\n", {u"a", u"b"}, {u"a", u"b"}},
      {u" a \n  \n", {u" a ", u"  "}, {u" a ", u"  "}},
      {u"  \n \n", {u"  ", u" "}, {}},
      {u"\n\n", {}, {}},
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}, {u"a", u"b", u"c", u"d"}},
      {u"\r\r\n\r", {}, {}},
      {u"", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemLinesLogic::ItemsOfText(c.text, M::Combo), c.combo);
    EXPECT_EQ(ItemLinesLogic::ItemsOfText(c.text, M::List), c.list);
  }
  const std::u16string nul = std::u16string(u"x") + char16_t(0) + u"y\n";
  EXPECT_EQ(ItemLinesLogic::ItemsOfText(nul, M::Combo), std::vector<std::u16string>{nul.substr(0, 3)});
}

TEST(ItemLines, LargeTextsSplitWhole) {
  std::u16string many;
  for (int i = 0; i < 100000; ++i) many += u"line\n";
  EXPECT_EQ(ItemLinesLogic::ItemsOfText(many, ItemLinesLogic::Mode::Combo).size(), 100000u);
  const std::u16string wide(1 << 20, u'w');
  const auto items = ItemLinesLogic::ItemsOfText(wide + u"\r\n" + wide, ItemLinesLogic::Mode::List);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].size(), size_t(1) << 20);
  ControlNode label = MakeNode(CTRL_STATIC);
  EXPECT_FALSE(ItemLinesLogic::Apply(label, u"a")) << "only combo and list boxes take lines";
}

TEST_F(PaneTest, HotKeyMenuKeysModifiersAndTheRecordedCommand) {
  HotKeyLogic logic;
  EXPECT_EQ(logic.Text(), u"无");
  ASSERT_TRUE(logic.MenuCommand(ID_HOTKEY_INSERT));
  EXPECT_EQ(logic.key, 45);
  EXPECT_EQ(logic.modifiers, HOTKEYF_EXT);
  for (int id : {ID_HOTKEY_SHIFT, ID_HOTKEY_CTRL, ID_HOTKEY_ALT}) EXPECT_FALSE(logic.Checked(id));
  ASSERT_TRUE(logic.MenuCommand(ID_HOTKEY_CTRL));
  EXPECT_EQ(logic.modifiers, HOTKEYF_EXT | HOTKEYF_CONTROL);
  EXPECT_TRUE(logic.Checked(ID_HOTKEY_CTRL));
  EXPECT_EQ(logic.Text(), u"Ctrl + Insert");
  logic.MenuCommand(ID_HOTKEY_CTRL);
  EXPECT_FALSE(logic.Checked(ID_HOTKEY_CTRL)) << "toggled off";
  logic.MenuCommand(ID_HOTKEY_SHIFT);
  ASSERT_TRUE(logic.MenuCommand(ID_HOTKEY_ENTER));
  EXPECT_EQ(logic.key, 13);
  EXPECT_EQ(logic.modifiers, 0) << "a key replaces the modifiers";
  EXPECT_FALSE(logic.MenuCommand(32942));
  EXPECT_EQ(HotKeyMenuEntries().size(), 13u);
  EXPECT_EQ(HotKeyMenuEntries()[3].id, 0) << "the separator";

  // Key presses: Return becomes the key; a modifier alone is refused.
  ASSERT_TRUE(logic.Press(WXK_RETURN, 0));
  EXPECT_EQ(logic.key, 13);
  EXPECT_TRUE(logic.Press('A', wxMOD_CONTROL | wxMOD_SHIFT));
  EXPECT_EQ(logic.Text(), u"Ctrl + Shift + A");
  EXPECT_FALSE(logic.Press(WXK_SHIFT, wxMOD_SHIFT));
  EXPECT_FALSE(logic.Press(WXK_CONTROL, wxMOD_CONTROL));
  EXPECT_EQ(logic.key, 'A') << "the previous key is kept";
  EXPECT_TRUE(logic.Press(WXK_DELETE, wxMOD_ALT));
  EXPECT_EQ(logic.modifiers, HOTKEYF_ALT | HOTKEYF_EXT);

  // OK records even an unchanged key; undo restores the previous one.
  const ControlId h = Put(CTRL_HOTKEY, u"hk");
  Node(h).As<CQKHotKeyCtrl>()->SetHotKey('F', HOTKEYF_CONTROL);
  HotKeyLogic ok;
  ok.Load(*Node(h).As<CQKHotKeyCtrl>());
  ASSERT_TRUE(ok.Record(design, h));
  EXPECT_EQ(design.Stack().UndoCount(), 1u);
  ok.MenuCommand(ID_HOTKEY_INSERT);
  ASSERT_TRUE(ok.Record(design, h));
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->virtualKey, 45);
  design.Stack().Undo();
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->virtualKey, 'F');
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->modifiers, HOTKEYF_CONTROL);
  EXPECT_FALSE(ok.Record(design, Put(CTRL_BUTTON, u"notakey")));
}

// A shared row of several selected controls goes through the shown kind's
// branch, its truth text read as the shared rows hold it, then to the others.
TEST_F(KindRowsTest, SharedRowsOfTwoEditBoxesTakeTheTruthTexts) {
  const ControlId a = Put(CTRL_EDIT, u"e1");
  const ControlId b = Put(CTRL_EDIT, u"e2", {10, 40, 70, 60});
  ASSERT_TRUE(ShowShared({a, b}));
  ASSERT_NE(pane.Find(u"多行"), nullptr);
  EXPECT_EQ(pane.Find(u"多行")->type, RowType::TruthText);
  EXPECT_FALSE(pane.FindByKey(kEditVScrollKey)->enabled);
  const size_t before = design.Stack().UndoCount();
  Change(u"多行", [](RowValue& v) { v.text = u"True"; });
  EXPECT_TRUE(Node(a).As<CQKEdit>()->multiLine);
  EXPECT_TRUE(Node(b).As<CQKEdit>()->multiLine);
  EXPECT_EQ(design.Stack().UndoCount(), before + 2) << "one step each";
  EXPECT_TRUE(pane.FindByKey(kEditVScrollKey)->enabled) << "the shared rows were rebuilt";
  EXPECT_EQ(g_multiSelEdit, 0);
}

// --- timer, hot-key box and web browser ---------------------------------------------

TEST_F(KindRowsTest, TimerFrequencyIsRecordedUndoneAndNeverNegative) {
  const ControlId t = ShowNew(CTRL_TIMER, u"tm");
  EXPECT_EQ(pane.Find(u"频率")->description, u"定时器的频率(毫秒),多久触发一次事件");
  EXPECT_EQ(pane.Find(u"频率")->type, RowType::Integer);
  EXPECT_TRUE(pane.Find(u"频率")->editable);
  Change(u"频率", [](RowValue& v) { v.number = 250; });
  EXPECT_EQ(Node(t).As<CQKTimer>()->frequency, 250u);
  EXPECT_EQ(Value(u"频率"), u"250");
  Change(u"频率", [](RowValue& v) { v.number = 0; });
  EXPECT_EQ(Node(t).As<CQKTimer>()->frequency, 0u) << "a typed 0 is recorded";
  const size_t steps = design.Stack().UndoCount();
  const ChangeOutcome out = Change(u"频率", [](RowValue& v) { v.number = -5; });
  EXPECT_TRUE(out.setBack);
  EXPECT_EQ(Value(u"频率"), u"0");
  EXPECT_EQ(design.Stack().UndoCount(), steps);
  design.Stack().Undo();
  EXPECT_EQ(Node(t).As<CQKTimer>()->frequency, 250u);
}

// With two buttons selected as well, the shown timer's position moves only
// the timer, and the pane leaves the selection edit afterwards.
TEST_F(KindRowsTest, TimerMovesAloneInASelection) {
  const ControlId t = Put(CTRL_TIMER, u"tm", {10, 5, 42, 37});
  const ControlId b1 = Put(CTRL_BUTTON, u"b1", {100, 5, 160, 25});
  const ControlId b2 = Put(CTRL_BUTTON, u"b2", {100, 40, 160, 60});
  design.GetTracker().SelectOnly(t);
  design.GetTracker().Add(b1);
  design.GetTracker().Add(b2);
  ASSERT_TRUE(ShowControlRows(pane, &design, Node(t), u"tm", true));
  Change(u"X坐标", [](RowValue& v) { v.number = 30; });
  EXPECT_EQ(Node(t).rect.left, 30);
  EXPECT_EQ(Node(t).rect.Width(), 32) << "size kept";
  EXPECT_EQ(Node(b1).rect.left, 100);
  EXPECT_EQ(Node(b2).rect.left, 100);
  EXPECT_EQ(g_multiSelEdit, 0);
  Change(u"Y坐标", [](RowValue& v) { v.number = 50; });
  EXPECT_EQ(Node(t).rect.top, 50);
  EXPECT_EQ(Node(b1).rect.top, 5);
  // A button shown instead: the frame's follow-up moves all of them.
  ASSERT_TRUE(ShowControlRows(pane, &design, Node(b1), u"b1", true));
  Change(u"X坐标", [](RowValue& v) { v.number = 120; });
  EXPECT_EQ(Node(b1).rect.left, 120);
  EXPECT_EQ(Node(b2).rect.left, 120);
  EXPECT_EQ(Node(t).rect.left, 120);
}

TEST_F(KindRowsTest, HotKeyModeAndValueRows) {
  const ControlId h = Put(CTRL_HOTKEY, u"hk");
  Node(h).As<CQKHotKeyCtrl>()->mode = 5;
  Node(h).As<CQKHotKeyCtrl>()->SetHotKey('A', HOTKEYF_CONTROL);
  Show(h);
  EXPECT_EQ(Value(u"模式"), u"普通模式") << "a mode outside the three";
  EXPECT_EQ(pane.Find(u"模式")->options, (Names{u"普通模式", u"软件模式", u"硬件模式"}));
  EXPECT_TRUE(pane.Find(u"模式")->editable) << "typing allowed";
  const PropertyRow* value = pane.Find(u"热键键值");
  EXPECT_EQ(value->value.text, kHotKeyValueText);
  EXPECT_EQ(value->type, RowType::Dialog);
  EXPECT_FALSE(value->editable);
  Change(u"模式", [](RowValue& v) { v.text = u"  硬件模式 "; });
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->mode, 2);
  EXPECT_EQ(Value(u"模式"), u"硬件模式");
  Change(u"模式", [](RowValue& v) { v.text = u"快速模式"; });
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->mode, 0) << "any other text";
  EXPECT_EQ(Value(u"模式"), u"普通模式");
  design.Stack().Undo();
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->mode, 2);
  // Whatever is typed into 热键键值 matches no branch: the key stays.
  const size_t steps = design.Stack().UndoCount();
  Change(u"热键键值", [](RowValue& v) { v.text = u"Ctrl+B"; });
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->virtualKey, uint16_t('A'));
  EXPECT_EQ(design.Stack().UndoCount(), steps);
  Change(u"有效", [](RowValue& v) { v.truth = false; });
  EXPECT_FALSE(Node(h).As<CQKHotKeyCtrl>()->enabled);
}

TEST_F(KindRowsTest, BrowserUrlIsStoredTrimmedAndMayBeCleared) {
  const ControlId w = ShowNew(CTRL_EXPLORER, u"web");
  Change(u"URL", [](RowValue& v) { v.text = u"  http://example.org/a b  "; });
  EXPECT_EQ(Node(w).As<CQKExplorer>()->url, u"http://example.org/a b");
  EXPECT_EQ(Value(u"URL"), u"http://example.org/a b");
  Change(u"URL", [](RowValue& v) { v.text = u"   "; });
  EXPECT_EQ(Node(w).As<CQKExplorer>()->url, u"");
  design.Stack().Undo();
  EXPECT_EQ(Node(w).As<CQKExplorer>()->url, u"http://example.org/a b");
  EXPECT_EQ(pane.Find(u"有效"), nullptr);
  EXPECT_EQ(pane.Find(u"提示"), nullptr);
}

// Two browsers: the trimmed address reaches both and the shared rows come back.
TEST_F(KindRowsTest, TwoBrowsersShareTheTrimmedUrl) {
  const ControlId a = Put(CTRL_EXPLORER, u"w1");
  const ControlId b = Put(CTRL_EXPLORER, u"w2", {10, 40, 70, 60});
  ASSERT_TRUE(ShowShared({a, b}));
  ASSERT_NE(pane.Find(u"URL"), nullptr);
  Change(u"URL", [](RowValue& v) { v.text = u" qk.example "; });
  EXPECT_EQ(Node(a).As<CQKExplorer>()->url, u"qk.example");
  EXPECT_EQ(Node(b).As<CQKExplorer>()->url, u"qk.example");
  EXPECT_NE(pane.Find(u"URL"), nullptr) << "the shared rows were rebuilt";
  EXPECT_EQ(g_multiSelEdit, 0);
}

// --- table ---------------------------------------------------------------------------

namespace {
TableModel& TableOf(ControlNode& node) { return node.As<CGridCtrl>()->table; }
}  // namespace

TEST_F(KindRowsTest, TableGridLinesShowFromTheMode) {
  const ControlId g = Put(CTRL_GRIDCTRL, u"g");
  const struct {
    int mode;
    const char16_t *vertical, *horizontal;
  } cases[] = {{GVL_NONE, u"False", u"False"}, {GVL_HORZ, u"False", u"True"}, {GVL_VERT, u"True", u"False"},
               {GVL_BOTH, u"True", u"True"}};
  for (const auto& c : cases) {
    TableOf(Node(g)).gridLines = c.mode;
    Show(g);
    EXPECT_EQ(Value(u"垂直网格"), c.vertical) << c.mode;
    EXPECT_EQ(Value(u"水平网格"), c.horizontal) << c.mode;
  }
  Change(u"垂直网格", [](RowValue& v) { v.truth = false; });
  EXPECT_EQ(TableOf(Node(g)).gridLines, GVL_HORZ);
  design.Stack().Undo();
  EXPECT_EQ(TableOf(Node(g)).gridLines, GVL_BOTH);
  EXPECT_EQ(pane.Find(u"编辑表格")->value.text, kGridEditorText);
  EXPECT_FALSE(pane.Find(u"编辑表格")->editable);
}

TEST_F(KindRowsTest, TableSelectionRowsFollowSelectionAndListMode) {
  const ControlId g = Put(CTRL_GRIDCTRL, u"g");
  const struct {
    bool selection, listMode;
    bool fixedRow, fixedCol, list;
  } cases[] = {{false, false, true, false, false},
               {false, true, false, false, false},
               {true, false, true, true, true},
               {true, true, false, true, true}};
  for (const auto& c : cases) {
    TableOf(Node(g)).selectionEnabled = c.selection;
    TableOf(Node(g)).listMode = c.listMode;
    TableOf(Node(g)).editable = c.selection;
    Show(g);
    EXPECT_EQ(pane.FindByKey(kGridFixedRowSelKey)->enabled, c.fixedRow) << c.selection << c.listMode;
    EXPECT_EQ(pane.FindByKey(kGridFixedColSelKey)->enabled, c.fixedCol) << c.selection << c.listMode;
    EXPECT_EQ(pane.FindByKey(kGridListModeKey)->enabled, c.list) << c.selection << c.listMode;
    EXPECT_EQ(pane.FindByKey(kGridListModeKey)->name, u"列表模式");
    EXPECT_FALSE(pane.Find(u"可编辑")->enabled) << "always greyed";
    EXPECT_EQ(Value(u"可编辑"), c.selection ? u"True" : u"False");
  }
  // 选中 True enables all three at once, the list mode on as it is.
  Change(u"选中", [](RowValue& v) { v.truth = false; });
  Change(u"选中", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(TableOf(Node(g)).selectionEnabled);
  Change(u"列表模式", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(TableOf(Node(g)).listMode);
  EXPECT_FALSE(pane.FindByKey(kGridFixedRowSelKey)->enabled);
}

TEST_F(KindRowsTest, TableColoursAndTheirDefaults) {
  const ControlId g = ShowNew(CTRL_GRIDCTRL, u"g");
  const struct {
    const char16_t* row;
    COLORREF expected;
  } cases[] = {{u"固定项背景颜色", GetSysColour(SysColour::ButtonFace)},
               {u"普通项背景颜色", 0x00FFFFFF},
               {u"普通项文本颜色", GetSysColour(SysColour::WindowText)},
               {u"固定项文本颜色", GetSysColour(SysColour::WindowText)}};
  for (const auto& c : cases) {
    Change(c.row, [](RowValue& v) { v.colour = 0x123456; });
    Change(c.row, [](RowValue& v) { v.colour = kAutomaticColour; });
    auto stored = [&] {
      const TableModel& t = TableOf(Node(g));
      const std::u16string row = c.row;
      return row == u"固定项背景颜色"   ? t.fixedBackColour
             : row == u"普通项背景颜色" ? t.cellBackColour
             : row == u"普通项文本颜色" ? t.cellTextColour
                                        : t.fixedTextColour;
    };
    EXPECT_EQ(stored(), c.expected) << "默认 of case " << (&c - cases);
    design.Stack().Undo();
    EXPECT_EQ(stored(), 0x123456u);
  }
}

TEST_F(KindRowsTest, TableRowCountGivesNewRowsTheirColumnTypesAndRefusesOutOfRange) {
  const ControlId g = Put(CTRL_GRIDCTRL, u"g");
  TableModel& t = TableOf(Node(g));
  ASSERT_TRUE(t.SetColumnCount(3));
  ASSERT_TRUE(t.SetRowCount(5));
  t.SetFixedRowCount(1);
  t.Cell(0, 1)->data = GRIDCELL_CHECK;
  t.Cell(0, 2)->data = GRIDCELL_DATETIME;
  t.Cell(0, 2)->readOnly = true;
  Show(g);
  EXPECT_EQ(pane.Find(u"行数")->type, RowType::SpinInteger);
  EXPECT_EQ(pane.Find(u"行数")->spinMin, 0);
  EXPECT_EQ(pane.Find(u"行数")->spinMax, 9999);
  EXPECT_TRUE(pane.Find(u"行数")->editable) << "typing allowed";
  Change(u"行数", [](RowValue& v) { v.number = 8; });
  ASSERT_EQ(TableOf(Node(g)).Rows(), 8);
  for (int r = 5; r < 8; ++r) {
    EXPECT_EQ(TableOf(Node(g)).Cell(r, 0)->type, GRIDCELL_TEXT);
    EXPECT_EQ(TableOf(Node(g)).Cell(r, 1)->type, GRIDCELL_CHECK);
    EXPECT_EQ(TableOf(Node(g)).Cell(r, 2)->type, GRIDCELL_DATETIME);
    EXPECT_TRUE(TableOf(Node(g)).Cell(r, 2)->state & GVIS_READONLY);
  }
  const size_t steps = design.Stack().UndoCount();
  for (int bad : {-1, 10000, 999999}) {
    const ChangeOutcome out = Change(u"行数", [bad](RowValue& v) { v.number = bad; });
    EXPECT_TRUE(out.setBack) << bad;
    EXPECT_EQ(Value(u"行数"), u"8");
  }
  // 9999 columns of 8 rows fit, 9999 by 9999 cells do not.
  Change(u"列数", [](RowValue& v) { v.number = 9999; });
  EXPECT_EQ(TableOf(Node(g)).Cols(), 9999);
  EXPECT_TRUE(Change(u"行数", [](RowValue& v) { v.number = 9999; }).setBack);
  EXPECT_EQ(TableOf(Node(g)).Rows(), 8);
  EXPECT_EQ(design.Stack().UndoCount(), steps + 1);
  design.Stack().Undo();
  design.Stack().Undo();
  EXPECT_EQ(TableOf(Node(g)).Rows(), 5);
  EXPECT_EQ(TableOf(Node(g)).Cols(), 3);
}

// Two tables: 排序 reaches both and the shared rows are rebuilt; a colour
// reaches both and the shared rows stay.
TEST_F(KindRowsTest, TwoTablesShareSortAndColour) {
  const ControlId a = Put(CTRL_GRIDCTRL, u"g1");
  const ControlId b = Put(CTRL_GRIDCTRL, u"g2", {10, 100, 200, 200});
  ASSERT_TRUE(ShowShared({a, b}));
  ASSERT_NE(pane.Find(u"排序"), nullptr);
  // A mark on a shared row shows whether the rows were built anew.
  const std::u16string description = pane.Find(u"填充")->description;
  pane.Find(u"填充")->description = u"mark";
  const size_t steps = design.Stack().UndoCount();
  Change(u"排序", [](RowValue& v) { v.text = u"True"; });
  EXPECT_TRUE(TableOf(Node(a)).sortOnClick);
  EXPECT_TRUE(TableOf(Node(b)).sortOnClick);
  EXPECT_EQ(design.Stack().UndoCount(), steps + 2) << "one step each";
  EXPECT_EQ(g_multiSelEdit, 0);
  EXPECT_EQ(design.GetTracker().Selection().size(), 2u) << "both selected again";
  ASSERT_NE(pane.Find(u"填充"), nullptr);
  EXPECT_EQ(pane.Find(u"填充")->description, description) << "the shared rows were rebuilt";
  EXPECT_EQ(pane.Find(u"排序")->value.text, u"True");
  pane.Find(u"填充")->description = u"mark";
  Change(u"普通项背景颜色", [](RowValue& v) { v.colour = 0x00ABCDEF; });
  EXPECT_EQ(TableOf(Node(a)).cellBackColour, 0x00ABCDEFu);
  EXPECT_EQ(TableOf(Node(b)).cellBackColour, 0x00ABCDEFu);
  EXPECT_EQ(pane.Find(u"填充")->description, u"mark") << "the shared rows stay";
  EXPECT_EQ(g_multiSelEdit, 0);
}

// --- the column editor's logic ---------------------------------------------------------

namespace {

// A table of `cols` columns titled A, B, C, ... and `rows` rows whose cells
// read "<title><row>", one fixed row.
CGridCtrl TitledTable(int cols, int rows) {
  CGridCtrl grid;
  TableModel& t = grid.table;
  EXPECT_TRUE(t.SetColumnCount(cols));
  EXPECT_TRUE(t.SetRowCount(rows));
  t.SetFixedRowCount(1);
  for (int c = 0; c < cols; ++c) {
    const std::u16string title(1, char16_t(u'A' + c));
    t.Cell(0, c)->text = title;
    for (int r = 1; r < rows; ++r) t.Cell(r, c)->text = title + char16_t(u'0' + r);
  }
  return grid;
}

std::vector<std::u16string> Column(const TableModel& t, int c) {
  std::vector<std::u16string> texts;
  for (int r = 0; r < t.Rows(); ++r) texts.push_back(t.Cell(r, c)->text);
  return texts;
}

// Random new, rename, delete and move steps on an editor's logic, the same
// on a plain list of entries with a `title`; `add` makes the logic's new
// entry and the model's, false when the logic took none.
template <typename Logic, typename Entry, typename Add>
void RandomListEdits(std::mt19937& random, Logic& logic, std::vector<Entry>& model, int steps, Add add) {
  for (int step = 0; step < steps; ++step) {
    const int size = int(model.size());
    const int at = size ? int(random() % size) : 0;
    switch (random() % 4) {
      case 0: {
        Entry entry;
        if (add(u"N" + std::u16string(1, char16_t(u'a' + step)), entry)) model.push_back(std::move(entry));
        break;
      }
      case 1:
        if (size && logic.Rename(at, u"R" + model[size_t(at)].title)) model[size_t(at)].title.insert(0, u"R");
        break;
      case 2:
        if (size && logic.Delete(at)) model.erase(model.begin() + at);
        break;
      case 3: {
        const bool up = random() % 2;
        if (logic.Move(at, up)) std::swap(model[size_t(at)], model[size_t(up ? at - 1 : at + 1)]);
        break;
      }
    }
  }
}

PropertyRow RowOf(const GridColumnsLogic& logic, const std::u16string& name) {
  for (const PropertyRow& r : logic.Rows())
    if (r.name == name) return r;
  ADD_FAILURE() << "no row";
  return {};
}

}  // namespace

TEST(GridColumns, ANewColumnIsTextLeftAndWidth84AndOkAddsIt) {
  CGridCtrl grid = TitledTable(2, 3);
  GridColumnsLogic logic;
  logic.Load(grid);
  ASSERT_EQ(logic.Items().size(), 2u);
  EXPECT_EQ(logic.Items()[1].text, u"B");
  logic.NewItem(u"金额");
  EXPECT_EQ(logic.Selected(), 2);
  EXPECT_EQ(RowOf(logic, u"列宽").value.number, 84);
  EXPECT_EQ(RowOf(logic, u"类型").value.text, u"默认");
  EXPECT_EQ(RowOf(logic, u"类型").options, GridColumnsLogic::TypeOptions());
  EXPECT_EQ(RowOf(logic, u"对齐").value.text, u"左对齐");
  EXPECT_EQ(RowOf(logic, u"只读").value.truth, false);
  ASSERT_TRUE(logic.Apply(grid, u"now"));
  ASSERT_EQ(grid.table.Cols(), 3);
  EXPECT_EQ(grid.table.Cell(0, 2)->text, u"金额");
  EXPECT_EQ(grid.table.ColumnWidth(2), 84);
  EXPECT_EQ(grid.table.Cell(1, 2)->type, GRIDCELL_TEXT);
  EXPECT_EQ(Column(grid.table, 0), (Names{u"A", u"A1", u"A2"}));
  // An empty new item stays in the list without a column record.
  logic.Load(grid);
  logic.NewItem(u"");
  EXPECT_TRUE(logic.Rows().empty());
  EXPECT_FALSE(logic.Items().back().hasRecord);
}

TEST(GridColumns, AnAlignmentChangeAloneRewritesOnlyThatColumn) {
  CGridCtrl grid = TitledTable(3, 4);
  grid.table.Cell(2, 0)->state = GVIS_READONLY;
  const TableModel before = grid.table;
  GridColumnsLogic logic;
  logic.Load(grid);
  logic.Select(1);
  PropertyRow align = RowOf(logic, u"对齐");
  align.value.text = u"右对齐";
  EXPECT_TRUE(logic.ChangeRow(align));
  ASSERT_TRUE(logic.Apply(grid, u"now"));
  EXPECT_EQ(grid.GetColumnAlignment(1), 2);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(grid.table.Cell(r, 1)->format, kCellFormatRight);
    EXPECT_EQ(*grid.table.Cell(r, 0), *before.Cell(r, 0)) << r;
    EXPECT_EQ(*grid.table.Cell(r, 2), *before.Cell(r, 2)) << r;
  }
  EXPECT_EQ(Column(grid.table, 1), Column(before, 1)) << "texts stay";
}

// Down with the first, delete the second of three: two columns, the
// remaining titles in list order, each with its own cells.
TEST(GridColumns, MoveAndDeleteKeepEachColumnsCells) {
  CGridCtrl grid = TitledTable(3, 3);
  grid.table.SetColumnWidth(2, 120);
  GridColumnsLogic logic;
  logic.Load(grid);
  ASSERT_TRUE(logic.Move(0, false));  // B A C
  ASSERT_TRUE(logic.Delete(1));       // B C
  EXPECT_FALSE(logic.Move(1, false)) << "no neighbour below the last";
  ASSERT_TRUE(logic.Apply(grid, u"now"));
  ASSERT_EQ(grid.table.Cols(), 2);
  EXPECT_EQ(Column(grid.table, 0), (Names{u"B", u"B1", u"B2"}));
  EXPECT_EQ(Column(grid.table, 1), (Names{u"C", u"C1", u"C2"}));
  EXPECT_EQ(grid.table.ColumnWidth(1), 120);
}

TEST(GridColumns, CellTypesAndTheChangesThatChangeNothing) {
  CGridCtrl grid = TitledTable(2, 3);
  GridColumnsLogic logic;
  logic.Load(grid);
  auto change = [&](const char16_t* row, auto set) {
    PropertyRow r = RowOf(logic, row);
    set(r.value);
    return logic.ChangeRow(r);
  };
  logic.Select(0);
  EXPECT_FALSE(change(u"列宽", [](RowValue& v) { v.number = 0; }));
  EXPECT_FALSE(change(u"列名", [](RowValue& v) { v.text = u""; }));
  EXPECT_FALSE(change(u"类型", [](RowValue& v) { v.text = u"滑块"; }));
  EXPECT_EQ(logic.Items()[0].record, GridColumnRecord({grid.table.ColumnWidth(0), u"A", false, 0, 0}));
  EXPECT_TRUE(change(u"类型", [](RowValue& v) { v.text = u" 复选框 "; }));
  EXPECT_TRUE(change(u"只读", [](RowValue& v) { v.truth = true; }));
  logic.Select(1);
  EXPECT_TRUE(change(u"类型", [](RowValue& v) { v.text = u"日期框"; }));
  EXPECT_TRUE(change(u"列名", [](RowValue& v) { v.text = u"日期"; }));
  EXPECT_EQ(logic.Items()[1].text, u"日期") << "the list item follows";
  ASSERT_TRUE(logic.Apply(grid, u"2026-12-29 15:00:00"));
  const TableModel& t = grid.table;
  EXPECT_EQ(Column(t, 0), (Names{u"A", u"", u""})) << "the fixed cell keeps its text";
  EXPECT_EQ(t.Cell(1, 0)->type, GRIDCELL_CHECK);
  EXPECT_TRUE(t.Cell(1, 0)->state & GVIS_READONLY);
  EXPECT_EQ(t.Cell(0, 0)->data, GRIDCELL_CHECK);
  EXPECT_TRUE(t.Cell(0, 0)->readOnly);
  EXPECT_EQ(t.Cell(0, 0)->type, GRIDCELL_TEXT) << "a fixed cell keeps its class";
  EXPECT_EQ(Column(t, 1), (Names{u"日期", u"2026-12-29 15:00:00", u"2026-12-29 15:00:00"}));
  EXPECT_EQ(t.Cell(2, 1)->type, GRIDCELL_DATETIME);
}

// Random lists of new, rename, delete and move followed by OK, each against
// a plain model of the titles and the cells each column carries.
TEST(GridColumns, RandomEditsMatchAPlainModel) {
  std::mt19937 random(35);
  for (int round = 0; round < 200; ++round) {
    const int cols = int(random() % 5), rows = 1 + int(random() % 4);
    CGridCtrl grid = TitledTable(cols, rows);
    if (cols == 0) grid.table.SetRowCount(rows);
    GridColumnsLogic logic;
    logic.Load(grid);
    // The model: per list item its title and the body texts it must carry
    // (empty for a new column).
    struct Col {
      std::u16string title;
      Names body;
    };
    std::vector<Col> model;
    for (int c = 0; c < cols; ++c) {
      Names body = Column(grid.table, c);
      body.erase(body.begin());
      model.push_back({grid.table.Cell(0, c)->text, body});
    }
    RandomListEdits(random, logic, model, 12, [&](const std::u16string& title, Col& col) {
      logic.NewItem(title);
      col = {title, Names(size_t(rows - 1), u"")};
      return true;
    });
    ASSERT_TRUE(logic.Apply(grid, u"now"));
    ASSERT_EQ(grid.table.Cols(), int(model.size())) << round;
    for (int c = 0; c < int(model.size()); ++c) {
      Names want = model[size_t(c)].body;
      want.insert(want.begin(), model[size_t(c)].title);
      EXPECT_EQ(Column(grid.table, c), want) << round << " column " << c;
    }
  }
}

// --- tab control and the page editor's logic ----------------------------------------------

TEST_F(KindRowsTest, TabMultiLineIsUndoableAndEnabledReachesASelectedButton) {
  const ControlId tab = Put(CTRL_TAB, u"选项卡0", {100, 100, 400, 300});
  const ControlId button = Put(CTRL_BUTTON, u"b1", {10, 10, 60, 30});
  Node(tab).As<CQKTab>()->multiLine = false;
  Show(tab);
  EXPECT_EQ(pane.Find(u"编辑选项")->value.text, kTabPagesText);
  EXPECT_EQ(RowNames(pane, u"其他"), Names{u"多行"});
  EXPECT_EQ(pane.Find(u"提示"), nullptr);
  Change(u"多行", [](RowValue& v) { v.truth = true; });
  EXPECT_TRUE(Node(tab).As<CQKTab>()->multiLine);
  design.Stack().Undo();
  EXPECT_FALSE(Node(tab).As<CQKTab>()->multiLine);
  // The tab control shown, a button selected as well.
  design.GetTracker().SelectOnly(tab);
  design.GetTracker().Add(button);
  ASSERT_TRUE(ShowControlRows(pane, &design, Node(tab), u"选项卡0", true));
  Change(u"有效", [](RowValue& v) { v.truth = false; });
  EXPECT_FALSE(Node(tab).As<CQKTab>()->enabled);
  EXPECT_FALSE(Node(button).As<CQKButton>()->enabled);
  EXPECT_EQ(g_multiSelEdit, 0);
  EXPECT_EQ(pane.Find(u"编辑选项"), nullptr) << "the shared rows were rebuilt";
}

TEST_F(PaneTest, PageEditorRecordsOneUndoableCommandOnlyForAChange) {
  const ControlId id = Put(CTRL_TAB, u"tab", {100, 100, 400, 300});
  CQKTab& tab = *Node(id).As<CQKTab>();
  while (tab.pages.size() < 2) tab.AddPage(u"p");
  tab.pages[1].backImage = u"sky.png";
  TabPagesLogic logic;
  logic.Load(tab);
  EXPECT_FALSE(logic.Record(design, id)) << "OK without a change records nothing";
  EXPECT_EQ(design.Stack().UndoCount(), 0u);
  EXPECT_FALSE(logic.NewPage(std::u16string(256, u'x'))) << "longer than a tab item keeps";
  EXPECT_FALSE(logic.NewPage(u""));
  EXPECT_TRUE(logic.NewPage(std::u16string(255, u'y')));
  EXPECT_EQ(logic.Pages().back().backColour, GetSysColour(SysColour::ButtonFace));
  EXPECT_FALSE(logic.Rename(0, std::u16string(300, u'z')));
  ASSERT_TRUE(logic.Record(design, id));
  EXPECT_EQ(design.Stack().UndoCount(), 1u);
  ASSERT_EQ(Node(id).As<CQKTab>()->pages.size(), 3u);
  EXPECT_EQ(Node(id).As<CQKTab>()->pages[1].backImage, u"sky.png") << "the picture is carried through";
  design.Stack().Undo();
  EXPECT_EQ(Node(id).As<CQKTab>()->pages.size(), 2u);

  // A colour alone; "默认" stores the button face.
  logic.Load(*Node(id).As<CQKTab>());
  logic.Select(1);
  std::vector<PropertyRow> rows = logic.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, u"背景颜色");
  rows[0].value.colour = 0x00102030;
  ASSERT_TRUE(logic.ChangeRow(rows[0]));
  ASSERT_TRUE(logic.Record(design, id));
  EXPECT_EQ(Node(id).As<CQKTab>()->pages[1].backColour, 0x00102030u);
  design.Stack().Undo();
  EXPECT_EQ(Node(id).As<CQKTab>()->pages[1].backColour, GetSysColour(SysColour::ButtonFace));
  rows[0].value.colour = kAutomaticColour;
  logic.Load(*Node(id).As<CQKTab>());
  logic.Select(0);
  ASSERT_TRUE(logic.ChangeRow(rows[0]));
  EXPECT_EQ(logic.Pages()[0].backColour, GetSysColour(SysColour::ButtonFace));
  EXPECT_FALSE(logic.Changed()) << "the colour it had";
}

// Random lists of new, rename, delete and move followed by OK, against a
// plain model of the titles; the controls stay with their pages and undo
// gives the tab control back as it was.
TEST_F(PaneTest, PageEditorRandomEditsMatchAPlainModel) {
  std::mt19937 random(27);
  const ControlId id = Put(CTRL_TAB, u"tab", {100, 100, 400, 300});
  for (int round = 0; round < 60; ++round) {
    CQKTab& tab = *Node(id).As<CQKTab>();
    tab.pages.clear();
    const int n = int(random() % 4);
    for (int i = 0; i < n; ++i) tab.AddPage(std::u16string(1, char16_t(u'A' + i))).backImage = u"i" + std::u16string(1, char16_t(u'A' + i));
    const auto before = Node(id).As<CQKTab>()->pages;
    TabPagesLogic logic;
    logic.Load(tab);
    struct Entry {
      std::u16string title, picture;
    };
    std::vector<Entry> model;
    for (const Page& p : tab.pages) model.push_back({p.title, p.backImage});
    RandomListEdits(random, logic, model, 10, [&](const std::u16string& title, Entry& entry) {
      entry = {title, u""};
      return logic.NewPage(title);
    });
    const size_t steps = design.Stack().UndoCount();
    const bool recorded = logic.Record(design, id);
    EXPECT_EQ(design.Stack().UndoCount(), steps + (recorded ? 1 : 0));
    const auto& pages = Node(id).As<CQKTab>()->pages;
    ASSERT_EQ(pages.size(), model.size()) << round;
    for (size_t i = 0; i < model.size(); ++i) {
      EXPECT_EQ(pages[i].title, model[i].title) << round;
      EXPECT_EQ(pages[i].backImage, model[i].picture) << round;
    }
    if (recorded) {
      design.Stack().Undo();
      const auto& back = Node(id).As<CQKTab>()->pages;
      ASSERT_EQ(back.size(), before.size());
      for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].title, before[i].title) << round;
    }
  }
}
