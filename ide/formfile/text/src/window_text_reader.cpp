// Reading a window text into the control model: the takers over a line's
// rest, the property applier of each kind and the reader of lines and page
// blocks. Malformed text never stops the reader; it keeps what it has read.
#include <algorithm>
#include <array>
#include <limits>

#include "formtext/line_reader.h"
#include "formtext/window_text.h"

int32_t g_ownCookie = 0;
int32_t g_useLocalIE = 0;

namespace {

using View = std::u16string_view;

View Trimmed(View s) {
  TrimLineSpace(s);
  return s;
}

int64_t ReadClamped(View v, int64_t lo, int64_t hi) {
  size_t i = 0;
  while (i < v.size() && IsLineSpace(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) negative = v[i++] == u'-';
  int64_t n = 0;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
    n = n * 10 + (v[i] - u'0');
    if (n > (int64_t(1) << 33)) n = int64_t(1) << 33;  // saturated well past both limits
  }
  if (negative) n = -n;
  return std::clamp(n, lo, hi);
}

bool Flag(std::u16string_view v) { return ReadWindowTextNumber(v) != 0; }

// A value the format writes verbatim (tips, picture names, URLs, face
// names), kept only as far as it reads back as itself: up to a bar outside a
// double-quoted run, and before a run that is never closed. So the model
// never holds a value whose line would read back differently.
std::u16string Writable(std::u16string_view v) {
  size_t runStart = std::u16string_view::npos;
  for (size_t i = 0; i < v.size(); ++i) {
    const char16_t c = v[i];
    if (runStart != std::u16string_view::npos) {
      if (c == u'\\' && i + 1 < v.size() && (v[i + 1] == u'"' || v[i + 1] == u'\\')) ++i;
      else if (c == u'"') runStart = std::u16string_view::npos;
    } else if (c == u'"') {
      runStart = i;
    } else if (c == u'|') {
      return std::u16string(v.substr(0, i));
    }
  }
  return std::u16string(v.substr(0, std::min(runStart, v.size())));
}

// The fields of a font value: the opening parenthesis dropped, `count` - 1
// fields each cut at its comma, the last one up to the closing parenthesis.
// At most 14 fields; those past `count` stay empty.
std::array<View, 14> FontFields(View raw, size_t count) {
  View rest = Trimmed(raw);
  if (!rest.empty()) rest.remove_prefix(1);
  std::array<View, 14> fields{};
  for (size_t i = 0; i + 1 < count; ++i) {
    TrimLineSpace(rest);
    const size_t comma = rest.find(u',');
    if (comma == View::npos) continue;
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  TrimLineSpace(rest);
  const size_t close = rest.find(u')');
  if (close != View::npos) fields[count - 1] = rest.substr(0, close);
  return fields;
}

LOGFONTW ReadLogFontValue(View raw) {
  const auto f = FontFields(raw, 14);
  LOGFONTW font;
  int32_t* wide[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
  uint8_t* bytes[] = {&font.lfItalic,        &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                      &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (int i = 0; i < 5; ++i) *wide[i] = ReadWindowTextNumber(f[i]);
  for (int i = 0; i < 8; ++i) *bytes[i] = uint8_t(ReadWindowTextNumber(f[5 + i]) & 0xFF);
  font.SetFaceName(Writable(f[13].substr(0, 31)));
  return font;
}

void ApplyLabelFont(CQKStatic& label, View raw) {
  const auto f = FontFields(raw, 5);
  label.backColour = f[2] == u"FFFFFFFF" ? GetSysColour(SysColour::ButtonFace) : ReadWindowTextColour(f[2]);
  if (!label.transparent) label.opaque = true;
  label.bold = label.italic = label.underline = label.strikeOut = label.antialias = false;
  std::u16string face = Writable(f[0].substr(0, 31));
  label.SetFontSpec(std::move(face), ReadWindowTextNumber(f[3]), ReadWindowTextColour(f[1]),
                    uint32_t(ReadWindowTextNumber(f[4])));
  // The flag word's alignment bit and 对齐 describe one alignment; a line
  // without 对齐 keeps the font's.
  label.alignment = label.centred ? 1 : label.right ? 2 : 0;
}

// A column name: trimmed, its two quotes dropped, \" and \\ undone.
std::u16string ReadColumnName(View raw) {
  const View v = Trimmed(raw);
  if (v.size() < 2) return {};
  std::u16string out;
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] == u'\\' && i + 2 < v.size() && (v[i + 1] == u'"' || v[i + 1] == u'\\')) ++i;
    out += v[i];
  }
  return out;
}

// Where a run of text ends that may hold double-quoted parts: at the first
// `end` unit outside a quoted run, or the text's size. Inside a run \" and
// \\ are escapes.
size_t QuotedRunEnd(View text, size_t from, char16_t end) {
  bool quoted = false;
  size_t i = from;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (quoted) {
      if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'"' || text[i + 1] == u'\\')) ++i;
      else if (c == u'"') quoted = false;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == end) {
      break;
    }
  }
  return std::min(i, text.size());
}

