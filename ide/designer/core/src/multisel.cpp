// The fan-out of a row change to the other selected controls, kind by kind.
#include "designcore/multisel.h"

#include <charconv>
#include <memory>

#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "formmodel/logfont.h"

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::optional<int64_t> ParseWhole(const std::u16string& text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(char(c));
  }
  size_t b = ascii.find_first_not_of(" \t"), e = ascii.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  const char* first = ascii.data() + b;
  const char* last = ascii.data() + e + 1;
  if (*first == '+') ++first;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last) return std::nullopt;
  return v;
}

std::u16string Decimal(int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::optional<std::u16string> PropValue::AsText() const {
  return std::visit(Overload{[](const std::u16string& t) -> std::optional<std::u16string> { return t; },
                             [](const FontText& f) -> std::optional<std::u16string> { return f.v; },
                             [](Colour c) -> std::optional<std::u16string> { return Decimal(c.v); },
                             [](Unsigned u) -> std::optional<std::u16string> { return Decimal(u.v); },
                             [](int32_t n) -> std::optional<std::u16string> { return Decimal(n); },
                             [](bool b) -> std::optional<std::u16string> { return b ? u"True" : u"False"; }},
                    data_);
}

std::optional<int32_t> PropValue::AsInt() const {
  return std::visit(Overload{[](const std::u16string& t) -> std::optional<int32_t> {
                               const auto v = ParseWhole(t);
                               if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
                               return int32_t(*v);
                             },
                             [](const FontText&) -> std::optional<int32_t> { return std::nullopt; },
                             [](Colour c) -> std::optional<int32_t> {
                               if (c.v > uint32_t(INT32_MAX)) return std::nullopt;
                               return int32_t(c.v);
                             },
                             [](Unsigned u) -> std::optional<int32_t> {
                               if (u.v > uint32_t(INT32_MAX)) return std::nullopt;
                               return int32_t(u.v);
                             },
                             [](int32_t n) -> std::optional<int32_t> { return n; },
                             [](bool b) -> std::optional<int32_t> { return b ? 1 : 0; }},
                    data_);
}

std::optional<uint32_t> PropValue::AsUnsigned() const {
  return std::visit(Overload{[](const std::u16string& t) -> std::optional<uint32_t> {
                               const auto v = ParseWhole(t);
                               if (!v || *v < 0 || *v > int64_t(UINT32_MAX)) return std::nullopt;
                               return uint32_t(*v);
                             },
                             [](const FontText&) -> std::optional<uint32_t> { return std::nullopt; },
                             [](Colour c) -> std::optional<uint32_t> { return c.v; },
                             [](Unsigned u) -> std::optional<uint32_t> { return u.v; },
                             [](int32_t n) -> std::optional<uint32_t> {
                               if (n < 0) return std::nullopt;
                               return uint32_t(n);
                             },
                             [](bool b) -> std::optional<uint32_t> { return b ? 1u : 0u; }},
                    data_);
}

std::optional<bool> PropValue::AsFlag() const {
  if (const auto* t = std::get_if<std::u16string>(&data_)) {
    if (*t == u"True" || *t == u"true") return true;
    if (*t == u"False" || *t == u"false") return false;
  }
  if (std::holds_alternative<bool>(data_)) return std::get<bool>(data_);
  const auto n = AsInt();
  if (!n) return std::nullopt;
  return *n != 0;
}

std::optional<LOGFONTW> PropValue::AsFont() const {
  const auto t = AsText();
  if (!t) return std::nullopt;
  return TextToLogFont(*t);
}

namespace {

// One control's step: records through the design's stack when the control has
// a name, else sets the value straight on the record.
struct Step {
  DesignSurface& design;
  ControlNode& node;
  const PropValue& value;
  ApplyOutcome out;

  bool Named() const { return !node.name.empty(); }
  int Kind() const { return node.Kind(); }
  void Record(std::unique_ptr<UNDO::Command> command) {
    if (design.Stack().RecordCommand(std::move(command))) ++out.recorded;
  }
  void Fail() { ++out.failed; }
  template <class Set>
  void Direct(Set&& set) {
    set();
    ++out.direct;
    GetDesignHost().RepaintControl(node.id);
  }

  template <class Set>
  void Tip(const std::u16string& old, Set&& set) {
    const auto t = value.AsText();
    if (!t) return Fail();
    if (Named())
      Record(std::make_unique<CtrlProptyTipInfoCommand>(design, Kind(), node.id, node.name, old, *t));
    else
      Direct([&] { set(*t); });
  }
  void TipMember(::TipMember& m) {
    Tip(m.tip, [&](const std::u16string& t) { m.AssignTip(t); });
  }
  template <class Set>
  void Title(const std::u16string& old, Set&& set) {
    const auto t = value.AsText();
    if (!t) return Fail();
    if (Named())
      Record(std::make_unique<CtrlProptyTitleCommand>(design, Kind(), node.id, node.name, old, *t));
    else
      Direct([&] { set(*t); });
  }
  void WindowText() {
    Title(GetCtrlText(node), [&](const std::u16string& t) { SetCtrlText(node, t); });
  }
  template <class Set>
  void Colour(const char16_t* property, COLORREF old, Set&& set) {
    const auto c = value.AsColour();
    if (!c) return Fail();
    if (Named())
      Record(std::make_unique<CtrlProptyColorCommand>(design, Kind(), node.id, node.name, old, *c, property));
    else
      Direct([&] { set(*c); });
  }
  template <class Set>
  void Font(const LOGFONTW& old, Set&& set) {
    const auto f = value.AsFont();
    if (!f) return Fail();
    if (Named())
      Record(std::make_unique<CtrlProptyFontCommand>(design, Kind(), node.id, node.name, old, *f));
    else
      Direct([&] { set(*f); });
  }
  void FontMember(::FontMember& m) {
    Font(m.font, [&](const LOGFONTW& f) { m.SetLogFont(f); });
  }
  // `always`: recorded even for a control without a name.
  template <class Set>
  void Int(const char16_t* property, int32_t old, Set&& set, bool always = false) {
    const auto n = value.AsInt();
    if (!n) return Fail();
    if (Named() || always)
      Record(std::make_unique<CCtrlProptyIntCommand>(design, Kind(), node.id, node.name, old, *n, property));
    else
      Direct([&] { set(*n); });
  }
  // Recorded as a switch; set directly the value is read as a number, any
  // value but 0 being on.
  template <class Set>
  void Flag(const char16_t* property, Set&& set, bool always = false) {
    if (Named() || always) {
      const auto b = value.AsFlag();
      if (!b) return Fail();
      Record(std::make_unique<CtrlProptyLogicCommand>(design, Kind(), node.id, node.name, *b, property));
    } else {
      const auto n = value.AsInt();
      if (!n) return Fail();
      Direct([&] { set(*n != 0); });
    }
  }
  void Enabled(EnabledMember& m) {
    Flag(u"有效", [&](bool on) { m.SetEnabled(on); });
  }
};

void ApplyToStatic(Step& s, CQKStatic& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.Tip(c.tip, [&](const std::u16string& t) { c.tip = t; });
    case PROP_TEXT: return s.WindowText();
    case PROP_BACK_COLOR: return s.Colour(u"标签背景颜色", c.backColour, [&](COLORREF v) { c.SetBackColor(v); });
    case PROP_TEXT_COLOR: return s.Colour(u"字体颜色", c.textColour, [&](COLORREF v) { c.textColour = v; });
    case PROP_FONT: return s.Font(c.GetLogFont(), [&](const LOGFONTW& f) { c.SetLogFont(f); });
    case PROP_ALIGN: return s.Int(u"对齐", c.alignment, [](int32_t) {}, true);
    case PROP_TRANSPARENT: return s.Flag(u"背景透明", [](bool) {}, true);
    default: return;
  }
}

void ApplyToButton(Step& s, CQKButton& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_TEXT: return s.WindowText();
    case PROP_FONT: return s.FontMember(c);
    case PROP_DEFAULT_CTRL: return s.Flag(u"默认按钮", [&](bool on) { c.defaultButton = on; });
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_MULTILINE: return s.Flag(u"多行", [&](bool on) { c.SetMultiLine(on); });
    default: return;
  }
}

