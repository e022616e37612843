// The rows and the change handling of the kinds that have a table of their
// own: what each field of a table row shows, and the command a change of it
// records.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "designcore/property_commands.h"
#include "frame_changes.h"
#include "frame_rows.h"
#include "propcore/kind_tables.h"
#include "propcore/value_parse.h"

namespace {

const std::vector<std::u16string>& AlignOptions() {
  static const std::vector<std::u16string> options = {u"左对齐", u"中间对齐", u"右对齐"};
  return options;
}
const std::vector<std::u16string>& WindowStyleOptions() {
  static const std::vector<std::u16string> options = {u"边框风格", u"窗口风格"};
  return options;
}
const std::vector<std::u16string>& DropDownOptions() {
  static const std::vector<std::u16string> options = {u"下拉", u"下拉列表"};
  return options;
}
const std::vector<std::u16string>& HotKeyModeOptions() {
  static const std::vector<std::u16string> options = {u"普通模式", u"软件模式", u"硬件模式"};
  return options;
}
const std::vector<std::u16string>& BrowseOptions() {
  static const std::vector<std::u16string> options = {u"文件", u"文件夹"};
  return options;
}

// The colour member a colour row names; null when the kind has none of that name.
COLORREF* ColourMember(ControlNode& node, std::u16string_view name) {
  if (CQKEdit* e = node.As<CQKEdit>()) {
    if (name == u"文本颜色") return &e->textColour;
    if (name == u"背景颜色") return &e->backColour;
  }
  if (CGridCtrl* grid = node.As<CGridCtrl>()) {
    TableModel& t = grid->table;
    if (name == u"普通项背景颜色") return &t.cellBackColour;
    if (name == u"普通项文本颜色") return &t.cellTextColour;
    if (name == u"固定项背景颜色") return &t.fixedBackColour;
    if (name == u"固定项文本颜色") return &t.fixedTextColour;
  }
  if (CQKGroupBox* g = node.As<CQKGroupBox>()) {
    if (name == u"标题背景颜色") return &g->titleBackColour;
    if (name == u"边框颜色") return &g->borderColour;
    if (name == u"背景颜色") return &g->backColour;
    if (name == u"文本颜色") return &g->textColour;
  }
  return nullptr;
}
COLORREF ColourOf(const ControlNode& node, std::u16string_view name) {
  const COLORREF* c = ColourMember(const_cast<ControlNode&>(node), name);
  return c ? *c : COLORREF(0);
}

// The font the font row shows and the font command takes as the old one: a
// group box's stored font with its face name, else the control's own font.
LOGFONTW FontOf(const ControlNode& node) {
  if (const CQKGroupBox* g = node.As<CQKGroupBox>()) {
    LOGFONTW f = g->font;
    f.SetFaceName(g->faceName);
    return f;
  }
  LOGFONTW f{};
  std::visit(
      [&](const auto& r) {
        if constexpr (std::is_base_of_v<FontMember, std::decay_t<decltype(r)>>) f = r.GetLogFont();
      },
      node.record);
  return f;
}

// The colour a font row offers: the edit box's and the group box's text colour.
COLORREF FontColourOf(const ControlNode& node) {
  if (const CQKEdit* e = node.As<CQKEdit>()) return e->textColour;
  if (const CQKGroupBox* g = node.As<CQKGroupBox>()) return g->textColour;
  return kAutomaticColour;
}

int AlignmentOf(const ControlNode& node) {
  if (const CQKEdit* e = node.As<CQKEdit>()) return e->alignment;
  if (const CQKGroupBox* g = node.As<CQKGroupBox>()) return g->alignment;
  return 0;
}

std::u16string AlignText(const ControlNode& node) {
  const int a = AlignmentOf(node);
  if (a >= 0 && a <= 2) return AlignOptions()[size_t(a)];
  // A group box shows "默认" for any other value, an edit box nothing.
  return node.Kind() == CTRL_GROUP ? u"默认" : u"";
}

bool IsEditScrollRow(const ControlNode& node, std::u16string_view name) {
  return node.Kind() == CTRL_EDIT && (name == u"垂直滚动条" || name == u"水平滚动条");
}

// A truth row's value: the switch of a single control's row, or the text
// "True" of the shared rows, which then count as not modified.
bool ReadBoolRow(PropertyRow& row) {
  if (row.type != RowType::TruthText) return row.value.truth;
  const bool on = row.value.text == u"True";
  row.Accept();
  return on;
}

}  // namespace