bool TakeKeyValue(View& rest, View& key, View& value) {
  if (rest.empty() || rest[0] == u' ') return false;
  if (rest[0] == u'|') {
    rest.remove_prefix(1);
    return false;
  }
  const size_t colon = rest.find(u':');
  if (colon == View::npos) return false;
  key = rest.substr(0, colon);
  const size_t i = QuotedRunEnd(rest, colon + 1, u'|');
  value = rest.substr(colon + 1, i - colon - 1);
  rest.remove_prefix(std::min(rest.size(), i + 1));
  return true;
}

bool TakeListItem(View& value, View& item) {
  const size_t i = QuotedRunEnd(value, 0, u';');
  item = value.substr(0, i);
  value.remove_prefix(std::min(value.size(), i + 1));
  return !item.empty();
}

bool TakeSubKeyValue(View& item, View& key, View& value) {
  if (item.empty()) return false;
  // The key ends at the first colon outside a quoted run; without one the item ends.
  const size_t i = QuotedRunEnd(item, 0, u':');
  if (i >= item.size()) {
    item = View();
    return false;
  }
  key = item.substr(0, i);
  const size_t j = QuotedRunEnd(item, i + 1, u',');
  value = item.substr(i + 1, j - i - 1);
  item.remove_prefix(std::min(item.size(), j + 1));
  return !value.empty();
}

void ApplyColumns(CGridCtrl& grid, View value) {
  TableModel& t = grid.table;
  for (int c = 0; c < t.Cols(); ++c) {
    View item;
    if (!TakeListItem(value, item)) break;
    View key, v;
    while (TakeSubKeyValue(item, key, v)) {
      GridCell* header = t.Cell(0, c);
      if (key == u"列名") {
        if (header) header->text = ReadColumnName(v);
      } else if (key == u"只读") {
        if (header) header->readOnly = Flag(v);
      } else if (key == u"列宽") {
        t.SetColumnWidth(c, ReadWindowTextNumber(v));
      } else if (key == u"对齐") {
        grid.SetColumnAlignment(c, ReadWindowTextNumber(v));
      } else if (key == u"类型") {
        const int32_t type = ReadWindowTextNumber(v);
        if (type < GRIDCELL_TEXT || type > GRIDCELL_NUMERIC) continue;
        const bool readOnly = header && header->readOnly;
        for (int r = 0; r < t.Rows(); ++r) {
          GridCell* cell = t.Cell(r, c);
          cell->data = type;
          if (type == GRIDCELL_TEXT) {
            cell->type = GRIDCELL_TEXT;
          } else if (r >= t.FixedRows() && c >= t.FixedCols() && !(type == GRIDCELL_COMBO && readOnly)) {
            cell->type = type;
          }
        }
      }
    }
  }
}

