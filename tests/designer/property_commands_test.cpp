// The property commands on a design without a display: every (kind,
// property) pair applied, undone and redone through the stack with the
// refresh it asks of the host, the table steps, the names, the tab pages and
// a long random script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "designcore/commands.h"
#include "designcore/host.h"
#include "designcore/names.h"
#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "fake_context.h"
#include "design_fixture.h"
#include "formtext/window_table.h"
#include "platform/text.h"
#include "surface_script.h"
#include "temp_dir.h"

namespace {

// The refresh the commands ask for, in order, as short texts.
class RefreshLog : public DesignHost {
 public:
  void SelectControl(const std::u16string& name, ControlId) override { steps.push_back("select " + WideToUtf8(name)); }
  void ShowControlProperties(CTRL_KIND, const std::u16string& name, ControlId, bool force) override {
    steps.push_back((force ? "show! " : "show ") + WideToUtf8(name));
  }
  void RepaintControl(ControlId id) override { repainted.push_back(id); }
  void SetNameRowValue(const std::u16string& name) override { nameRow.push_back(name); }
  void SetShownObjectName(const std::u16string& name) override { shownObject = name; }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void Clear() {
    steps.clear();
    repainted.clear();
  }
  std::vector<std::string> steps;
  std::vector<ControlId> repainted;
  std::vector<std::u16string> nameRow, messages;
  std::u16string shownObject;
};

class PropertyCommands : public design_fixture::DesignTest<RefreshLog> {
 protected:
  // A control of the kind on the surface, made as the toolbox makes it.
  ControlId Put(CTRL_KIND kind, std::u16string name, Rect rect = {10, 10, 210, 110}) {
    ControlNode node = CreateNewControl(kind, OwnerRef{});
    node.name = std::move(name);
    node.rect = rect;
    const ControlId id = node.id;
    surface.GetTracker().AppendControl(std::move(node));
    return id;
  }
  ControlNode& Node(ControlId id) { return *surface.Model().Find(id); }
  bool Record(std::unique_ptr<UNDO::Command> command) { return surface.Stack().RecordCommand(std::move(command)); }

};

// --- every (kind, property) pair -------------------------------------------

using Read = std::function<std::string(const ControlNode&)>;
using Make = std::function<std::unique_ptr<UNDO::Command>(DesignSurface&, ControlNode&)>;

struct Row {
  std::string label;
  CTRL_KIND kind;
  Make make;
  Read read;
  std::string newValue;  // what Read answers after Execute
  std::vector<std::string> refresh;  // after Execute and after Undo, the control named "c"
};

const std::vector<std::string> kSelect{"select c"};
const std::vector<std::string> kSelectShow{"select c", "show! c"};
const std::vector<std::string> kNothing{};

std::string Num(long long v) { return std::to_string(v); }

template <typename R, typename F>
Read Field(F f) {
  return [f](const ControlNode& n) { return Num((long long)f(*n.As<R>())); };
}

template <typename R, typename F>
Row Colour(CTRL_KIND kind, const char16_t* property, F f) {
  return {"colour " + WideToUtf8(property), kind,
          [=](DesignSurface& s, ControlNode& n) {
            return std::make_unique<CtrlProptyColorCommand>(s, kind, n.id, n.name, f(*n.As<R>()), 0x123456,
                                                            property);
          },
          Field<R>(f), Num(0x123456), kSelect};
}

LOGFONTW NewFont() {
  LOGFONTW f = DefaultControlFont();
  f.lfHeight = -16;
  f.lfWeight = 700;
  f.SetFaceName(u"宋体");
  return f;
}

template <typename R, typename F>
Row Font(CTRL_KIND kind, F f) {
  return {"font", kind,
          [=](DesignSurface& s, ControlNode& n) {
            return std::make_unique<CtrlProptyFontCommand>(s, kind, n.id, n.name, f(*n.As<R>()), NewFont());
          },
          [=](const ControlNode& n) { return WideToUtf8(LogFontToText(f(*n.As<R>()))); },
          WideToUtf8(LogFontToText(NewFont())), kNothing};
}

template <typename R, typename F>
Row Int(CTRL_KIND kind, const char16_t* property, F f, int newValue, long long expected) {
  return {"int " + WideToUtf8(property), kind,
          [=](DesignSurface& s, ControlNode& n) {
            return std::make_unique<CCtrlProptyIntCommand>(s, kind, n.id, n.name, int(f(*n.As<R>())), newValue,
                                                           property);
          },
          Field<R>(f), Num(expected), kSelectShow};
}

template <typename R, typename F>
Row Logic(CTRL_KIND kind, const char16_t* property, F f) {
  return {"logic " + WideToUtf8(property), kind,
          [=](DesignSurface& s, ControlNode& n) {
            const bool old = f(*n.As<R>());
            auto command = std::make_unique<CtrlProptyLogicCommand>(s, kind, n.id, n.name, !old, property);
            EXPECT_EQ(command->OldValue(), old) << WideToUtf8(property);
            return command;
          },
          Field<R>(f), "", kSelectShow};
}

Read Tip() {
  return [](const ControlNode& n) { return WideToUtf8(std::visit([](const auto& r) {
    if constexpr (std::is_same_v<std::decay_t<decltype(r)>, CQKTab> ||
                  std::is_same_v<std::decay_t<decltype(r)>, CQKTimer> ||
                  std::is_same_v<std::decay_t<decltype(r)>, CQKExplorer>)
      return std::u16string(u"-");
    else
      return r.tip;
  }, n.record)); };
}

Row TipRow(CTRL_KIND kind) {
  const bool keeps = kind != CTRL_TAB && kind != CTRL_TIMER && kind != CTRL_EXPLORER;
  return {"tip", kind,
          [=](DesignSurface& s, ControlNode& n) {
            return std::make_unique<CtrlProptyTipInfoCommand>(s, kind, n.id, n.name, u"", u"新提示");
          },
          Tip(), keeps ? "新提示" : "-", kSelectShow};
}

template <typename R, typename F>
Row Title(CTRL_KIND kind, F f) {
  return {"title", kind,
          [=](DesignSurface& s, ControlNode& n) {
            return std::make_unique<CtrlProptyTitleCommand>(s, kind, n.id, n.name, f(*n.As<R>()), u"新标题");
          },
          [=](const ControlNode& n) { return WideToUtf8(f(*n.As<R>())); }, "新标题", kSelectShow};
}

std::vector<Row> AllRows() {
  std::vector<Row> rows = {
      Colour<CQKStatic>(CTRL_STATIC, u"标签背景颜色", [](const CQKStatic& r) { return r.backColour; }),
      Colour<CQKStatic>(CTRL_STATIC, u"标签文本颜色", [](const CQKStatic& r) { return r.textColour; }),
      Colour<CQKStatic>(CTRL_STATIC, u"字体颜色", [](const CQKStatic& r) { return r.textColour; }),
      Colour<CQKEdit>(CTRL_EDIT, u"文本颜色", [](const CQKEdit& r) { return r.textColour; }),
      Colour<CQKEdit>(CTRL_EDIT, u"背景颜色", [](const CQKEdit& r) { return r.backColour; }),
      Colour<CQKGroupBox>(CTRL_GROUP, u"标题背景颜色", [](const CQKGroupBox& r) { return r.titleBackColour; }),
      Colour<CQKGroupBox>(CTRL_GROUP, u"背景颜色", [](const CQKGroupBox& r) { return r.backColour; }),
      Colour<CQKGroupBox>(CTRL_GROUP, u"边框颜色", [](const CQKGroupBox& r) { return r.borderColour; }),
      Colour<CQKGroupBox>(CTRL_GROUP, u"字体颜色", [](const CQKGroupBox& r) { return r.textColour; }),
      Colour<CGridCtrl>(CTRL_GRIDCTRL, u"普通项背景颜色", [](const CGridCtrl& r) { return r.table.cellBackColour; }),
      Colour<CGridCtrl>(CTRL_GRIDCTRL, u"普通项文本颜色", [](const CGridCtrl& r) { return r.table.cellTextColour; }),
      Colour<CGridCtrl>(CTRL_GRIDCTRL, u"固定项背景颜色", [](const CGridCtrl& r) { return r.table.fixedBackColour; }),
      Colour<CGridCtrl>(CTRL_GRIDCTRL, u"固定项文本颜色", [](const CGridCtrl& r) { return r.table.fixedTextColour; }),

      Font<CQKStatic>(CTRL_STATIC, [](const CQKStatic& r) { return r.GetLogFont(); }),
      Font<CQKButton>(CTRL_BUTTON, [](const CQKButton& r) { return r.GetLogFont(); }),
      Font<CQKEdit>(CTRL_EDIT, [](const CQKEdit& r) { return r.GetLogFont(); }),
      Font<CQKGroupBox>(CTRL_GROUP, [](const CQKGroupBox& r) { return r.font; }),
      Font<CGridCtrl>(CTRL_GRIDCTRL, [](const CGridCtrl& r) { return r.GetLogFont(); }),

      Int<CQKStatic>(CTRL_STATIC, u"对齐", [](const CQKStatic& r) { return r.alignment; }, 7, 2),
      Int<CQKEdit>(CTRL_EDIT, u"对齐", [](const CQKEdit& r) { return r.alignment; }, 1, 1),
      Int<CQKComboBox>(CTRL_COMBOBOX, u"初始选项", [](const CQKComboBox& r) { return r.initialSel; }, 1, 1),
      Int<CQKGroupBox>(CTRL_GROUP, u"窗口风格", [](const CQKGroupBox& r) { return r.windowStyle; }, 1, 1),
      Int<CQKGroupBox>(CTRL_GROUP, u"对齐", [](const CQKGroupBox& r) { return r.alignment; }, 2, 2),
      Int<CQKTimer>(CTRL_TIMER, u"频率", [](const CQKTimer& r) { return r.frequency; }, 250, 250),
      Int<CQKHotKeyCtrl>(CTRL_HOTKEY, u"模式", [](const CQKHotKeyCtrl& r) { return r.mode; }, 2, 2),
      Int<CGridCtrl>(CTRL_GRIDCTRL, u"行数", [](const CGridCtrl& r) { return r.table.Rows(); }, 9, 9),
      Int<CGridCtrl>(CTRL_GRIDCTRL, u"列数", [](const CGridCtrl& r) { return r.table.Cols(); }, 3, 3),
      Int<CGridCtrl>(CTRL_GRIDCTRL, u"固定行数", [](const CGridCtrl& r) { return r.table.FixedRows(); }, 2, 2),
      Int<CGridCtrl>(CTRL_GRIDCTRL, u"固定列数", [](const CGridCtrl& r) { return r.table.FixedCols(); }, 1, 1),

      Logic<CQKStatic>(CTRL_STATIC, u"背景透明", [](const CQKStatic& r) { return r.transparent; }),
      Logic<CQKButton>(CTRL_BUTTON, u"多行", [](const CQKButton& r) { return r.multiLine; }),
      Logic<CQKButton>(CTRL_BUTTON, u"默认按钮", [](const CQKButton& r) { return r.defaultButton; }),
      Logic<CQKButton>(CTRL_BUTTON, u"有效", [](const CQKButton& r) { return r.enabled; }),
      Logic<CQKEdit>(CTRL_EDIT, u"有效", [](const CQKEdit& r) { return r.enabled; }),
      Logic<CQKEdit>(CTRL_EDIT, u"多行", [](const CQKEdit& r) { return r.multiLine; }),
      Logic<CQKEdit>(CTRL_EDIT, u"密文", [](const CQKEdit& r) { return r.password; }),
      Logic<CQKEdit>(CTRL_EDIT, u"只读", [](const CQKEdit& r) { return r.readOnly; }),
      Logic<CQKEdit>(CTRL_EDIT, u"数字", [](const CQKEdit& r) { return r.number; }),
      Logic<CQKEdit>(CTRL_EDIT, u"垂直滚动条", [](const CQKEdit& r) { return r.vScroll; }),
      Logic<CQKEdit>(CTRL_EDIT, u"水平滚动条", [](const CQKEdit& r) { return r.hScroll; }),
      Logic<CQKRadio>(CTRL_RADIO, u"", [](const CQKRadio& r) { return r.checked; }),
      Logic<CQKCheck>(CTRL_CHECK, u"", [](const CQKCheck& r) { return r.checked; }),
      Logic<CQKRadio>(CTRL_RADIO, u"有效", [](const CQKRadio& r) { return r.enabled; }),
      Logic<CQKCheck>(CTRL_CHECK, u"有效", [](const CQKCheck& r) { return r.enabled; }),
      Logic<CQKRadio>(CTRL_RADIO, u"标题居左", [](const CQKRadio& r) { return r.leftText; }),
      Logic<CQKCheck>(CTRL_CHECK, u"标题居左", [](const CQKCheck& r) { return r.leftText; }),
      Logic<CQKRadio>(CTRL_RADIO, u"分组", [](const CQKRadio& r) { return r.group; }),
      Logic<CQKComboBox>(CTRL_COMBOBOX, u"有效", [](const CQKComboBox& r) { return r.enabled; }),
      Logic<CQKComboBox>(CTRL_COMBOBOX, u"下拉模式", [](const CQKComboBox& r) { return r.dropDown == 1; }),
      Logic<CQKListBox>(CTRL_LIST, u"有效", [](const CQKListBox& r) { return r.enabled; }),
      Logic<CQKListBox>(CTRL_LIST, u"默认滚动", [](const CQKListBox& r) { return r.defaultScroll; }),
      Logic<CQKProgress>(CTRL_PROGRESS, u"垂直", [](const CQKProgress& r) { return r.vertical; }),
      Logic<CQKDate>(CTRL_DATE, u"有效", [](const CQKDate& r) { return r.enabled; }),
      Logic<CQKPicture>(CTRL_PICTURE, u"自适应大小", [](const CQKPicture& r) { return r.autoSize; }),
      Logic<CQKSlider>(CTRL_SLIDER, u"垂直", [](const CQKSlider& r) { return r.vertical; }),
      Logic<CQKSlider>(CTRL_SLIDER, u"有效", [](const CQKSlider& r) { return r.enabled; }),
      Logic<CQKBrowse>(CTRL_PATH, u"浏览模式", [](const CQKBrowse& r) { return r.browseMode == BROWSE_MODE_FILE; }),
      Logic<CQKBrowse>(CTRL_PATH, u"有效", [](const CQKBrowse& r) { return r.enabled; }),
      Logic<CQKTab>(CTRL_TAB, u"有效", [](const CQKTab& r) { return r.enabled; }),
      Logic<CQKTab>(CTRL_TAB, u"多行", [](const CQKTab& r) { return r.multiLine; }),
      Logic<CQKHotKeyCtrl>(CTRL_HOTKEY, u"有效", [](const CQKHotKeyCtrl& r) { return r.enabled; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"排序", [](const CGridCtrl& r) { return r.table.sortOnClick; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"填充", [](const CGridCtrl& r) { return r.table.fill; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"垂直网格", [](const CGridCtrl& r) { return (r.table.gridLines & GVL_VERT) != 0; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"水平网格", [](const CGridCtrl& r) { return (r.table.gridLines & GVL_HORZ) != 0; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"选中", [](const CGridCtrl& r) { return r.table.selectionEnabled; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"固定行选中", [](const CGridCtrl& r) { return r.table.fixedRowSelection; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"固定列选中", [](const CGridCtrl& r) { return r.table.fixedColSelection; }),
      Logic<CGridCtrl>(CTRL_GRIDCTRL, u"列表模式", [](const CGridCtrl& r) { return r.table.listMode; }),

      {"url", CTRL_EXPLORER,
       [](DesignSurface& s, ControlNode& n) {
         return std::make_unique<CCtrlProptyStringCommand>(s, CTRL_EXPLORER, n.id, n.name, n.As<CQKExplorer>()->url,
                                                           u"http://example.org/", u"url");
       },
       [](const ControlNode& n) { return WideToUtf8(n.As<CQKExplorer>()->url); }, "http://example.org/",
       kSelectShow},

      Title<CQKStatic>(CTRL_STATIC, [](const CQKStatic& r) { return r.text; }),
      Title<CQKButton>(CTRL_BUTTON, [](const CQKButton& r) { return r.text; }),
      Title<CQKEdit>(CTRL_EDIT, [](const CQKEdit& r) { return r.text; }),
      Title<CQKRadio>(CTRL_RADIO, [](const CQKRadio& r) { return r.text; }),
      Title<CQKCheck>(CTRL_CHECK, [](const CQKCheck& r) { return r.text; }),
      Title<CQKGroupBox>(CTRL_GROUP, [](const CQKGroupBox& r) { return r.title; }),
      Title<CQKListBox>(CTRL_LIST, [](const CQKListBox& r) { return r.text; }),
      Title<CQKHotKeyCtrl>(CTRL_HOTKEY, [](const CQKHotKeyCtrl& r) { return r.keyText; }),

      {"hot key", CTRL_HOTKEY,
       [](DesignSurface& s, ControlNode& n) {
         return std::make_unique<CtrlProptyInfoCommand>(s, n.id, uint16_t('K'), uint16_t(HOTKEYF_CONTROL | HOTKEYF_ALT));
       },
       [](const ControlNode& n) {
         return Num(n.As<CQKHotKeyCtrl>()->virtualKey) + "/" + Num(n.As<CQKHotKeyCtrl>()->modifiers);
       },
       Num('K') + "/6", kNothing},

      {"resize", CTRL_BUTTON,
       [](DesignSurface& s, ControlNode& n) {
         return std::make_unique<OnSizeCtrlCommand>(s, OwnerRef{}, n.id, Rect{20, 30, 120, 60}, CTRL_BUTTON);
       },
       [](const ControlNode& n) {
         return Num(n.rect.left) + "," + Num(n.rect.top) + "," + Num(n.rect.right) + "," + Num(n.rect.bottom);
       },
       "20,30,120,60", {"show! c"}},
  };
  for (int kind = 0; kind < kCtrlKindCount; ++kind) rows.push_back(TipRow(CTRL_KIND(kind)));
  return rows;
}

TEST_F(PropertyCommands, EveryKindAndProperty) {
  const std::vector<Row> rows = AllRows();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label + " on kind " + Num(row.kind));
    surface.Load(DesignModel{surface.Model().window, {}});
    const ControlId id = Put(row.kind, u"c");
    if (CQKComboBox* combo = Node(id).As<CQKComboBox>()) combo->items = {u"a", u"b", u"c"};
    const std::string before = row.read(Node(id));
    host.Clear();
    ASSERT_TRUE(Record(row.make(surface, Node(id))));
    const std::string after = row.read(Node(id));
    if (row.newValue.empty())  // a switch: turned over
      EXPECT_NE(after, before);
    else
      EXPECT_EQ(after, row.newValue);
    EXPECT_EQ(host.steps, row.refresh);
    host.Clear();
    surface.OnUndo();
    EXPECT_EQ(row.read(Node(id)), before);
    EXPECT_EQ(host.steps, row.refresh);
    surface.OnRedo();
    EXPECT_EQ(row.read(Node(id)), after);
    EXPECT_EQ(surface.Stack().UndoCount(), 1u);
  }
}

// --- edge cases ------------------------------------------------------------

TEST_F(PropertyCommands, RadioCheckStateWithEmptyName) {
  const ControlId radio = Put(CTRL_RADIO, u"r");
  Node(radio).As<CQKRadio>()->checked = true;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_RADIO, radio, u"r", false, u"")));
  EXPECT_FALSE(Node(radio).As<CQKRadio>()->checked);
  surface.OnUndo();
  EXPECT_TRUE(Node(radio).As<CQKRadio>()->checked);
}

TEST_F(PropertyCommands, GridLines) {
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g");
  TableModel& t = Node(grid).As<CGridCtrl>()->table;
  t.gridLines = GVL_HORZ;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_GRIDCTRL, grid, u"g", true, u"垂直网格")));
  EXPECT_EQ(t.gridLines, GVL_BOTH);
  surface.OnUndo();
  EXPECT_EQ(t.gridLines, GVL_HORZ);
  t.gridLines = GVL_BOTH;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_GRIDCTRL, grid, u"g", false, u"水平网格")));
  EXPECT_EQ(t.gridLines, GVL_VERT);
}

