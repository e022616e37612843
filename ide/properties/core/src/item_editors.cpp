#include "propcore/item_editors.h"

#include <algorithm>
#include <memory>

#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "platform/keymap.h"
#include "propcore/value_parse.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::u16string ItemLinesLogic::TextOfItems(const std::vector<std::u16string>& items) {
  size_t size = 0;
  for (const auto& item : items) size += item.size() + 1;
  std::u16string text;
  text.reserve(size);
  for (const auto& item : items) {
    text += item;
    text += u'\n';
  }
  return text;
}

std::vector<std::u16string> ItemLinesLogic::ItemsOfText(std::u16string_view text, Mode mode) {
  std::vector<std::u16string> items;
  if (mode == Mode::List && TrimBlanks(text).empty()) return items;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i <= n; ++i) {
    if (i < n && text[i] != u'\n' && text[i] != u'\r') continue;
    if (i > start) items.emplace_back(text.substr(start, i - start));
    if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return items;
}

bool ItemLinesLogic::Apply(ControlNode& node, std::u16string_view text) {
  if (CQKComboBox* combo = node.As<CQKComboBox>()) {
    combo->items = ItemsOfText(text, Mode::Combo);
    return true;
  }
  if (CQKListBox* list = node.As<CQKListBox>()) {
    list->items = ItemsOfText(text, Mode::List);
    return true;
  }
  return false;
}

const std::vector<HotKeyMenuEntry>& HotKeyMenuEntries() {
  static const std::vector<HotKeyMenuEntry> entries = {
      {ID_HOTKEY_SHIFT, u"Shift"},   {ID_HOTKEY_CTRL, u"Ctrl"},
      {ID_HOTKEY_ALT, u"Alt"},       {0, u""},
      {ID_HOTKEY_ESC, u"Esc"},       {ID_HOTKEY_TAB, u"Tab"},
      {ID_HOTKEY_CAPSLOCK, u"Caps Lock"}, {ID_HOTKEY_SPACE, u"Space"},
      {ID_HOTKEY_PAUSE, u"Pause/Break"},  {ID_HOTKEY_INSERT, u"Insert"},
      {ID_HOTKEY_DELETE, u"Delete"},      {ID_HOTKEY_BACKSPACE, u"Backspace"},
      {ID_HOTKEY_ENTER, u"Enter"},
  };
  return entries;
}

bool HotKeyLogic::Press(int wxKey, int wxModifiers) {
  const uint16_t vk = qk::VirtualKeyOfWxKey(wxKey);
  if (vk == 0) return false;
  uint16_t flags = qk::HotKeyFlagsOfWxModifiers(wxModifiers);
  if (qk::IsExtendedVirtualKey(vk)) flags |= HOTKEYF_EXT;
  Set(vk, flags);
  return true;
}

bool HotKeyLogic::MenuCommand(int id) {
  switch (id) {
    case ID_HOTKEY_SHIFT: modifiers ^= HOTKEYF_SHIFT; return true;
    case ID_HOTKEY_CTRL: modifiers ^= HOTKEYF_CONTROL; return true;
    case ID_HOTKEY_ALT: modifiers ^= HOTKEYF_ALT; return true;
    case ID_HOTKEY_ESC: Set(27, 0); return true;
    case ID_HOTKEY_TAB: Set(9, 0); return true;
    case ID_HOTKEY_CAPSLOCK: Set(20, 0); return true;
    case ID_HOTKEY_SPACE: Set(32, 0); return true;
    case ID_HOTKEY_PAUSE: Set(19, 0); return true;
    case ID_HOTKEY_INSERT: Set(45, HOTKEYF_EXT); return true;
    case ID_HOTKEY_DELETE: Set(46, HOTKEYF_EXT); return true;
    case ID_HOTKEY_BACKSPACE: Set(8, 0); return true;
    case ID_HOTKEY_ENTER: Set(13, 0); return true;
    default: return false;
  }
}

bool HotKeyLogic::Checked(int id) const {
  switch (id) {
    case ID_HOTKEY_SHIFT: return modifiers & HOTKEYF_SHIFT;
    case ID_HOTKEY_CTRL: return modifiers & HOTKEYF_CONTROL;
    case ID_HOTKEY_ALT: return modifiers & HOTKEYF_ALT;
    default: return false;
  }
}