void ApplyTable(CGridCtrl& g, View key, View v) {
  TableModel& t = g.table;
  if (key == u"行数") t.SetRowCount(ReadWindowTextNumber(v));
  else if (key == u"列数") t.SetColumnCount(ReadWindowTextNumber(v));
  else if (key == u"固定行数") t.SetFixedRowCount(ReadWindowTextNumber(v));
  else if (key == u"固定列数") t.SetFixedColumnCount(ReadWindowTextNumber(v));
  else if (key == u"文本颜色") t.cellTextColour = ReadWindowTextColour(v);
  else if (key == u"背景颜色") t.cellBackColour = ReadWindowTextColour(v);
  else if (key == u"固定项文本颜色") SetGridFixedTextColour(g, ReadWindowTextColour(v));
  else if (key == u"固定项背景颜色") SetGridFixedBkColour(g, ReadWindowTextColour(v));
  else if (key == u"水平网格") g.ShowHorzGridLines(Flag(v));
  else if (key == u"垂直网格") g.ShowVertGridLines(Flag(v));
  else if (key == u"可编辑") t.editable = Flag(v);
  else if (key == u"排序") t.sortOnClick = Flag(v);
  else if (key == u"填充") g.SetFill(Flag(v));
  else if (key == u"选中") GridSetSelectionEnabled(g, Flag(v));
  else if (key == u"固定行选中") t.fixedRowSelection = Flag(v);
  else if (key == u"固定列选中") t.fixedColSelection = Flag(v);
  else if (key == u"列表模式") t.SetListMode(Flag(v));
  else if (key == u"字体") g.SetLogFont(ReadLogFontValue(v));
  else if (key == u"列属性") ApplyColumns(g, v);
  else if (key == u"提示") g.AssignTip(Writable(v));
}

// One entry on a control's record.
struct EntryApplier {
  View key;
  View v;

  int32_t Num() const { return ReadWindowTextNumber(v); }
  bool On() const { return Flag(v); }
  COLORREF Colour() const { return ReadWindowTextColour(v); }