TEST_F(PropertyCommands, ColourOutsideTheKindAndOnTables) {
  const ControlId edit = Put(CTRL_EDIT, u"e");
  const ControlNode before = Node(edit);
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyColorCommand>(surface, CTRL_EDIT, edit, u"e", 0, 0xFF, u"边框颜色")));
  EXPECT_EQ(Node(edit), before);
  EXPECT_EQ(host.steps, (std::vector<std::string>{"select e"}));
  EXPECT_TRUE(host.repainted.empty());
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g");
  for (const char16_t* property : {u"普通项背景颜色", u"不是属性"}) {
    host.Clear();
    ASSERT_TRUE(Record(std::make_unique<CtrlProptyColorCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 0, 0xFF, property)));
    EXPECT_EQ(host.repainted, std::vector<ControlId>{grid});
    EXPECT_EQ(host.steps, (std::vector<std::string>{"select g"}));
  }
  // The fixed colours reach the three fixed defaults as one.
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyColorCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 0, 0xAB, u"固定项背景颜色")));
  EXPECT_EQ(Node(grid).As<CGridCtrl>()->table.fixedBackColour, 0xABu);
}

TEST_F(PropertyCommands, FontOfAFilledTableFillsAfterTheAutoSize) {
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g", {0, 0, 502, 202});  // client 500 x 200
  CGridCtrl& g = *Node(grid).As<CGridCtrl>();
  g.table.fill = true;
  g.table.Cell(1, 0)->text = u"一个很长很长的单元格文字";  // 12 wide units
  const LOGFONTW old = g.GetLogFont();
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyFontCommand>(surface, CTRL_GRIDCTRL, grid, u"g", old, NewFont())));
  // Auto-sized: column 0 holds 12 units of 16 pixels and the margins, the
  // others their titles; then filled: the 500 pixels are shared out.
  int total = 0;
  for (int c = 0; c < 5; ++c) total += g.table.ColumnWidth(c);
  EXPECT_EQ(total, 500);
  EXPECT_GE(g.table.ColumnWidth(0), 12 * 16 + 8);
  EXPECT_GT(g.table.ColumnWidth(0), g.table.ColumnWidth(1));
  int height = 0;
  for (int r = 0; r < 5; ++r) height += g.table.RowHeight(r);
  EXPECT_EQ(height, 200);
  EXPECT_TRUE(host.steps.empty());  // a font asks for no refresh
  // Without 填充 the columns only fit their texts.
  g.table.fill = false;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyFontCommand>(surface, CTRL_GRIDCTRL, grid, u"g", NewFont(), old)));
  EXPECT_EQ(g.table.ColumnWidth(0), 12 * 11 + 8);  // -11: a wide unit 11 pixels
}