void ApplyToEdit(Step& s, CQKEdit& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_TEXT: return s.WindowText();
    case PROP_BACK_COLOR: return s.Colour(u"背景颜色", c.backColour, [&](COLORREF v) { c.backColour = v; });
    case PROP_TEXT_COLOR: return s.Colour(u"文本颜色", c.textColour, [&](COLORREF v) { c.textColour = v; });
    case PROP_FONT: return s.FontMember(c);
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_MULTILINE: return s.Flag(u"多行", [&](bool on) { c.SetMultiLine(on); });
    case PROP_PASSWORD: return s.Flag(u"密文", [&](bool on) { c.SetPassword(on); });
    case PROP_READONLY: return s.Flag(u"只读", [&](bool on) { c.SetReadOnly(on); });
    case PROP_NUMBER: return s.Flag(u"数字", [&](bool on) { c.SetNumber(on); });
    case PROP_VSCROLL: return s.Flag(u"垂直滚动条", [&](bool on) { c.SetVScroll(on); });
    case PROP_HSCROLL: return s.Flag(u"水平滚动条", [&](bool on) { c.SetHScroll(on); });
    case PROP_ALIGN: return s.Int(u"对齐", c.alignment, [&](int32_t n) { c.SetAlignment(uint32_t(n)); });
    default: return;
  }
}