  void operator()(CQKStatic& c) const {
    if (key == u"字体") ApplyLabelFont(c, v);
    else if (key == u"对齐") c.SetAlignment(Num());
    else if (key == u"背景透明") c.SetTransparent(On());
    else if (key == u"提示") c.tip = Writable(v);
  }
  void operator()(CQKButton& c) const {
    if (key == u"多行") c.SetMultiLine(On());
    else if (key == u"默认按钮") c.defaultButton = On();
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"字体") c.SetLogFont(ReadLogFontValue(v));
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKEdit& c) const {
    if (key == u"有效") c.SetEnabled(On());
    else if (key == u"多行") c.SetMultiLine(On());
    else if (key == u"密文") c.SetPassword(On());
    else if (key == u"数字") c.SetNumber(On());
    else if (key == u"只读") c.SetReadOnly(On());
    else if (key == u"文本颜色") c.textColour = Colour();
    else if (key == u"背景颜色") c.backColour = Colour();
    else if (key == u"垂直") c.SetVScroll(On());
    else if (key == u"水平") c.SetHScroll(On());
    else if (key == u"对齐") c.SetAlignment(uint32_t(Num()));
    else if (key == u"字体") c.SetLogFont(ReadLogFontValue(v));
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  template <CTRL_KIND K>
  bool Choice(ChoiceBase<K>& c) const {
    if (key == u"是否选中") c.SetCheck(On());
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"标题居左") c.SetLeftText(On());
    else if (key == u"提示") c.AssignTip(Writable(v));
    else return false;
    return true;
  }
  void operator()(CQKRadio& c) const {
    if (!Choice(c) && key == u"分组") c.SetGroup(On());
  }
  void operator()(CQKCheck& c) const { Choice(c); }
  void operator()(CQKComboBox& c) const {
    if (key == u"有效") c.SetEnabled(On());
    else if (key == u"下拉模式") c.dropDown = Num();
    else if (key == u"初始选项") c.SetInitialSel(Num());
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKGroupBox& c) const {
    if (key == u"对齐") c.SetAlignment(Num());
    else if (key == u"边框颜色") c.SetBorderColor(Colour());
    else if (key == u"标题背景颜色") c.SetBackColors(Colour(), c.backColour);
    else if (key == u"客户区颜色") c.SetBackColors(c.titleBackColour, Colour());
    else if (key == u"标题颜色") c.SetTextColor(Colour());
    else if (key == u"分组框模式") c.SetWindowStyle(Num());
    else if (key == u"字体") c.SetLogFontFields(ReadLogFontValue(v));
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKListBox& c) const {
    if (key == u"有效") c.SetEnabled(On());
    else if (key == u"默认滚动") c.defaultScroll = On();
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKProgress& c) const {
    if (key == u"垂直") c.SetVertical(On());
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKDate& c) const {
    if (key == u"有效") c.SetEnabled(On());
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKPicture& c) const {
    // The name is kept even when the picture is missing: opening and saving
    // must not drop it. The painter shows no picture then.
    if (key == u"图片名称") c.imageName = Writable(v);
    else if (key == u"自适应大小") c.autoSize = On();
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKSlider& c) const {
    if (key == u"垂直") c.SetVertical(On());
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKBrowse& c) const {
    if (key == u"浏览模式") c.browseMode = Num() == BROWSE_MODE_FILE ? BROWSE_MODE_FILE : BROWSE_MODE_FOLDER;
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKTab& c) const {
    if (key == u"有效") c.SetEnabled(On());
    else if (key == u"多行") c.SetMultiLine(On());
    // 页数 is accepted and has no effect: the pages come from the block.
  }
  void operator()(CQKTimer& c) const {
    if (key == u"频率") c.frequency = uint32_t(Num());
  }
  void operator()(CQKHotKeyCtrl& c) const {
    if (key == u"虚拟键值") c.virtualKey = uint16_t(Num() & 0xFFFF);
    else if (key == u"模态值") c.modifiers = uint16_t(Num() & 0xFFFF);
    else if (key == u"有效") c.SetEnabled(On());
    else if (key == u"模式") c.mode = Num();
    else if (key == u"提示") c.AssignTip(Writable(v));
  }
  void operator()(CQKExplorer& c) const {
    if (key == u"URL") c.url = Writable(v);
  }
  void operator()(CGridCtrl& c) const { ApplyTable(c, key, v); }
};

bool IsKindWord(View word, CTRL_KIND& kind) {
  static const auto kKeywords = [] {
    std::array<View, kCtrlKindCount> words;
    for (int k = 0; k < kCtrlKindCount; ++k) words[k] = KindKeyword(k);
    return words;
  }();
  // Most words differ from a keyword in their length or first unit.
  for (int k = 0; k < kCtrlKindCount; ++k)
    if (kKeywords[k].size() == word.size() && !word.empty() && kKeywords[k][0] == word[0] && kKeywords[k] == word) {
      kind = CTRL_KIND(k);
      return true;
    }
  return false;
}

std::u16string TakeQuoted(View& rest) {
  TrimLineSpace(rest);
  if (rest.empty() || rest[0] != u'"') return {};
  std::u16string out;
  // Runs between escapes are copied whole, up to the title limit.
  auto append = [&out](View run) { out.append(run.substr(0, kMaxTitleUnits - std::min(out.size(), kMaxTitleUnits))); };
  size_t from = 1, i = 1;
  for (; i < rest.size(); ++i) {
    const char16_t c = rest[i];
    if (c == u'"') {
      append(rest.substr(from, i - from));
      from = ++i;
      break;
    }
    if (c == u'\\' && i + 1 < rest.size() && (rest[i + 1] == u'"' || rest[i + 1] == u'\\')) {
      append(rest.substr(from, i - from));
      from = ++i;  // the escaped unit starts the next run
    }
  }
  if (from < i) append(rest.substr(from, i - from));
  rest.remove_prefix(i);
  return out;
}