namespace prop_frame {

void BuildKindRows(RowBuilder& b, const KindTable& table, const ControlNode& node, const std::u16string& name,
                   DisplayOrder order) {
  for (size_t i = 0; i < table.rowCount; ++i) {
    const KindRowEntry& entry = table.rows[i];
    b.group = entry.group;
    const std::u16string rowName = entry.name;
    switch (entry.field) {
      case RowField::Name: b.Text(rowName, name, entry.description); break;
      case RowField::Text: b.Text(rowName, GetCtrlText(node), entry.description); break;
      case RowField::Logic:
      case RowField::AutoSize: {
        PropertyRow& row = b.Truth(rowName, ReadLogicProperty(node, table.kind, rowName), entry.description);
        if (IsEditScrollRow(node, rowName)) {
          row.key = rowName == u"垂直滚动条" ? kEditVScrollKey : kEditHScrollKey;
          row.enabled = node.As<CQKEdit>()->multiLine;
        }
        break;
      }
      case RowField::Checked: b.Truth(rowName, ReadLogicProperty(node, table.kind, u""), entry.description); break;
      case RowField::Font:
        b.Font(rowName, FontOf(node), entry.fontColour ? FontColourOf(node) : kAutomaticColour, entry.fontFlags,
               entry.description);
        break;
      case RowField::Colour:
        b.Colour(rowName, ColourOf(node, rowName), entry.description, GetSysColour(entry.automatic));
        break;
      case RowField::FontColour: break;  // shared rows only
      case RowField::Align: b.Option(rowName, AlignText(node), AlignOptions(), entry.description); break;
      case RowField::WindowStyle:
        b.Option(rowName, node.As<CQKGroupBox>()->windowStyle == 1 ? u"窗口风格" : u"边框风格",
                 WindowStyleOptions(), entry.description);
        break;
      case RowField::PictureName: {
        PropertyRow& row = b.Add(rowName, RowType::Picture, entry.description);
        row.value.text = node.As<CQKPicture>()->imageName;
        row.options = {u""};
        break;
      }
      case RowField::DropDown:
        b.Option(rowName, node.As<CQKComboBox>()->dropDown != 0 ? u"下拉列表" : u"下拉", DropDownOptions(),
                 entry.description);
        break;
      case RowField::InitialSel: {
        // The stored selection stays as it is: the row shows it within the items.
        const CQKComboBox& combo = *node.As<CQKComboBox>();
        PropertyRow& row = b.Add(rowName, RowType::SpinInteger, entry.description);
        row.value.number = combo.NormalInitialSel();
        row.spinMin = -1;
        row.spinMax = int32_t(combo.items.size()) - 1;
        row.editable = false;
        row.key = kInitialSelKey;
        break;
      }
      case RowField::ItemLines:
      case RowField::HotKeyValue:
      case RowField::GridEditor:
      case RowField::TabPages: {
        // A button row with a fixed text, which cannot be typed into.
        PropertyRow& row = b.Add(rowName, RowType::Dialog, entry.description);
        row.value.text = entry.field == RowField::ItemLines     ? kItemLinesText
                         : entry.field == RowField::HotKeyValue ? kHotKeyValueText
                         : entry.field == RowField::GridEditor  ? kGridEditorText
                                                               : kTabPagesText;
        row.editable = false;
        break;
      }
      case RowField::BrowseMode: {
        const int mode = node.As<CQKBrowse>()->browseMode;
        b.Option(rowName, mode == BROWSE_MODE_FILE ? u"文件" : mode == BROWSE_MODE_FOLDER ? u"文件夹" : u"",
                 BrowseOptions(), entry.description);
        break;
      }
      case RowField::Geometry: {
        const Rect& r = node.rect;
        const int v = rowName == u"X坐标" ? r.left : rowName == u"Y坐标" ? r.top : rowName == u"宽度" ? r.Width()
                                                                                                   : r.Height();
        b.Integer(rowName, v, entry.description);
        break;
      }
      case RowField::DisplayOrder: AddDisplayOrderRow(b, order); break;
      case RowField::Tip: b.Text(rowName, TipOf(node), entry.description); break;
      case RowField::Event: b.Event(rowName, ShownHandler(name, entry.event), entry.description); break;
      case RowField::Frequency:
        b.Integer(rowName, int32_t(std::min<uint32_t>(node.As<CQKTimer>()->frequency, INT32_MAX)), entry.description);
        break;
      case RowField::HotKeyMode: {
        // A stored mode outside the three shows as the first.
        const int mode = node.As<CQKHotKeyCtrl>()->mode;
        b.Option(rowName, HotKeyModeOptions()[mode >= 0 && mode <= 2 ? size_t(mode) : 0], HotKeyModeOptions(),
                 entry.description);
        break;
      }
      case RowField::Url: b.Text(rowName, node.As<CQKExplorer>()->url, entry.description); break;
      case RowField::Count: {
        const TableModel& t = node.As<CGridCtrl>()->table;
        const int v = rowName == u"行数" ? t.Rows() : rowName == u"列数" ? t.Cols() : rowName == u"固定行数"
                                                                                    ? t.FixedRows()
                                                                                    : t.FixedCols();
        PropertyRow& row = b.Add(rowName, RowType::SpinInteger, entry.description);
        row.value.number = v;
        row.spinMin = 0;
        row.spinMax = kMaxTableCount;
        break;
      }
    }
    PropertyRow& row = b.pane.rows.back();
    if (entry.readOnly) row.editable = false;
    if (entry.typedOptions) row.editable = true;
    if (entry.greyed) row.enabled = false;
    if (table.kind == CTRL_GRIDCTRL) {
      if (rowName == u"固定行选中") row.key = kGridFixedRowSelKey;
      else if (rowName == u"固定列选中") row.key = kGridFixedColSelKey;
      else if (rowName == u"列表模式") row.key = kGridListModeKey;
    }
  }
  if (const CGridCtrl* grid = node.As<CGridCtrl>()) {
    // The selection rows follow 选中; fixed-row selection is offered exactly
    // outside the list mode.
    const TableModel& t = grid->table;
    for (const char16_t* k : {kGridFixedColSelKey, kGridListModeKey})
      if (PropertyRow* r = b.pane.FindByKey(k)) r->enabled = t.selectionEnabled;
    if (PropertyRow* r = b.pane.FindByKey(kGridFixedRowSelKey)) r->enabled = !t.listMode;
  }
}

bool KindHandles(const KindTable& table, const std::u16string& key) {
  for (size_t i = 0; i < table.compareCount; ++i)
    if (key == table.compare[i]) return true;
  return false;
}

ChangeOutcome OnKindChanged(PaneModel& pane, Shown& s, const KindTable& table, const std::u16string& key,
                            PropertyRow& row) {
  const KindRowEntry* entry = nullptr;
  for (size_t i = 0; i < table.compareCount && !entry; ++i)
    if (key == table.compare[i]) entry = FindKindRow(table, table.compare[i]);
  if (!entry) return {};
  ControlNode& node = s.node;
  const int kind = table.kind;
  const ControlId id = node.id;
  const std::u16string name = node.name;
  DesignSurface& design = s.design;
  auto logic = [&](bool on, std::u16string property) {
    return Recorded(Record(s, std::make_unique<CtrlProptyLogicCommand>(design, kind, id, name, on, std::move(property))));
  };
  auto integer = [&](int oldValue, int newValue, std::u16string property) {
    return Recorded(Record(s, std::make_unique<CCtrlProptyIntCommand>(design, kind, id, name, oldValue, newValue,
                                                                      std::move(property))));
  };
  // An option row's index: typed text that is no option counts as the first.
  auto option = [&](const std::vector<std::u16string>& options, int current, std::u16string property) {
    const int oldIndex = g_multiSelEdit ? current : OptionIndex(options, row.initial.text).value_or(0);
    const int newIndex = OptionIndex(options, row.value.text).value_or(0);
    row.Accept();  // before the command's refresh rebuilds the rows
    return integer(oldIndex, newIndex, std::move(property));
  };
  switch (entry->field) {
    case RowField::Name: return ChangeName(s, row);
    case RowField::Text: {
      const std::u16string old = g_multiSelEdit ? GetCtrlText(node) : row.initial.text;
      return Recorded(
          Record(s, std::make_unique<CtrlProptyTitleCommand>(design, kind, id, name, old, row.value.text)));
    }
    case RowField::Logic: {
      const bool on = ReadBoolRow(row);
      if (kind == CTRL_EDIT && key == u"多行") {
        // The scroll-bar rows follow at once; a row not shown is skipped.
        for (const char16_t* k : {kEditVScrollKey, kEditHScrollKey})
          if (PropertyRow* bar = pane.FindByKey(k)) bar->enabled = on;
      }
      if (kind == CTRL_GRIDCTRL && key == u"选中") {
        for (const char16_t* k : {kGridFixedRowSelKey, kGridFixedColSelKey, kGridListModeKey})
          if (PropertyRow* r = pane.FindByKey(k)) r->enabled = on;
      }
      if (kind == CTRL_GRIDCTRL && key == u"列表模式")
        if (PropertyRow* r = pane.FindByKey(kGridFixedRowSelKey)) r->enabled = !on;
      return logic(on, entry->name);
    }
    case RowField::Checked: return logic(ReadBoolRow(row), u"");
    case RowField::AutoSize: {
      const ChangeOutcome out = logic(ReadBoolRow(row), entry->name);
      // The picture again, sized to it when auto size is on; the tracker's
      // frame is the node's rectangle and follows.
      CQKPicture& picture = *node.As<CQKPicture>();
      picture.SetImage(std::u16string(picture.imageName), &node.rect);
      GetDesignHost().RepaintOwner(s.tracker.Owner());
      return out;
    }
    case RowField::Font: {
      if (std::u16string why = RefuseRowText(TextField::FaceName, row.value.font.FaceName()); !why.empty())
        return SetBack(row, why);
      const LOGFONTW oldFont = FontOf(node);
      const LOGFONTW newFont = row.value.font;
      const COLORREF oldColour = FontColourOf(node), newColour = row.value.colour;
      // The first command's refresh rebuilds the rows: only copies are used from here.
      bool ok = Record(s, std::make_unique<CtrlProptyFontCommand>(design, kind, id, name, oldFont, newFont));
      if (kind == CTRL_GROUP)
        ok |= design.Stack().RecordCommand(
            std::make_unique<CtrlProptyColorCommand>(design, kind, id, name, oldColour, newColour, u"字体颜色"));
      return Recorded(ok);
    }
    case RowField::Colour: {
      COLORREF colour = row.value.colour;
      if (colour == kAutomaticColour) {
        if (entry->autoGives == AutoColour::Automatic) colour = GetSysColour(entry->automatic);
        else if (entry->autoGives == AutoColour::White) colour = 0x00FFFFFF;
      }
      const COLORREF old = ColourOf(node, entry->name);
      row.Accept();
      return Recorded(
          Record(s, std::make_unique<CtrlProptyColorCommand>(design, kind, id, name, old, colour, entry->name)));
    }
    case RowField::FontColour: {
      COLORREF colour = row.value.colour;
      if (colour == kAutomaticColour) colour = GetSysColour(SysColour::ButtonFace);
      return Recorded(Record(s, std::make_unique<CtrlProptyColorCommand>(design, kind, id, name, ColourOf(node, u"文本颜色"),
                                                                         colour, u"字体颜色")));
    }
    case RowField::Align: return option(AlignOptions(), AlignmentOf(node), u"对齐");
    case RowField::WindowStyle: return option(WindowStyleOptions(), node.As<CQKGroupBox>()->windowStyle, u"窗口风格");
    case RowField::PictureName: {
      if (std::u16string why = RefuseRowText(TextField::PictureName, row.value.text); !why.empty())
        return SetBack(row, why);
      const std::u16string old = g_multiSelEdit ? node.As<CQKPicture>()->imageName : row.initial.text;
      return Recorded(
          Record(s, std::make_unique<CtrlProptyTitleCommand>(design, kind, id, name, old, row.value.text)));
    }
    case RowField::DropDown: return logic(Trim(row.value.text) == u"下拉列表", u"下拉模式");
    case RowField::InitialSel: {
      const int old = g_multiSelEdit ? node.As<CQKComboBox>()->initialSel : row.initial.number;
      return integer(old, row.value.number, u"初始选项");
    }
    case RowField::ItemLines:
    case RowField::GridEditor:
    case RowField::TabPages: return {};  // the editors store their own results
    case RowField::BrowseMode: {
      const std::u16string text = Trim(row.value.text);
      if (text == u"文件") return logic(true, u"浏览模式");
      if (text == u"文件夹") return logic(false, u"浏览模式");
      return {};
    }
    case RowField::Geometry: return ChangeGeometry(s, key, row);
    case RowField::DisplayOrder: return ChangeDisplayOrder(s, row);
    case RowField::Tip: return ChangeTip(s, name, row, TipOf(node));
    case RowField::Event: return ChangeEvent(s, name, row, entry->event);
    case RowField::Frequency:
      // The period is unsigned: a negative one is refused.
      if (row.value.number < 0) return SetBack(row);
      return integer(row.initial.number, row.value.number, u"频率");
    case RowField::HotKeyValue: return {};  // the hot-key editor records its own command
    case RowField::HotKeyMode: {
      // Any text that is not one of the three counts as the first.
      const int oldMode = OptionIndex(HotKeyModeOptions(), row.initial.text).value_or(0);
      const int newMode = OptionIndex(HotKeyModeOptions(), Trim(row.value.text)).value_or(0);
      row.Accept();  // before the command's refresh rebuilds the rows
      return integer(oldMode, newMode, u"模式");
    }
    case RowField::Url: {
      // The text arrives trimmed (NormaliseKindRow) and is shown so.
      const std::u16string old = g_multiSelEdit ? node.As<CQKExplorer>()->url : row.initial.text;
      const std::u16string text = row.value.text;
      row.Accept();
      return Recorded(Record(s, std::make_unique<CCtrlProptyStringCommand>(design, kind, id, name, old, text, u"URL")));
    }
    case RowField::Count: {
      // A count outside 0 to 9999, or one that would make more cells than a
      // table holds, is refused and the row set back.
      const int v = row.value.number;
      const TableModel& t = node.As<CGridCtrl>()->table;
      const long long cells = key == u"行数" ? (long long)v * t.Cols() : key == u"列数" ? (long long)t.Rows() * v : 0;
      if (v < 0 || v > kMaxTableCount || cells > TableModel::kMaxCells) return SetBack(row);
      const ChangeOutcome out = integer(row.initial.number, v, entry->name);
      if (key == u"行数") {
        // New rows take their columns' cell types.
        node.As<CGridCtrl>()->ApplyColumnCellTypes();
        GetDesignHost().RepaintControl(id);
      }
      return out;
    }
  }
  return {};
}

void NormaliseKindRow(const KindTable& table, const std::u16string& key, PropertyRow& row) {
  const KindRowEntry* entry = FindKindRow(table, key.c_str());
  if (entry && entry->field == RowField::Url) row.value.text = Trim(row.value.text);
}

bool KindRowAlone(const KindTable& table, const std::u16string& key) {
  const KindRowEntry* entry = FindKindRow(table, key.c_str());
  return entry && entry->alone;
}

}  // namespace prop_frame