template <class Choice>
void ApplyToChoice(Step& s, Choice& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_TITLE: return s.WindowText();
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_GROUP:
      if constexpr (std::is_same_v<Choice, CQKRadio>) s.Flag(u"分组", [&](bool on) { c.SetGroup(on); });
      return;
    // The selected state is the switch with no name.
    case PROP_CHECKED: return s.Flag(u"", [&](bool on) { c.SetCheck(on); });
    case PROP_LEFT_TEXT: return s.Flag(u"标题居左", [&](bool on) { c.SetLeftText(on); });
    default: return;
  }
}

void ApplyToComboBox(Step& s, CQKComboBox& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_DROPDOWN: return s.Flag(u"下拉模式", [&](bool on) { c.dropDown = on ? 1 : 0; });
    case PROP_INIT_SEL:
      if (s.Named()) {
        // The old value is the stored one brought within the items, which is also selected.
        const int32_t old = c.ApplyInitialSel();
        return s.Int(u"初始选项", old, [](int32_t) {});
      }
      return s.Int(u"初始选项", 0, [&](int32_t n) { c.SetInitialSel(n); });
    default: return;  // the items are never carried over
  }
}

void ApplyToGroupBox(Step& s, CQKGroupBox& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_TITLE: return s.Title(c.title, [&](const std::u16string& t) { c.AssignTitle(t); });
    case PROP_BACK_COLOR: return s.Colour(u"背景颜色", c.backColour, [&](COLORREF v) { c.SetBackColor(v); });
    case PROP_TITLE_BACK_COLOR:
      return s.Colour(u"标题背景颜色", c.titleBackColour, [&](COLORREF v) { c.SetTitleBackColor(v); });
    case PROP_BORDER_COLOR: return s.Colour(u"边框颜色", c.borderColour, [&](COLORREF v) { c.SetBorderColor(v); });
    case PROP_TEXT_COLOR: return s.Colour(u"字体颜色", c.textColour, [&](COLORREF v) { c.SetTextColor(v); });
    case PROP_FONT: return s.Font(c.font, [&](const LOGFONTW& f) { ApplyLogFontToCtrl(c, f); });
    case PROP_ALIGN: return s.Int(u"对齐", c.alignment, [&](int32_t n) { c.SetAlignment(n); });
    case PROP_WINDOW_STYLE: return s.Int(u"窗口风格", c.windowStyle, [&](int32_t n) { c.SetWindowStyle(n); });
    default: return;
  }
}