TEST_F(PropertyCommands, FillSteps) {
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g", {0, 0, 402, 152});  // client 400 x 150
  CGridCtrl& g = *Node(grid).As<CGridCtrl>();
  g.table.SetFixedColumnCount(1);
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_GRIDCTRL, grid, u"g", true, u"填充")));
  EXPECT_TRUE(g.table.fill);
  int total = 0;
  for (int c = 0; c < 5; ++c) total += g.table.ColumnWidth(c);
  EXPECT_EQ(total, 400);
  // Undone: filled without the fixed cells, which keep their width.
  const int fixedWidth = g.table.ColumnWidth(0);
  surface.OnUndo();
  EXPECT_FALSE(g.table.fill);
  EXPECT_EQ(g.table.ColumnWidth(0), fixedWidth);
  surface.OnRedo();
  EXPECT_TRUE(g.table.fill);
}

TEST_F(PropertyCommands, HotKeyCommand) {
  const ControlId hot = Put(CTRL_HOTKEY, u"h");
  Node(hot).As<CQKHotKeyCtrl>()->SetHotKey('A', HOTKEYF_SHIFT);
  auto command = std::make_unique<CtrlProptyInfoCommand>(surface, hot, uint16_t('B'), uint16_t(HOTKEYF_EXT));
  EXPECT_EQ(command->Kind(), CTRL_HOTKEY);
  EXPECT_EQ(command->OldKey(), 'A');
  EXPECT_EQ(command->OldModifiers(), HOTKEYF_SHIFT);
  Node(hot).As<CQKHotKeyCtrl>()->SetHotKey('C', 0);  // changed after: the command keeps what it read
  ASSERT_TRUE(Record(std::move(command)));
  EXPECT_EQ(Node(hot).As<CQKHotKeyCtrl>()->HotKeyValue(), (HOTKEYF_EXT << 8) | 'B');
  surface.OnUndo();
  EXPECT_EQ(Node(hot).As<CQKHotKeyCtrl>()->virtualKey, 'A');
  // Built on another kind it still carries kind 15 and changes nothing.
  const ControlId button = Put(CTRL_BUTTON, u"b");
  auto other = std::make_unique<CtrlProptyInfoCommand>(surface, button, uint16_t('B'), uint16_t(0));
  EXPECT_EQ(other->Kind(), CTRL_HOTKEY);
  const ControlNode before = Node(button);
  ASSERT_TRUE(Record(std::move(other)));
  EXPECT_EQ(Node(button), before);
}

