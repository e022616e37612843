// The fan-out of a row change to the other selected controls, on a design
// without a display: which command each kind records, the geometry, the
// controls without a name and the values that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designcore/host.h"
#include "designcore/multisel.h"
#include "designcore/names.h"
#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "fake_context.h"
#include "formmodel/logfont.h"
#include "design_fixture.h"
#include "formtext/window_table.h"
#include "platform/text.h"
#include "temp_dir.h"

namespace {

class MultiSel : public design_fixture::DesignTest<DesignHost> {
 protected:
  ControlId Put(CTRL_KIND kind, std::u16string name, Rect rect = {10, 10, 210, 110}) {
    ControlNode node = CreateNewControl(kind, OwnerRef{});
    node.name = std::move(name);
    node.rect = rect;
    const ControlId id = node.id;
    surface.GetTracker().AppendControl(std::move(node));
    return id;
  }
  ControlNode& Node(ControlId id) { return *surface.Model().Find(id); }
  ApplyOutcome Apply(const std::vector<ControlId>& sel, ControlId edited, PROP_ID id, const PropValue& v) {
    return ApplyPropertyToSelection(surface, sel, edited, id, v);
  }
  size_t Steps() { return surface.Stack().UndoCount(); }

};

TEST_F(MultiSel, TextRecordsOneStepPerOtherControl) {
  const ControlId label = Put(CTRL_STATIC, u"l"), button = Put(CTRL_BUTTON, u"b"), edit = Put(CTRL_EDIT, u"e");
  const std::u16string before[] = {GetCtrlText(Node(label)), GetCtrlText(Node(button)), GetCtrlText(Node(edit))};
  // The pane changes the shown label itself, then fans out.
  SetCtrlText(Node(label), u"新");
  const ApplyOutcome out = Apply({label, button, edit}, label, PROP_TEXT, PropValue::Text(u"新"));
  EXPECT_EQ(out.recorded, 2);
  EXPECT_EQ(Steps(), 2u);
  EXPECT_EQ(GetCtrlText(Node(button)), u"新");
  EXPECT_EQ(GetCtrlText(Node(edit)), u"新");
  surface.OnUndo();
  EXPECT_EQ(GetCtrlText(Node(edit)), before[2]);
  EXPECT_EQ(GetCtrlText(Node(button)), u"新");
  surface.OnUndo();
  EXPECT_EQ(GetCtrlText(Node(button)), before[1]);
}

TEST_F(MultiSel, GeometryKeepsTheOtherEdge) {
  const ControlId timer = Put(CTRL_TIMER, u"t", {0, 0, 32, 32}), button = Put(CTRL_BUTTON, u"b", {10, 20, 110, 50});
  Apply({timer, button}, timer, PROP_X, PropValue::Int(40));
  EXPECT_EQ(Node(button).rect, (Rect{40, 20, 140, 50}));
  const ControlId tab = Put(CTRL_TAB, u"tab", {5, 5, 105, 105}), grid = Put(CTRL_GRIDCTRL, u"g", {7, 7, 57, 57});
  Apply({tab, grid, button}, button, PROP_WIDTH, PropValue::Text(u"300"));
  EXPECT_EQ(Node(tab).rect, (Rect{5, 5, 305, 105}));
  EXPECT_EQ(Node(grid).rect, (Rect{7, 7, 307, 57}));
  EXPECT_EQ(Steps(), 3u);
  surface.OnUndo();
  EXPECT_EQ(Node(grid).rect, (Rect{7, 7, 57, 57}));
}

TEST_F(MultiSel, TextColourUsesEachKindsOwnCommand) {
  const ControlId label = Put(CTRL_STATIC, u"l"), edit = Put(CTRL_EDIT, u"e"), other = Put(CTRL_EDIT, u"o");
  Apply({label, edit, other}, other, PROP_TEXT_COLOR, PropValue::Color(0x123456));
  EXPECT_EQ(Node(label).As<CQKStatic>()->textColour, 0x123456u);
  EXPECT_EQ(Node(edit).As<CQKEdit>()->textColour, 0x123456u);
  EXPECT_EQ(Steps(), 2u);
  surface.OnUndo();
  surface.OnUndo();
  EXPECT_EQ(Node(label).As<CQKStatic>()->textColour, 0u);
  EXPECT_EQ(Node(edit).As<CQKEdit>()->textColour, 0u);
}

TEST_F(MultiSel, CheckedUndoRestoresEachOwnState) {
  const ControlId a = Put(CTRL_RADIO, u"a"), b = Put(CTRL_RADIO, u"b"), c = Put(CTRL_CHECK, u"c"),
                  shown = Put(CTRL_RADIO, u"s");
  Node(a).As<CQKRadio>()->checked = true;
  Apply({a, b, c, shown}, shown, PROP_CHECKED, PropValue::Flag(false));
  EXPECT_FALSE(Node(a).As<CQKRadio>()->checked);
  Apply({a, b, c, shown}, shown, PROP_CHECKED, PropValue::Flag(true));
  EXPECT_TRUE(Node(b).As<CQKRadio>()->checked);
  EXPECT_TRUE(Node(c).As<CQKCheck>()->checked);
  for (int i = 0; i < 3; ++i) surface.OnUndo();
  EXPECT_FALSE(Node(a).As<CQKRadio>()->checked);
  for (int i = 0; i < 3; ++i) surface.OnUndo();
  EXPECT_TRUE(Node(a).As<CQKRadio>()->checked);
  EXPECT_FALSE(Node(b).As<CQKRadio>()->checked);
  EXPECT_FALSE(Node(c).As<CQKCheck>()->checked);
}

TEST_F(MultiSel, ItemsAndPagesAreNeverCarried) {
  const ControlId c1 = Put(CTRL_COMBOBOX, u"c1"), c2 = Put(CTRL_COMBOBOX, u"c2");
  const ControlId t1 = Put(CTRL_TAB, u"t1"), t2 = Put(CTRL_TAB, u"t2");
  Node(c2).As<CQKComboBox>()->items = {u"x"};
  const int pages = Node(t2).As<CQKTab>()->GetPageCount();
  EXPECT_EQ(Apply({c1, c2}, c1, PROP_OPTIONS, PropValue::Text(u"a\nb")).recorded, 0);
  EXPECT_EQ(Apply({t1, t2}, t1, PROP_EDIT_PAGES, PropValue::Text(u"p")).recorded, 0);
  EXPECT_EQ(Node(c2).As<CQKComboBox>()->items, std::vector<std::u16string>{u"x"});
  EXPECT_EQ(Node(t2).As<CQKTab>()->GetPageCount(), pages);
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(MultiSel, PictureSizedToItsImage) {
  qk::test::TempDir dir;
  FakeContext context;
  dir.Write("资源/a.png", "120x80");
  context.folder = Utf8ToWide(dir.path().u8string());
  const ControlId p = Put(CTRL_PICTURE, u"p", {5, 5, 20, 20}), shown = Put(CTRL_PICTURE, u"s");
  Node(p).As<CQKPicture>()->imageName = u"a.png";
  Apply({p, shown}, shown, PROP_AUTO_SIZE, PropValue::Flag(true));
  EXPECT_TRUE(Node(p).As<CQKPicture>()->autoSize);
  EXPECT_EQ(Node(p).rect, (Rect{5, 5, 125, 85}));
}

TEST_F(MultiSel, NewTableRowsTakeTheirColumnsTypes) {
  const ControlId g = Put(CTRL_GRIDCTRL, u"g"), shown = Put(CTRL_GRIDCTRL, u"s");
  TableModel& t = Node(g).As<CGridCtrl>()->table;
  ASSERT_TRUE(t.SetRowCount(5));
  ASSERT_GE(t.Cols(), 2);
  CGridCtrl& grid = *Node(g).As<CGridCtrl>();
  t.Cell(0, 1)->data = GRIDCELL_CHECK;  // the header gives column 1 its type
  grid.ApplyColumnCellTypes();
  ASSERT_EQ(t.Cell(4, 1)->type, GRIDCELL_CHECK);
  Apply({g, shown}, shown, PROP_ROWS, PropValue::Int(8));
  ASSERT_EQ(t.Rows(), 8);
  for (int r = 5; r < 8; ++r) EXPECT_EQ(t.Cell(r, 1)->type, GRIDCELL_CHECK) << r;
}

TEST_F(MultiSel, HotKeyTakesKeyAndModifiers) {
  const ControlId h = Put(CTRL_HOTKEY, u"h"), shown = Put(CTRL_HOTKEY, u"s");
  Apply({h, shown}, shown, PROP_HOTKEY, PropValue::Uint((HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 0x41));
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->virtualKey, 0x41);
  EXPECT_EQ(Node(h).As<CQKHotKeyCtrl>()->modifiers, HOTKEYF_CONTROL | HOTKEYF_ALT);
  EXPECT_EQ(Steps(), 1u);
}

// A control without a name: set directly, except label alignment and transparency.
TEST_F(MultiSel, UnnamedControlsChangeWithoutCommands) {
  struct Case {
    CTRL_KIND kind;
    PROP_ID id;
    PropValue value;
    size_t steps;
  };
  const Case cases[] = {
      {CTRL_BUTTON, PROP_TEXT, PropValue::Text(u"x"), 0},
      {CTRL_EDIT, PROP_READONLY, PropValue::Flag(true), 0},
      {CTRL_TIMER, PROP_FREQUENCY, PropValue::Uint(250), 0},
      {CTRL_EXPLORER, PROP_URL, PropValue::Text(u"http://a"), 0},
      {CTRL_STATIC, PROP_ALIGN, PropValue::Int(2), 1},
      {CTRL_STATIC, PROP_TRANSPARENT, PropValue::Flag(true), 1},
  };
  for (const Case& c : cases) {
    surface.Stack().Clear();
    const ControlId unnamed = Put(c.kind, u""), shown = Put(c.kind, u"shown");
    const ApplyOutcome out = Apply({unnamed, shown}, shown, c.id, c.value);
    EXPECT_EQ(Steps(), c.steps) << c.kind << "/" << c.id;
    EXPECT_EQ(out.direct, c.steps ? 0 : 1) << c.kind << "/" << c.id;
  }
  const ControlId b = Put(CTRL_BUTTON, u""), e = Put(CTRL_EDIT, u""), t = Put(CTRL_TIMER, u""), x = Put(CTRL_STATIC, u"");
  Apply({b}, 0, PROP_TEXT, PropValue::Text(u"direct"));
  Apply({e}, 0, PROP_READONLY, PropValue::Int(7));
  Apply({t}, 0, PROP_FREQUENCY, PropValue::Text(u"250"));
  Apply({x}, 0, PROP_ALIGN, PropValue::Int(1));
  EXPECT_EQ(GetCtrlText(Node(b)), u"direct");
  EXPECT_TRUE(Node(e).As<CQKEdit>()->readOnly);
  EXPECT_EQ(Node(t).As<CQKTimer>()->frequency, 250u);
  EXPECT_EQ(Node(x).As<CQKStatic>()->alignment, 1);
}

// A value that cannot be read for a control changes nothing of it; the
// steps already recorded stay.
TEST_F(MultiSel, FailedConversionIsAResult) {
  const ControlId a = Put(CTRL_BUTTON, u"a"), b = Put(CTRL_BUTTON, u"b", {1, 2, 3, 4});
  ApplyOutcome out = Apply({a, b}, 0, PROP_X, PropValue::Text(u"12px"));
  EXPECT_EQ(out.failed, 2);
  EXPECT_EQ(out.recorded, 0);
  EXPECT_EQ(Node(b).rect, (Rect{1, 2, 3, 4}));
  const ControlId timer = Put(CTRL_TIMER, u"t");
  out = Apply({a, timer}, 0, PROP_FREQUENCY, PropValue::Int(-1));
  EXPECT_EQ(out.failed, 1);
  const ControlId edit = Put(CTRL_EDIT, u"e");
  out = Apply({a, edit}, 0, PROP_ENABLED, PropValue::Text(u"vielleicht"));
  EXPECT_EQ(out.failed, 2);
  EXPECT_EQ(Steps(), 0u);
  out = Apply({a, edit}, 0, PROP_ENABLED, PropValue::Text(u"False"));
  EXPECT_EQ(out.recorded, 2);
  EXPECT_FALSE(Node(edit).As<CQKEdit>()->enabled);
}

TEST(PropValueTest, Conversions) {
  EXPECT_EQ(PropValue::Text(u" 42 ").AsInt(), 42);
  EXPECT_EQ(PropValue::Text(u"-3").AsUnsigned(), std::nullopt);
  EXPECT_EQ(PropValue::Text(u"4294967295").AsUnsigned(), 4294967295u);
  EXPECT_EQ(PropValue::Text(u"4294967296").AsUnsigned(), std::nullopt);
  EXPECT_EQ(PropValue::Text(u"2147483648").AsInt(), std::nullopt);
  EXPECT_EQ(PropValue::Text(u"").AsInt(), std::nullopt);
  EXPECT_EQ(PropValue::Text(u"４２").AsInt(), std::nullopt);
  EXPECT_EQ(PropValue::Color(0xFFFFFFFF).AsInt(), std::nullopt);
  EXPECT_EQ(PropValue::Int(5).AsText(), u"5");
  EXPECT_EQ(PropValue::Flag(true).AsInt(), 1);
  EXPECT_EQ(PropValue::Int(3).AsFlag(), true);
  EXPECT_EQ(PropValue::Font(u"x").AsInt(), std::nullopt);
  LOGFONTW f = DefaultControlFont();
  EXPECT_EQ(std::u16string(PropValue::Font(LogFontToText(f)).AsFont()->lfFaceName), std::u16string(f.lfFaceName));
}

}  // namespace