void ApplyToListBox(Step& s, CQKListBox& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_TITLE: return s.Title(c.text, [&](const std::u16string& t) { c.text = t; });
    case PROP_DEFAULT_SCROLL: return s.Flag(u"默认滚动", [&](bool on) { c.defaultScroll = on; });
    case PROP_ENABLED: return s.Enabled(c);
    default: return;  // the items are never carried over
  }
}

// The picture takes its image's size again when sizing to the image is on.
void RefreshPicture(ControlNode& node) {
  CQKPicture& p = *node.As<CQKPicture>();
  const std::u16string name = p.imageName;
  p.SetImage(name, &node.rect);
  GetDesignHost().RepaintControl(node.id);
}

void ApplyToPicture(Step& s, CQKPicture& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_IMAGE_NAME:
      return s.Title(c.imageName, [&](const std::u16string& t) { c.AssignImage(t, &s.node.rect); });
    case PROP_AUTO_SIZE: {
      const int before = s.out.failed;
      s.Flag(u"自适应大小", [&](bool on) { c.autoSize = on; });
      if (s.out.failed == before) RefreshPicture(s.node);
      return;
    }
    default: return;
  }
}

void ApplyToBrowse(Step& s, CQKBrowse& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_BROWSE_MODE: {
      const auto t = s.value.AsText();
      if (!t) return s.Fail();
      if (s.Named()) {
        // Exactly these two texts; any other records nothing.
        if (*t != u"文件" && *t != u"文件夹") return;
        s.Record(std::make_unique<CtrlProptyLogicCommand>(s.design, s.Kind(), s.node.id, s.node.name, *t == u"文件",
                                                          u"浏览模式"));
      } else {
        s.Direct([&] { c.SetBrowseMode(*t == u"文件" ? BROWSE_MODE_FILE : BROWSE_MODE_FOLDER); });
      }
      return;
    }
    default: return;
  }
}

void ApplyToHotKey(Step& s, CQKHotKeyCtrl& c, PROP_ID id) {
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_ENABLED: return s.Enabled(c);
    case PROP_HOTKEY: {
      const auto u = s.value.AsUnsigned();
      if (!u) return s.Fail();
      const uint16_t key = uint16_t(*u & 0xFF), mods = uint16_t((*u >> 8) & 0xFF);
      if (s.Named())
        s.Record(std::make_unique<CtrlProptyInfoCommand>(s.design, s.node.id, key, mods));
      else
        s.Direct([&] { c.SetHotKey(key, mods); });
      return;
    }
    case PROP_MODE: return s.Int(u"模式", c.mode, [&](int32_t n) { c.mode = n; });
    default: return;
  }
}