std::u16string HotKeyLogic::Text() const { return qk::HotKeyText(key, modifiers); }

bool HotKeyLogic::Record(DesignSurface& design, ControlId box) const {
  const ControlNode* node = design.Model().Find(box);
  if (!node || !node->As<CQKHotKeyCtrl>()) return false;
  return design.Stack().RecordCommand(std::make_unique<CtrlProptyInfoCommand>(design, box, key, modifiers));
}

// --- the column editor -------------------------------------------------------

namespace {

const std::vector<std::u16string>& ColumnAlignOptions() {
  static const std::vector<std::u16string> options = {u"左对齐", u"中间对齐", u"右对齐"};
  return options;
}

// The list steps both editors share on their working copies.
template <typename T>
bool DeleteAt(std::vector<T>& list, int& selected, int index) {
  if (index < 0 || index >= int(list.size())) return false;
  list.erase(list.begin() + index);
  if (selected >= int(list.size())) selected = int(list.size()) - 1;
  return true;
}
template <typename T>
bool MoveAt(std::vector<T>& list, int& selected, int index, bool up) {
  const int to = up ? index - 1 : index + 1;
  if (index < 0 || index >= int(list.size()) || to < 0 || to >= int(list.size())) return false;
  std::swap(list[size_t(index)], list[size_t(to)]);
  selected = to;
  return true;
}

// Rewrites column `c` by the record, as the column editor's OK does.
void WriteColumn(CGridCtrl& grid, int c, const GridColumnRecord& rec, std::u16string_view now) {
  TableModel& t = grid.table;
  GridCell* header = t.Cell(0, c);
  if (header) header->text = rec.name;
  for (int r = 0; r < t.Rows(); ++r) {
    GridCell* cell = t.Cell(r, c);
    const bool fixed = r < t.FixedRows() || c < t.FixedCols();
    if (rec.type == GRIDCELL_TEXT) {
      cell->type = GRIDCELL_TEXT;
      if (rec.readOnly) cell->state |= GVIS_READONLY;
    } else if (rec.type >= GRIDCELL_COMBO && rec.type <= GRIDCELL_NUMERIC && !fixed) {
      if (rec.readOnly) cell->state |= GVIS_READONLY;
      else if (rec.type == GRIDCELL_COMBO) cell->state = 0;
      if (rec.type == GRIDCELL_CHECK || rec.type == GRIDCELL_NUMERIC) cell->text.clear();
      if (rec.type == GRIDCELL_DATETIME) cell->text = std::u16string(now);
      cell->type = rec.type;
    }
  }
  if (header) {
    header->readOnly = rec.readOnly;
    if (rec.type >= GRIDCELL_TEXT && rec.type <= GRIDCELL_NUMERIC) header->data = rec.type;
  }
  if (rec.width >= 0) t.SetColumnWidth(c, rec.width);
  grid.SetColumnAlignment(c, rec.alignment);
}

}  // namespace

const std::vector<std::u16string>& GridColumnsLogic::TypeOptions() {
  static const std::vector<std::u16string> options = {u"默认", u"下拉框", u"复选框", u"日期框", u"数字框"};
  return options;
}

void GridColumnsLogic::Load(const CGridCtrl& grid) {
  items_.clear();
  read_.clear();
  const TableModel& t = grid.table;
  for (int c = 0; c < t.Cols(); ++c) {
    const GridCell* header = t.Cell(0, c);
    GridColumnRecord rec;
    rec.width = t.ColumnWidth(c);
    rec.name = header ? header->text : std::u16string();
    rec.readOnly = header && header->readOnly;
    rec.alignment = grid.GetColumnAlignment(c);
    rec.type = header ? int(header->data) : GRIDCELL_TEXT;
    read_.push_back(rec);
    items_.push_back(Item{rec.name, true, rec, c});
  }
  selected_ = items_.empty() ? -1 : 0;
}

void GridColumnsLogic::Select(int index) {
  selected_ = index >= 0 && index < int(items_.size()) ? index : -1;
}

void GridColumnsLogic::NewItem(std::u16string_view text) {
  Item item;
  if (!text.empty()) {
    item.text = std::u16string(text);
    item.hasRecord = true;
    item.record.width = kNewColumnWidth;
    item.record.name = item.text;
  }
  items_.push_back(std::move(item));
  selected_ = int(items_.size()) - 1;
}