std::u16string TakeQuotedPlain(View& rest) {
  TrimLineSpace(rest);
  if (rest.empty() || rest[0] != u'"') {
    const size_t space = rest.find(u' ');
    const View word = rest.substr(0, space);
    rest.remove_prefix(space == View::npos ? rest.size() : space + 1);
    return std::u16string(word);
  }
  const size_t close = rest.find(u'"', 1);
  if (close == View::npos) {
    const View text = rest.substr(1);
    rest = View();
    return DecodeTabPageTitle(text);
  }
  const View text = rest.substr(1, close - 1);
  rest.remove_prefix(std::min(rest.size(), close + 2));
  return DecodeTabPageTitle(text);
}

void TakeItemList(View& rest, std::vector<std::u16string>& items) {
  TrimLineSpace(rest);
  if (rest.empty() || rest[0] != u'"') return;
  std::u16string item;
  size_t i = 1;
  for (; i < rest.size(); ++i) {
    char16_t c = rest[i];
    if (c == u'"') {
      ++i;
      break;
    }
    if (c == u'|') {
      if (!item.empty()) items.push_back(std::move(item));
      item.clear();
      continue;
    }
    if (c == u'\\' && i + 1 < rest.size() && (rest[i + 1] == u'"' || rest[i + 1] == u'\\' || rest[i + 1] == u'|'))
      c = rest[++i];
    if (item.size() < kMaxItemUnits) item += c;
  }
  rest.remove_prefix(i);
}