TEST_F(PropertyCommands, ResizeUndoSelectsRedoKeepsSelection) {
  const ControlId a = Put(CTRL_BUTTON, u"a");
  const ControlId b = Put(CTRL_BUTTON, u"b", {300, 10, 360, 40});
  ASSERT_TRUE(surface.RecordResizeControl(a, {20, 20, 90, 50}, CTRL_BUTTON));
  surface.GetTracker().SelectOnly(b);
  surface.OnUndo();
  EXPECT_EQ(Node(a).rect, (Rect{10, 10, 210, 110}));
  EXPECT_EQ(surface.GetTracker().Selection(), std::vector<ControlId>{a});
  surface.GetTracker().SelectOnly(b);
  surface.OnRedo();
  EXPECT_EQ(Node(a).rect, (Rect{20, 20, 90, 50}));
  EXPECT_EQ(surface.GetTracker().Selection(), std::vector<ControlId>{b});
}

TEST_F(PropertyCommands, PathBoxModeReadFromTheNode) {
  const ControlId path = Put(CTRL_PATH, u"p");  // file browsing
  // Setting the mode it already has and undoing keeps it.
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_PATH, path, u"p", true, u"浏览模式")));
  surface.OnUndo();
  EXPECT_EQ(Node(path).As<CQKBrowse>()->browseMode, BROWSE_MODE_FILE);
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_PATH, path, u"p", false, u"浏览模式")));
  EXPECT_EQ(Node(path).As<CQKBrowse>()->browseMode, BROWSE_MODE_FOLDER);
  surface.OnUndo();
  EXPECT_EQ(Node(path).As<CQKBrowse>()->browseMode, BROWSE_MODE_FILE);
}