bool GridColumnsLogic::Rename(int index, std::u16string_view text) {
  if (index < 0 || index >= int(items_.size()) || text.empty()) return false;
  Item& item = items_[size_t(index)];
  item.text = std::u16string(text);
  if (!item.hasRecord) {
    // A new item named later gets its column then.
    item.hasRecord = true;
    item.record.width = kNewColumnWidth;
  }
  item.record.name = item.text;
  return true;
}

bool GridColumnsLogic::Delete(int index) { return DeleteAt(items_, selected_, index); }

bool GridColumnsLogic::Move(int index, bool up) { return MoveAt(items_, selected_, index, up); }

std::vector<PropertyRow> GridColumnsLogic::Rows() const {
  std::vector<PropertyRow> rows;
  if (selected_ < 0 || !items_[size_t(selected_)].hasRecord) return rows;
  const GridColumnRecord& rec = items_[size_t(selected_)].record;
  auto add = [&](const char16_t* group, const char16_t* name, RowType type, const char16_t* description) {
    PropertyRow row;
    row.group = group;
    row.name = name;
    row.type = type;
    row.description = description;
    rows.push_back(std::move(row));
    return &rows.back();
  };
  add(u"基本", u"列名", RowType::Text, u"当前选中列的名称")->value.text = rec.name;
  add(u"基本", u"列宽", RowType::Integer, u"当前选中列的列宽")->value.number = rec.width;
  add(u"基本", u"只读", RowType::Truth, u"当前选中列是否只读")->value.truth = rec.readOnly;
  PropertyRow* align = add(u"基本", u"对齐", RowType::Option, u"设置当前选中列的文本对齐方式");
  align->options = ColumnAlignOptions();
  if (rec.alignment >= 0 && rec.alignment <= 2) align->value.text = ColumnAlignOptions()[size_t(rec.alignment)];
  align->editable = false;
  PropertyRow* type = add(u"设计", u"类型", RowType::Option, u"当前列的控件类型");
  type->options = TypeOptions();
  if (rec.type >= 0 && rec.type <= 4) type->value.text = TypeOptions()[size_t(rec.type)];
  type->editable = false;
  for (PropertyRow& r : rows) r.Accept();
  return rows;
}

bool GridColumnsLogic::ChangeRow(const PropertyRow& row) {
  if (selected_ < 0 || !items_[size_t(selected_)].hasRecord) return false;
  Item& item = items_[size_t(selected_)];
  GridColumnRecord& rec = item.record;
  if (row.name == u"列名") {
    if (row.value.text.empty()) return false;
    rec.name = item.text = row.value.text;
    return true;
  }
  if (row.name == u"列宽") {
    if (row.value.number == 0) return false;
    rec.width = row.value.number;
    return true;
  }
  if (row.name == u"只读") {
    rec.readOnly = row.value.truth;
    return true;
  }
  if (row.name == u"对齐") {
    const std::optional<int> a = OptionIndex(ColumnAlignOptions(), row.value.text);
    if (!a) return false;
    rec.alignment = *a;
    return true;
  }
  if (row.name == u"类型") {
    const std::optional<int> t = OptionIndex(TypeOptions(), Trim(row.value.text));
    if (!t) return false;
    rec.type = *t;
    return true;
  }
  return false;
}