bool TakeRect(View& rest, Rect& rect) {
  TrimLineSpace(rest);
  rect = Rect{};
  int* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  for (int f = 0; f < 4; ++f) {
    const char16_t delimiter = f < 3 ? u',' : u' ';
    // The usual field, an optional minus and at most nine digits right up
    // to its delimiter, is read as it is scanned: the same number the full
    // reading below gives it.
    {
      size_t i = rest.empty() || rest[0] != u'-' ? 0 : 1;
      const size_t digits = i;
      int32_t n = 0;
      while (i < rest.size() && i - digits < 9 && rest[i] >= u'0' && rest[i] <= u'9') n = n * 10 + (rest[i++] - u'0');
      if (i < rest.size() && rest[i] == delimiter) {
        *fields[f] = digits ? -n : n;
        rest.remove_prefix(i + 1);
        continue;
      }
    }
    // A field before a comma ends there, and is faulty when a blank or the
    // end of the line comes first; the last one ends at a blank.
    size_t end = 0;
    if (f < 3) {
      while (end < rest.size() && rest[end] != u',' && rest[end] != u' ') ++end;
      if (end == rest.size() || rest[end] == u' ') end = View::npos;
    } else {
      end = rest.find(u' ');
    }
    if (end == View::npos) {
      // The numbers before the fault are kept; this one is read as far as it goes.
      const size_t stop = std::min(rest.find(u' '), rest.size());
      *fields[f] = ReadWindowTextNumber(rest.substr(0, stop));
      rest.remove_prefix(stop == rest.size() ? stop : stop + 1);
      return false;
    }
    *fields[f] = ReadWindowTextNumber(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return true;
}

void ApplyProperties(ControlNode& node, View& rest) {
  View key, value;
  while (TakeKeyValue(rest, key, value)) std::visit(EntryApplier{key, value}, node.record);
  if (auto* grid = node.As<CGridCtrl>()) {
    if (!grid->table.fill)
      for (int r = 0; r < grid->table.Rows(); ++r) grid->table.SetRowHeight(r, TableModel::kDefaultRowHeight);
  }
}

void ApplyProperties(WindowRecord& window, View& rest) {
  View key, value;
  while (TakeKeyValue(rest, key, value)) {
    if (key == u"最小化") window.minimizeBox = Flag(value);
    else if (key == u"最大化") window.maximizeBox = Flag(value);
    else if (key == u"背景颜色") {
      const COLORREF c = ReadWindowTextColour(value);
      // The number clamps to 2147483647, which the surface takes as black.
      window.backColour = c >= 0x7FFFFFFFu ? 0 : c;
    } else if (key == u"背景图片") window.backImage = Writable(value);
    else if (key == u"独立Cookie") g_ownCookie = Flag(value) ? 1 : 0;
    else if (key == u"使用本地IE") g_useLocalIE = Flag(value) ? 1 : 0;
  }
}

// A node made by MakeNode right in the list's storage: emplace_back takes
// it through the conversion, which builds the node in place.
struct NewNode {
  CTRL_KIND kind;
  const Rect& rect;
  View name;
  operator ControlNode() const { return MakeNode(kind, rect, std::u16string(name)); }
};

// A control line after its kind word, appended to the list; false when the
// line gives no control.
bool ReadControlLine(CTRL_KIND kind, View& rest, ControlList& list) {
  const View name = TakeWordBeforeSpace(rest);
  // A line cut before the end of its name gives no control: a nameless one
  // could not be written back as a line of the format.
  if (name.empty()) return false;
  std::u16string title;
  std::vector<std::u16string> items;
  switch (kind) {
    case CTRL_STATIC: case CTRL_GROUP: case CTRL_BUTTON: case CTRL_EDIT: case CTRL_RADIO: case CTRL_CHECK:
      title = TakeQuoted(rest);
      break;
    case CTRL_LIST:
      title = TakeQuoted(rest);
      TakeItemList(rest, items);
      break;
    case CTRL_COMBOBOX:
      TakeItemList(rest, items);
      break;
    default:
      break;
  }
  Rect rect;
  TakeRect(rest, rect);
  ControlNode& node = list.emplace_back(NewNode{kind, rect, name});
  if (auto* grid = node.As<CGridCtrl>()) {
    // The text leaves the two fixed selections out only when they are on.
    grid->table.fixedRowSelection = true;
    grid->table.fixedColSelection = true;
  }
  if (!title.empty()) SetCtrlText(node, std::move(title));
  if (auto* b = node.As<CQKButton>()) b->name = name;
  if (auto* c = node.As<CQKComboBox>()) c->items = std::move(items);
  if (auto* l = node.As<CQKListBox>()) l->items = std::move(items);
  ApplyProperties(node, rest);
  return true;
}

constexpr View kPageEnd = u"选项卡页面结束";

// The lines from the reader's place up to the page's end line or the end of
// the text: as many controls at most as the page can hold.
size_t CountPageLines(LINE_VIEW_READER reader) {
  size_t count = 0;
  View line;
  while (ReadNextLine(reader, line) && line != kPageEnd) ++count;
  return count;
}

void ReadPageBlock(LINE_VIEW_READER& reader, CQKTab& tab) {
  View line;
  while (ReadNextLine(reader, line)) {
    if (line == u"选项卡结束") break;
    View rest = line;
    TakeWord(rest);
    Page& page = tab.AddPage(TakeQuotedPlain(rest));
    View key, value;
    for (;;) {
      if (!rest.empty() && rest[0] == u' ') rest.remove_prefix(1);
      if (!TakeKeyValue(rest, key, value)) break;
      if (key == u"背景颜色") page.backColour = ReadWindowTextColour(value);
      else if (key == u"背景图片") page.backImage = Writable(value);
    }
    page.nodes.reserve(CountPageLines(reader));
    bool pageEnded = false;
    while (ReadNextLine(reader, line)) {
      if (line == kPageEnd) {
        pageEnded = true;
        break;
      }
      View r = line;
      CTRL_KIND kind;
      if (IsKindWord(TakeWord(r), kind) && kind != CTRL_TAB && kind != CTRL_TIMER)
        ReadControlLine(kind, r, page.nodes);
    }
    if (!pageEnded) break;  // the text ended inside the page
  }
  // The last page is selected and shown; with no page nothing is.
  if (tab.GetPageCount() > 0) tab.SelectPage(tab.GetPageCount() - 1);
}

// The string forms of the takers run the view forms over the rest and then
// keep what they left of it. The string outputs are assigned only where the
// view form assigns its own.
template <typename Take>
auto OverString(std::u16string& rest, Take take) {
  View view = rest;
  auto result = take(view);
  rest = std::u16string(view);
  return result;
}

template <typename Take>
bool PairOverString(std::u16string& text, std::u16string& key, std::u16string& value, Take take) {
  View view = text, k = key, v = value;
  const bool taken = take(view, k, v);
  std::u16string keyText(k), valueText(v);
  key = std::move(keyText);
  value = std::move(valueText);
  text = std::u16string(view);
  return taken;
}

}  // namespace

std::u16string EncodeTabPageTitle(std::u16string_view title) {
  std::u16string out(title);
  for (char16_t& c : out) {
    if (c == u'\\') c = u'\u00FF';
    else if (c == u'\'') c = u'\u00FE';
    else if (c == u'"') c = u'\u00FD';
  }
  return out;
}

std::u16string DecodeTabPageTitle(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c == u'\u00FF') c = u'\\';
    else if (c == u'\u00FE') c = u'\'';
    else if (c == u'\u00FD') c = u'"';
  }
  return out;
}