TEST_F(PropertyCommands, DefaultButtonGivenBack) {
  const ControlId a = Put(CTRL_BUTTON, u"a");
  const ControlId b = Put(CTRL_BUTTON, u"b");
  ControlNode tab = CreateNewControl(CTRL_TAB, OwnerRef{});
  tab.name = u"t";
  tab.As<CQKTab>()->AddPage(u"页").nodes.push_back(MakeNode(CTRL_BUTTON, {}, u"pb"));
  const ControlId pb = tab.As<CQKTab>()->pages[0].nodes[0].id;
  surface.GetTracker().AppendControl(std::move(tab));
  Node(pb).As<CQKButton>()->defaultButton = true;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_BUTTON, a, u"a", true, u"默认按钮")));
  EXPECT_TRUE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(Node(pb).As<CQKButton>()->defaultButton);
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_BUTTON, b, u"b", true, u"默认按钮")));
  EXPECT_FALSE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_TRUE(Node(b).As<CQKButton>()->defaultButton);
  surface.OnUndo();
  EXPECT_TRUE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(Node(b).As<CQKButton>()->defaultButton);
  surface.OnUndo();
  EXPECT_FALSE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_TRUE(Node(pb).As<CQKButton>()->defaultButton);
  surface.OnRedo();
  EXPECT_TRUE(Node(a).As<CQKButton>()->defaultButton);
  EXPECT_FALSE(Node(pb).As<CQKButton>()->defaultButton);
}