void ApplyToGrid(Step& s, CGridCtrl& c, PROP_ID id) {
  TableModel& t = c.table;
  switch (id) {
    case PROP_TIP: return s.TipMember(c);
    case PROP_FONT: return s.FontMember(c);
    case PROP_CHECKED: return s.Flag(u"选中", [&](bool on) { GridSetSelectionEnabled(c, on); });
    case PROP_CELL_BACK_COLOR:
      return s.Colour(u"普通项背景颜色", t.cellBackColour, [&](COLORREF v) { t.cellBackColour = v; });
    case PROP_CELL_TEXT_COLOR:
      return s.Colour(u"普通项文本颜色", t.cellTextColour, [&](COLORREF v) { t.cellTextColour = v; });
    case PROP_FIXED_BACK_COLOR:
      return s.Colour(u"固定项背景颜色", t.fixedBackColour, [&](COLORREF v) { SetGridFixedBkColour(c, v); });
    case PROP_FIXED_TEXT_COLOR:
      return s.Colour(u"固定项文本颜色", t.fixedTextColour, [&](COLORREF v) { SetGridFixedTextColour(c, v); });
    case PROP_VGRID: return s.Flag(u"垂直网格", [&](bool on) { c.ShowVertGridLines(on); });
    case PROP_HGRID: return s.Flag(u"水平网格", [&](bool on) { c.ShowHorzGridLines(on); });
    case PROP_SORT: return s.Flag(u"排序", [&](bool on) { t.sortOnClick = on; });
    case PROP_FILL: return s.Flag(u"填充", [&](bool on) { FillTable(c, s.node.rect, on); });
    case PROP_ROWS: {
      s.Int(u"行数", t.Rows(), [&](int32_t n) { t.SetRowCount(n); });
      // New rows take their columns' cell types.
      c.ApplyColumnCellTypes();
      GetDesignHost().RepaintControl(s.node.id);
      return;
    }
    case PROP_COLS:
      s.Int(u"列数", t.Cols(), [&](int32_t n) { t.SetColumnCount(n); });
      if (const auto n = s.value.AsInt()) c.SetDefaultColumnTitles(*n);
      return;
    case PROP_FIXED_ROWS: return s.Int(u"固定行数", t.FixedRows(), [&](int32_t n) { t.SetFixedRowCount(n); });
    case PROP_FIXED_COLS: return s.Int(u"固定列数", t.FixedCols(), [&](int32_t n) { t.SetFixedColumnCount(n); });
    case PROP_FIXED_ROW_SELECT: return s.Flag(u"固定行选中", [&](bool on) { t.fixedRowSelection = on; });
    case PROP_FIXED_COL_SELECT: return s.Flag(u"固定列选中", [&](bool on) { t.fixedColSelection = on; });
    case PROP_LIST_MODE: return s.Flag(u"列表模式", [&](bool on) { t.listMode = on; });
    default: return;
  }
}

void ApplyByKind(Step& s, PROP_ID id) {
  ControlNode& n = s.node;
  switch (n.Kind()) {
    case CTRL_STATIC: return ApplyToStatic(s, *n.As<CQKStatic>(), id);
    case CTRL_BUTTON: return ApplyToButton(s, *n.As<CQKButton>(), id);
    case CTRL_EDIT: return ApplyToEdit(s, *n.As<CQKEdit>(), id);
    case CTRL_RADIO: return ApplyToChoice(s, *n.As<CQKRadio>(), id);
    case CTRL_CHECK: return ApplyToChoice(s, *n.As<CQKCheck>(), id);
    case CTRL_COMBOBOX: return ApplyToComboBox(s, *n.As<CQKComboBox>(), id);
    case CTRL_GROUP: return ApplyToGroupBox(s, *n.As<CQKGroupBox>(), id);
    case CTRL_LIST: return ApplyToListBox(s, *n.As<CQKListBox>(), id);
    case CTRL_PROGRESS:
      if (id == PROP_TIP) return s.TipMember(*n.As<CQKProgress>());
      if (id == PROP_VERTICAL) return s.Flag(u"垂直", [&](bool on) { n.As<CQKProgress>()->SetVertical(on); });
      return;
    case CTRL_DATE:
      if (id == PROP_TIP) return s.TipMember(*n.As<CQKDate>());
      if (id == PROP_ENABLED) return s.Enabled(*n.As<CQKDate>());
      return;
    case CTRL_PICTURE: return ApplyToPicture(s, *n.As<CQKPicture>(), id);
    case CTRL_SLIDER:
      if (id == PROP_TIP) return s.TipMember(*n.As<CQKSlider>());
      if (id == PROP_ENABLED) return s.Enabled(*n.As<CQKSlider>());
      if (id == PROP_VERTICAL) return s.Flag(u"垂直", [&](bool on) { n.As<CQKSlider>()->SetVertical(on); });
      return;
    case CTRL_PATH: return ApplyToBrowse(s, *n.As<CQKBrowse>(), id);
    case CTRL_TAB:
      // The pages are never carried over.
      if (id == PROP_ENABLED) return s.Enabled(*n.As<CQKTab>());
      if (id == PROP_MULTILINE) return s.Flag(u"多行", [&](bool on) { n.As<CQKTab>()->SetMultiLine(on); });
      return;
    case CTRL_TIMER:
      if (id == PROP_FREQUENCY) {
        const auto u = s.value.AsUnsigned();
        if (!u) return s.Fail();
        CQKTimer& t = *n.As<CQKTimer>();
        if (s.Named())
          s.Record(std::make_unique<CCtrlProptyIntCommand>(s.design, s.Kind(), n.id, n.name, int32_t(t.frequency),
                                                           int32_t(std::min<uint32_t>(*u, INT32_MAX)), u"频率"));
        else
          s.Direct([&] { t.frequency = *u; });
      }
      return;
    case CTRL_HOTKEY: return ApplyToHotKey(s, *n.As<CQKHotKeyCtrl>(), id);
    case CTRL_EXPLORER:
      if (id == PROP_URL) {
        const auto t = s.value.AsText();
        if (!t) return s.Fail();
        CQKExplorer& e = *n.As<CQKExplorer>();
        if (s.Named())
          s.Record(std::make_unique<CCtrlProptyStringCommand>(s.design, s.Kind(), n.id, n.name, e.url, *t, u"URL"));
        else
          s.Direct([&] { e.url = *t; });
      }
      return;
    case CTRL_GRIDCTRL: return ApplyToGrid(s, *n.As<CGridCtrl>(), id);
  }
}