int32_t ReadWindowTextNumber(std::u16string_view value) {
  return int32_t(ReadClamped(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ReadWindowTextColour(std::u16string_view value) {
  // Negative numbers keep their 32-bit pattern, so -1 and 4294967295 agree.
  return uint32_t(ReadClamped(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
}

std::u16string TakeQuoted(std::u16string& rest) {
  return OverString(rest, [](View& v) { return TakeQuoted(v); });
}

std::u16string TakeQuotedPlain(std::u16string& rest) {
  return OverString(rest, [](View& v) { return TakeQuotedPlain(v); });
}

void TakeItemList(std::u16string& rest, std::vector<std::u16string>& items) {
  OverString(rest, [&items](View& v) {
    TakeItemList(v, items);
    return 0;
  });
}

bool TakeRect(std::u16string& rest, Rect& rect) {
  return OverString(rest, [&rect](View& v) { return TakeRect(v, rect); });
}

bool TakeKeyValue(std::u16string& rest, std::u16string& key, std::u16string& value) {
  return PairOverString(rest, key, value, [](View& r, View& k, View& v) { return TakeKeyValue(r, k, v); });
}

bool TakeListItem(std::u16string& value, std::u16string& item) {
  View view = value, taken;
  const bool any = TakeListItem(view, taken);
  item = std::u16string(taken);
  value = std::u16string(view);
  return any;
}

bool TakeSubKeyValue(std::u16string& item, std::u16string& key, std::u16string& value) {
  return PairOverString(item, key, value, [](View& r, View& k, View& v) { return TakeSubKeyValue(r, k, v); });
}

void ApplyWindowTextProperties(ControlNode& node, std::u16string& rest) {
  OverString(rest, [&node](View& v) {
    ApplyProperties(node, v);
    return 0;
  });
}

void ApplyWindowTextProperties(WindowRecord& window, std::u16string& rest) {
  OverString(rest, [&window](View& v) {
    ApplyProperties(window, v);
    return 0;
  });
}

void ReadWindowText(std::u16string_view text, DesignModel& model) {
  LINE_VIEW_READER reader = InitLineViewReader(text);
  View line;
  if (ReadNextLine(reader, line)) {
    View rest = line;
    TakeWord(rest);
    TakeWordBeforeSpace(rest);
    model.window.title = TakeQuoted(rest);
    Rect r;
    TakeRect(rest, r);
    model.window.clientWidth = r.Width();
    model.window.clientHeight = r.Height();
    ApplyProperties(model.window, rest);
    model.nodes.reserve(model.nodes.size() + size_t(std::count(text.begin(), text.end(), u'\n')));
    while (ReadNextLine(reader, line)) {
      View lineRest = line;
      const View word = TakeWord(lineRest);
      if (word == u"窗口结束") break;
      CTRL_KIND kind;
      if (!IsKindWord(word, kind)) continue;
      if (!ReadControlLine(kind, lineRest, model.nodes)) continue;
      if (kind == CTRL_TAB) ReadPageBlock(reader, *model.nodes.back().As<CQKTab>());
    }
  }
}