TEST_F(PropertyCommands, CountsKeepCutCellsAndRefuseBadValues) {
  const ControlId grid = Put(CTRL_GRIDCTRL, u"g");
  TableModel& t = Node(grid).As<CGridCtrl>()->table;
  t.Cell(4, 4)->text = u"右下";
  t.Cell(2, 1)->text = u"中";
  for (const char16_t* property : {u"行数", u"列数"}) {
    ASSERT_TRUE(Record(std::make_unique<CCtrlProptyIntCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 5, 2, property)));
    EXPECT_EQ(t.Cell(4, 4), nullptr);
    surface.OnUndo();
    ASSERT_NE(t.Cell(4, 4), nullptr);
    EXPECT_EQ(t.Cell(4, 4)->text, u"右下");
    EXPECT_EQ(t.Cell(2, 1)->text, u"中");
    EXPECT_EQ(t.FixedRows(), 1);
    surface.OnRedo();
    surface.OnUndo();
    EXPECT_EQ(t.Cell(4, 4)->text, u"右下");
  }
  const size_t steps = surface.Stack().UndoCount();
  struct Bad {
    const char16_t* property;
    int value;
  } bad[] = {{u"行数", -1}, {u"行数", 10000}, {u"列数", 10000}, {u"固定行数", -2}, {u"固定列数", 10000}};
  const TableModel before = t;
  for (const Bad& b : bad) {
    EXPECT_FALSE(Record(std::make_unique<CCtrlProptyIntCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 5, b.value, b.property)));
    EXPECT_EQ(t, before);
  }
  // 9999 columns of 5 rows fit; 9999 rows then make more than a million cells.
  ASSERT_TRUE(Record(std::make_unique<CCtrlProptyIntCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 5, 9999, u"列数")));
  EXPECT_FALSE(Record(std::make_unique<CCtrlProptyIntCommand>(surface, CTRL_GRIDCTRL, grid, u"g", 5, 9999, u"行数")));
  EXPECT_EQ(t.Rows(), 5);
  EXPECT_EQ(surface.Stack().UndoCount(), steps + 1);
}