// X坐标 and Y坐标 move keeping the size, 宽度 and 高度 keep the left and top
// edges; always recorded, as one resize through the control's own list.
ApplyOutcome ApplyGeometry(DesignSurface& design, ControlNode& node, PROP_ID id, const PropValue& value) {
  ApplyOutcome out;
  const auto v = value.AsInt();
  if (!v) {
    out.failed = 1;
    return out;
  }
  Rect r = node.rect;
  switch (id) {
    case PROP_X: r.right += *v - r.left; r.left = *v; break;
    case PROP_Y: r.bottom += *v - r.top; r.top = *v; break;
    case PROP_WIDTH: r.right = r.left + *v; break;
    default: r.bottom = r.top + *v; break;
  }
  OwnerRef owner;
  Tracker* tracker = design.GetTracker().FindOwner(node.id, owner) ? design.TrackerOf(owner) : nullptr;
  if (tracker && tracker->RecordResize(node.id, r)) out.recorded = 1;
  return out;
}

void Add(ApplyOutcome& total, const ApplyOutcome& one) {
  total.recorded += one.recorded;
  total.direct += one.direct;
  total.failed += one.failed;
}

}  // namespace

namespace {

ApplyOutcome ApplyToNode(DesignSurface& design, ControlNode& node, PROP_ID id, const PropValue& value) {
  if (id >= PROP_X && id <= PROP_HEIGHT) return ApplyGeometry(design, node, id, value);
  Step step{design, node, value, {}};
  ApplyByKind(step, id);
  return step.out;
}

}  // namespace

ApplyOutcome ApplyPropertyToOthers(DesignSurface& design, ControlId control, PROP_ID id, const PropValue& value) {
  ControlNode* node = design.Model().Find(control);
  if (!node) return {};
  return ApplyToNode(design, *node, id, value);
}

ApplyOutcome ApplyPropertyToSelection(DesignSurface& design, const std::vector<ControlId>& selection,
                                      ControlId edited, PROP_ID id, const PropValue& value) {
  ApplyOutcome total;
  // The commands change values, never the lists: the nodes stay where they are.
  const std::vector<ControlNode*> nodes = design.Model().FindAll(selection);
  for (size_t i = 0; i < selection.size(); ++i) {
    if (selection[i] == edited || !nodes[i] || !CtrlHasProperty(nodes[i]->Kind(), id)) continue;
    Add(total, ApplyToNode(design, *nodes[i], id, value));
  }
  return total;
}