bool GridColumnsLogic::Apply(CGridCtrl& grid, std::u16string_view now) const {
  TableModel& t = grid.table;
  const int n = int(items_.size());
  if ((long long)n * t.Rows() > TableModel::kMaxCells) return false;
  bool inPlace = n == t.Cols();
  for (int c = 0; c < n && inPlace; ++c) inPlace = items_[size_t(c)].source == c;
  if (inPlace) {
    // Alignments kept for columns the table no longer has are dropped.
    auto& a = t.columnAlignments;
    a.erase(std::remove_if(a.begin(), a.end(), [n](const auto& e) { return e.first < 0 || e.first >= n; }), a.end());
  } else {
    // Each column's own cells, width and alignment move to where it stands
    // now; the cells are handed over, never copied (every column of the
    // table stands at most once in the list).
    const int fixedCols = t.FixedCols();
    TableModel before = t.CutTo(t.Rows(), 0);
    if (!t.SetColumnCount(n)) {
      t = std::move(before);
      return false;
    }
    t.SetFixedColumnCount(fixedCols);
    std::vector<int> placeOf(size_t(before.Cols()), -1);
    for (int c = 0; c < n; ++c) {
      const Item& item = items_[size_t(c)];
      if (item.source >= 0) {
        placeOf[size_t(item.source)] = c;
        for (int r = 0; r < t.Rows(); ++r) *t.Cell(r, c) = std::move(*before.Cell(r, item.source));
        t.SetColumnWidth(c, before.ColumnWidth(item.source));
      } else {
        if (GridCell* header = t.Cell(0, c)) header->text = ColumnTitle(c);
        t.SetColumnWidth(c, TableModel::kDefaultColumnWidth);
      }
    }
    // The alignments by their new columns, in column order; those of deleted
    // columns are dropped.
    t.columnAlignments.clear();
    for (const auto& [column, alignment] : before.columnAlignments)
      if (column >= 0 && column < before.Cols() && placeOf[size_t(column)] >= 0)
        t.columnAlignments.emplace_back(placeOf[size_t(column)], alignment);
    std::stable_sort(t.columnAlignments.begin(), t.columnAlignments.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (int c = 0; c < n; ++c) {
    const Item& item = items_[size_t(c)];
    if (!item.hasRecord) continue;
    if (item.source >= 0 && item.record == read_[size_t(item.source)]) continue;
    WriteColumn(grid, c, item.record, now);
  }
  return true;
}

// --- the page editor -----------------------------------------------------------

namespace {
bool TitleFits(std::u16string_view title) { return !title.empty() && title.size() <= CQKTab::kMaxTitle; }
}  // namespace

void TabPagesLogic::Load(const CQKTab& tab) {
  pages_ = read_ = TabPageRecords(tab);
  selected_ = pages_.empty() ? -1 : 0;
}

void TabPagesLogic::Select(int index) { selected_ = index >= 0 && index < int(pages_.size()) ? index : -1; }

bool TabPagesLogic::NewPage(std::u16string_view title) {
  if (!TitleFits(title)) return false;
  TabPageRecord page;
  page.backColour = GetSysColour(SysColour::ButtonFace);
  page.title = std::u16string(title);
  pages_.push_back(std::move(page));
  selected_ = int(pages_.size()) - 1;
  return true;
}

bool TabPagesLogic::Rename(int index, std::u16string_view title) {
  if (index < 0 || index >= int(pages_.size()) || !TitleFits(title)) return false;
  pages_[size_t(index)].title = std::u16string(title);
  return true;
}

bool TabPagesLogic::Delete(int index) { return DeleteAt(pages_, selected_, index); }

bool TabPagesLogic::Move(int index, bool up) { return MoveAt(pages_, selected_, index, up); }

std::vector<PropertyRow> TabPagesLogic::Rows() const {
  std::vector<PropertyRow> rows;
  if (selected_ < 0) return rows;
  PropertyRow row;
  row.group = u"外观";
  row.name = u"背景颜色";
  row.type = RowType::Colour;
  row.description = u"指定默认的窗口背景颜色";
  row.value.colour = pages_[size_t(selected_)].backColour;
  row.automaticColour = GetSysColour(SysColour::ButtonFace);
  row.Accept();
  rows.push_back(std::move(row));
  return rows;
}

bool TabPagesLogic::ChangeRow(const PropertyRow& row) {
  if (selected_ < 0 || row.name != u"背景颜色") return false;
  const COLORREF c = row.value.colour;
  pages_[size_t(selected_)].backColour = c == kAutomaticColour ? GetSysColour(SysColour::ButtonFace) : c;
  return true;
}

bool TabPagesLogic::Changed() const {
  if (pages_.size() != read_.size()) return true;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].page != read_[i].page || pages_[i].title != read_[i].title ||
        pages_[i].backColour != read_[i].backColour)
      return true;
  return false;
}

bool TabPagesLogic::Record(DesignSurface& design, ControlId tab) const {
  if (!Changed()) return false;
  return design.Stack().RecordCommand(std::make_unique<TabPropertyCommand>(design, tab, read_, pages_));
}