TEST_F(PropertyCommands, PictureTitleUndoneToNone) {
  qk::test::TempDir dir;
  FakeContext context;
  dir.Write("资源/a.png", "30x40");
  context.folder = Utf8ToWide(dir.path().u8string());
  const ControlId picture = Put(CTRL_PICTURE, u"p", {5, 5, 10, 10});
  Node(picture).As<CQKPicture>()->autoSize = true;
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyTitleCommand>(surface, CTRL_PICTURE, picture, u"p", u"", u"a.png")));
  EXPECT_EQ(Node(picture).As<CQKPicture>()->imageName, u"a.png");
  EXPECT_EQ(Node(picture).rect, (Rect{5, 5, 35, 45}));
  surface.OnUndo();
  EXPECT_EQ(Node(picture).As<CQKPicture>()->imageName, u"");
  EXPECT_EQ(Node(picture).rect, (Rect{5, 5, 10, 10}));
}

TEST_F(PropertyCommands, UnknownPairChangesNothingButRefreshes) {
  const ControlId timer = Put(CTRL_TIMER, u"t");
  const ControlNode before = Node(timer);
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyLogicCommand>(surface, CTRL_TIMER, timer, u"t", true, u"有效")));
  ASSERT_TRUE(Record(std::make_unique<CCtrlProptyIntCommand>(surface, CTRL_TIMER, timer, u"t", 0, 5, u"对齐")));
  ASSERT_TRUE(Record(std::make_unique<CCtrlProptyStringCommand>(surface, CTRL_TIMER, timer, u"t", u"", u"x", u"URL")));
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyTitleCommand>(surface, CTRL_TIMER, timer, u"t", u"", u"x")));
  EXPECT_EQ(Node(timer), before);
  EXPECT_EQ(host.steps.size(), 8u);
  // A command of a control that is gone fails and leaves no step.
  surface.GetTracker().Remove(timer);
  EXPECT_FALSE(Record(std::make_unique<CtrlProptyTipInfoCommand>(surface, CTRL_TIMER, timer, u"t", u"", u"x")));
  EXPECT_EQ(surface.Stack().UndoCount(), 4u);
}

// --- names -----------------------------------------------------------------

TEST_F(PropertyCommands, RenameAndUndo) {
  const ControlId a = Put(CTRL_BUTTON, u"ok");
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyNameCommand>(surface, CTRL_BUTTON, a, u"ok", u"accept")));
  EXPECT_EQ(Node(a).name, u"accept");
  EXPECT_EQ(Node(a).As<CQKButton>()->name, u"accept");
  EXPECT_EQ(surface.GetTracker().Selection(), std::vector<ControlId>{a});
  EXPECT_EQ(host.steps, (std::vector<std::string>{"show! accept"}));
  EXPECT_EQ(host.shownObject, u"accept");
  surface.OnUndo();
  EXPECT_EQ(Node(a).name, u"ok");
  EXPECT_EQ(host.shownObject, u"ok");
}

TEST_F(PropertyCommands, RenameToAUsedName) {
  const ControlId a = Put(CTRL_BUTTON, u"ok");
  DesignSurface other;
  other.GetTracker().AppendControl(MakeNode(CTRL_EDIT, {}, u"taken"));
  const size_t steps = surface.Stack().UndoCount();
  EXPECT_FALSE(Record(std::make_unique<CtrlProptyNameCommand>(surface, CTRL_BUTTON, a, u"ok", u"taken")));
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"' taken ' 此名称已被使用，请重新命名！"});
  EXPECT_EQ(host.nameRow, std::vector<std::u16string>{u"ok"});
  EXPECT_EQ(surface.Stack().UndoCount(), steps);
  EXPECT_EQ(Node(a).name, u"ok");
}

TEST_F(PropertyCommands, RenameToAnInvalidName) {
  const ControlId a = Put(CTRL_BUTTON, u"ok");
  EXPECT_FALSE(Record(std::make_unique<CtrlProptyNameCommand>(surface, CTRL_BUTTON, a, u"ok", u"1 bad")));
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"' 1 bad ' 此名称包含非法字符"});
  EXPECT_EQ(host.nameRow, std::vector<std::u16string>{u"ok"});
  EXPECT_EQ(surface.Stack().UndoCount(), 0u);
}

TEST_F(PropertyCommands, RenameUndoRefusedWhenTheOldNameWasTaken) {
  const ControlId a = Put(CTRL_BUTTON, u"ok");
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyNameCommand>(surface, CTRL_BUTTON, a, u"ok", u"accept")));
  DesignSurface other;
  other.GetTracker().AppendControl(MakeNode(CTRL_EDIT, {}, u"ok"));
  surface.OnUndo();
  EXPECT_EQ(Node(a).name, u"accept");
  EXPECT_EQ(surface.Stack().UndoCount(), 0u);  // no undo claimed
  EXPECT_EQ(surface.Stack().RedoCount(), 0u);
}

TEST_F(PropertyCommands, RenameOnAPage) {
  ControlNode tab = CreateNewControl(CTRL_TAB, OwnerRef{});
  tab.name = u"t";
  Page& page = tab.As<CQKTab>()->AddPage(u"页");
  page.nodes.push_back(MakeNode(CTRL_EDIT, {}, u"inner"));
  const ControlId inner = page.nodes[0].id;
  const OwnerRef owner{tab.id, page.id};
  surface.GetTracker().AppendControl(std::move(tab));
  ASSERT_TRUE(Record(std::make_unique<CtrlProptyNameCommand>(surface, CTRL_EDIT, inner, u"inner", u"field")));
  EXPECT_EQ(Node(inner).name, u"field");
  EXPECT_EQ(surface.TrackerOf(owner)->Selection(), std::vector<ControlId>{inner});
}

// --- tab pages -------------------------------------------------------------

class TabPages : public PropertyCommands {
 protected:
  void SetUp() override {
    PropertyCommands::SetUp();
    tab = Put(CTRL_TAB, u"t", {0, 0, 300, 200});
    CQKTab& t = Tab();
    t.AddPage(u"一").nodes.push_back(MakeNode(CTRL_BUTTON, {1, 1, 20, 20}, u"b1"));
    t.AddPage(u"二").nodes.push_back(MakeNode(CTRL_EDIT, {1, 1, 20, 20}, u"e2"));
    t.SelectPage(1);
  }
  CQKTab& Tab() { return *Node(tab).As<CQKTab>(); }
  std::vector<std::u16string> Titles() {
    std::vector<std::u16string> out;
    for (const Page& p : Tab().pages) out.push_back(p.title);
    return out;
  }
  ControlId tab = 0;
};

TEST_F(TabPages, NoRecordsLeavesNoPages) {
  ASSERT_TRUE(Record(std::make_unique<TabPropertyCommand>(surface, tab, TabPageRecords(Tab()), std::vector<TabPageRecord>{})));
  EXPECT_EQ(Tab().GetPageCount(), 0);
  EXPECT_EQ(Tab().shownPage, -1);
  EXPECT_EQ(Tab().GetCurrentPage(), nullptr);
  surface.OnUndo();
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"一", u"二"}));
  EXPECT_NE(surface.GetTracker().FindControlByName(u"e2"), nullptr);
  EXPECT_EQ(Tab().shownPage, 0);
}

TEST_F(TabPages, ReorderRetitleAndNewPagesKeepTheirIds) {
  const PageId first = Tab().pages[0].id, second = Tab().pages[1].id;
  std::vector<TabPageRecord> next = {{second, 0x112233, u"b.png", u"二!"}, {0, 0x445566, u"", u"三"}, {first, 1, u"", u"一"}};
  auto command = std::make_unique<TabPropertyCommand>(surface, tab, TabPageRecords(Tab()), next);
  const PageId made = command->NewList()[1].page;
  EXPECT_NE(made, 0u);
  ASSERT_TRUE(Record(std::move(command)));
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"二!", u"三", u"一"}));
  EXPECT_EQ(Tab().pages[0].backColour, 0x112233u);
  EXPECT_EQ(Tab().pages[0].backImage, u"b.png");
  EXPECT_EQ(Tab().pages[1].id, made);
  EXPECT_EQ(Tab().shownPage, 0);
  // Something placed on the new page survives an undo and a redo.
  Tab().pages[1].nodes.push_back(MakeNode(CTRL_STATIC, {}, u"onNew"));
  surface.OnUndo();
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"一", u"二"}));
  EXPECT_EQ(Tab().pages[1].backImage, u"");
  EXPECT_EQ(surface.GetTracker().FindControlByName(u"onNew"), nullptr);
  surface.OnRedo();
  EXPECT_EQ(Tab().pages[1].id, made);
  EXPECT_NE(surface.GetTracker().FindControlByName(u"onNew"), nullptr);
}

TEST_F(TabPages, APageComingBackRenamesTakenNames) {
  std::vector<TabPageRecord> keepFirst = {TabPageRecords(Tab())[0]};
  ASSERT_TRUE(Record(std::make_unique<TabPropertyCommand>(surface, tab, TabPageRecords(Tab()), keepFirst)));
  EXPECT_EQ(surface.GetTracker().FindControlByName(u"e2"), nullptr);
  Put(CTRL_EDIT, u"e2");  // the name is taken meanwhile
  surface.OnUndo();
  const ControlNode* back = nullptr;
  for (const ControlNode& n : Tab().pages[1].nodes) back = &n;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, u"编辑框0");
}

TEST_F(TabPages, DroppedCommandFreesItsPages) {
  std::vector<TabPageRecord> none;
  {
    auto command = std::make_unique<TabPropertyCommand>(surface, tab, TabPageRecords(Tab()), none);
    TabPropertyCommand* held = command.get();
    ASSERT_TRUE(Record(std::move(command)));
    EXPECT_EQ(held->HeldPages(), 2u);
  }
  surface.Stack().Clear();  // frees the pages and their controls (the sanitizer run sees it)
  EXPECT_EQ(Tab().GetPageCount(), 0);
  // A command on a tab that is gone fails.
  const ControlId gone = tab;
  surface.GetTracker().Remove(gone);
  EXPECT_FALSE(Record(std::make_unique<TabPropertyCommand>(surface, gone, none, none)));
}

// --- lifetime --------------------------------------------------------------

TEST(PropertyScript, TenThousandRandomSteps) {
  EmptyWindowTable(GetWindowTable());
  EXPECT_EQ(surface_script::RunRandomScript(30, 10000, surface_script::PropertyStep), "");
  EXPECT_TRUE(LiveDesignSurfaces().empty());
}

}  // namespace
