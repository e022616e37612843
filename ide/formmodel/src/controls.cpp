// The setters of the control records, the tab pages and the design model.
#include "formmodel/controls.h"

#include <unordered_map>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> g_nextId{1};
}

ControlId NewControlId() { return g_nextId.fetch_add(1); }
PageId NewPageId() { return g_nextId.fetch_add(1); }

// The label.

bool CQKStatic::SetFontSpec(std::u16string face, int32_t height, COLORREF colour, uint32_t flags) {
  const CQKStatic before = *this;
  faceName = std::move(face);
  fontHeight = height;
  textColour = colour;
  SetFontFlags(flags);
  return !(before == *this);
}

void CQKStatic::SetFontFlags(uint32_t flags) {
  if (flags & 0x01) bold = true;
  if (flags & 0x02) italic = true;
  if (flags & 0x04) underline = true;
  if (flags & 0x08) strikeOut = true;
  if (flags & 0x10) antialias = true;
  centred = left = right = false;
  if (flags & 0x20)
    centred = true;
  else if (flags & 0x80)
    right = true;
  else
    left = true;
}

uint32_t CQKStatic::GetFontFlags() const {
  uint32_t flags = (bold ? 0x01 : 0) | (italic ? 0x02 : 0) | (underline ? 0x04 : 0) | (strikeOut ? 0x08 : 0) |
                   (antialias ? 0x10 : 0);
  if (centred)
    flags |= 0x20;
  else if (right)
    flags |= 0x80;
  else if (left)
    flags |= 0x40;
  return flags;
}

bool CQKStatic::SetLogFont(const LOGFONTW& f) {
  uint32_t flags = (f.lfWeight == 700 ? 0x01 : 0) | (f.lfItalic ? 0x02 : 0) | (f.lfUnderline ? 0x04 : 0) |
                   (f.lfStrikeOut ? 0x08 : 0);
  if (left) flags |= 0x40;
  if (right) flags |= 0x80;
  if (centred) flags |= 0x20;
  const CQKStatic before = *this;
  bold = italic = underline = strikeOut = antialias = false;
  SetFontSpec(f.FaceName(), f.lfHeight, textColour, flags);
  font = f;
  return !(before == *this);
}

LOGFONTW CQKStatic::GetLogFont() const {
  return font.lfFaceName[0] != 0 ? font : PaintFont();
}

LOGFONTW CQKStatic::PaintFont() const {
  LOGFONTW f;
  f.lfHeight = fontHeight;
  f.lfWeight = PaintWeight();
  f.lfItalic = italic;
  f.lfUnderline = underline;
  f.lfStrikeOut = strikeOut;
  f.lfCharSet = 1;
  f.lfOutPrecision = 2;
  f.lfClipPrecision = 1;
  f.lfQuality = antialias ? 4 : 0;
  f.SetFaceName(faceName);
  return f;
}

bool CQKStatic::SetBackColor(COLORREF c) {
  bool changed = SetValue(backColour, c);
  if (!transparent) changed |= SetFlag(opaque, true);
  return changed;
}

void CQKStatic::SetAlignment(int32_t n) {
  alignment = n;
  centred = n == 1;
  left = n == 0;
  right = n == 2;
}

bool CQKStatic::SetTransparent(bool on) {
  bool changed = SetFlag(transparent, on);
  changed |= SetFlag(opaque, !on);
  return changed;
}

// Buttons, edit boxes, combo boxes, group boxes.

std::u16string CQKButton::OnReflectDoubleClicked() {
  const int language = GetFormContext().Language();
  if (language == 0 || language == 1) SetHandler(EVT_CLICK, MakeClickHandlerName(name));
  return GetHandler(EVT_CLICK);
}

bool CQKEdit::SetAlignment(uint32_t n) { return SetValue(alignment, int32_t(std::min<uint32_t>(n, 2))); }

int32_t CQKComboBox::NormalInitialSel() const {
  const int32_t last = int32_t(items.size()) - 1;
  return std::clamp(initialSel, -1, std::max(last, -1));
}

bool CQKComboBox::SetInitialSel(int32_t n) {
  const int32_t last = int32_t(items.size()) - 1;
  return SetValue(initialSel, std::clamp(n, -1, std::max(last, -1)));
}

int32_t CQKComboBox::ApplyInitialSel() {
  initialSel = NormalInitialSel();
  return initialSel;
}

bool CQKGroupBox::SetBackColors(COLORREF title, COLORREF back) {
  bool changed = SetValue(titleBackColour, title);
  changed |= SetValue(backColour, back);
  return changed;
}

bool CQKGroupBox::SetBold(bool on) { return SetValue(font.lfWeight, on ? 700 : 400); }

bool CQKGroupBox::SetFaceName(std::u16string_view face, uint8_t charset) {
  LOGFONTW f = font;
  f.lfCharSet = charset;
  f.SetFaceName(face);
  return SetValue(font, f);
}

bool CQKGroupBox::SetUnderline(uint8_t on) { return SetValue(font.lfUnderline, on); }
bool CQKGroupBox::SetItalic(uint8_t on) { return SetValue(font.lfItalic, on); }

bool CQKGroupBox::SetPointSize(int points) {
  LOGFONTW f = font;
  const long long pixels = (std::clamp(points, 0, 10000) * 96LL + 36) / 72;
  f.lfHeight = -int32_t(pixels);
  f.lfWidth = 0;
  return SetValue(font, f);
}

bool CQKPicture::SetImage(std::u16string_view name, Rect* rect) {
  if (name.empty()) return false;
  const std::optional<ImageSize> size = ProbeResourceImage(name);
  if (!size) return false;
  imageName = std::u16string(name);
  if (autoSize && rect) {
    rect->right = rect->left + size->width;
    rect->bottom = rect->top + size->height;
  }
  return true;
}

bool CQKBrowse::SetBrowseMode(int32_t mode) {
  if (mode != BROWSE_MODE_FILE && mode != BROWSE_MODE_FOLDER) return false;
  return SetValue(browseMode, mode);
}

bool CQKHotKeyCtrl::SetHotKey(uint16_t vk, uint16_t mods) {
  bool changed = SetValue(virtualKey, vk);
  changed |= SetValue(modifiers, mods);
  return changed;
}

bool CQKHotKeyCtrl::SetMode(int32_t m) {
  if (m < 0 || m > 2) return false;
  return SetValue(mode, m);
}

// The table's additions.

namespace {
int32_t WithLine(int32_t mode, int32_t line, bool on) {
  if (mode < GVL_NONE || mode > GVL_BOTH) mode = GVL_NONE;
  return on ? (mode | line) : (mode & ~line);
}
}  // namespace

bool CGridCtrl::ShowHorzGridLines(bool on) { return SetValue(table.gridLines, WithLine(table.gridLines, GVL_HORZ, on)); }
bool CGridCtrl::ShowVertGridLines(bool on) { return SetValue(table.gridLines, WithLine(table.gridLines, GVL_VERT, on)); }

void CGridCtrl::ApplyColumnCellTypes() {
  for (int c = 0; c < table.Cols(); ++c) {
    const GridCell* header = table.Cell(0, c);
    const int64_t type = header ? header->data : 0;
    const bool readOnly = header && header->readOnly;
    if (type < 0 || type > 4) continue;
    for (int r = 0; r < table.Rows(); ++r) {
      if (type != GRIDCELL_TEXT && (r < table.FixedRows() || c < table.FixedCols())) continue;
      GridCell* cell = table.Cell(r, c);
      if (readOnly) cell->state |= GVIS_READONLY;
      cell->type = int32_t(type);
    }
  }
}

void CGridCtrl::SetDefaultColumnTitles(int n) {
  for (int i = table.Cols(); i < n; ++i) {
    GridCell* header = table.Cell(0, i);
    if (!header) continue;
    header->text = ColumnTitle(i);
    header->data = 0;
    header->readOnly = false;
  }
}

void CGridCtrl::SetColumnAlignment(int column, int alignment) {
  bool found = false;
  for (auto& entry : table.columnAlignments)
    if (entry.first == column) {
      entry.second = alignment;
      found = true;
    }
  if (!found) table.columnAlignments.emplace_back(column, alignment);
  if (alignment < 0 || alignment > 2) return;
  const uint32_t formats[] = {kCellFormatLeft, kCellFormatCentre, kCellFormatRight};
  for (int r = 0; r < table.Rows(); ++r)
    if (GridCell* cell = table.Cell(r, column)) cell->format = formats[alignment];
}

int CGridCtrl::GetColumnAlignment(int column) const {
  for (const auto& entry : table.columnAlignments)
    if (entry.first == column) return entry.second;
  return 0;
}

GroupBoxGeometry LayoutGroupBox(const Rect& client, int windowStyle, int alignment, int w, int h) {
  const Rect r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  GroupBoxGeometry g;
  const int centreX = r.left + (r.Width() - w) / 2;
  if (windowStyle != 0) {
    g.frame = r;
    g.body = Rect{r.left, r.top + h + 4, r.right, r.bottom};
    if (alignment == 1)
      g.title = Rect{centreX, r.top + 2, centreX + w, r.top + h + 2};
    else if (alignment == 2)
      g.title = Rect{r.right - w - 2, r.top + 2, r.right - 2, r.top + h + 2};
    else
      g.title = Rect{r.left + 2, r.top + 2, r.left + 2 + w, r.top + h + 2};
  } else {
    g.frame = Rect{r.left, r.top + h / 2, r.right, r.bottom};
    if (alignment == 1)
      g.title = Rect{centreX, r.top, centreX + w, r.top + h};
    else if (alignment == 2)
      g.title = Rect{r.right - 10 - w, r.top, r.right - 10, r.top + h};
    else
      g.title = Rect{r.left + 10, r.top, r.left + 10 + w, r.top + h};
  }
  return g;
}

void ApplyLogFontToCtrl(CQKGroupBox& box, const LOGFONTW& font) {
  box.faceName = font.FaceName();
  box.font = font;
}

void GridSetSelectionEnabled(CGridCtrl& grid, bool on) { grid.table.selectionEnabled = on; }
void SetGridFixedBkColour(CGridCtrl& grid, COLORREF colour) { grid.table.fixedBackColour = colour; }
void SetGridFixedTextColour(CGridCtrl& grid, COLORREF colour) { grid.table.fixedTextColour = colour; }

// Tab controls and their pages.

bool Page::SetBackImage(std::u16string_view name) {
  if (ProbeResourceImage(name)) return SetValue(backImage, std::u16string(name));
  return SetValue(backImage, std::u16string());
}

Page& CQKTab::AddPage(std::u16string_view title) {
  Page page;
  page.title = std::u16string(title.substr(0, kMaxTitle));
  pages.push_back(std::move(page));
  return pages.back();
}

void CQKTab::ShowPage(int n) { shownPage = n >= 0 && n < GetPageCount() ? n : -1; }

bool CQKTab::SelectPage(int n) {
  if (n < 0 || n >= GetPageCount()) return false;
  currentPage = n;
  shownPage = n;
  return true;
}

bool CQKTab::SetPageTitle(int n, std::u16string_view title) {
  if (n < 0 || n >= GetPageCount()) return false;
  return SetValue(pages[n].title, std::u16string(title.substr(0, kMaxTitle)));
}

std::u16string CQKTab::GetPageTitle(int n) const {
  if (n < 0 || n >= GetPageCount()) return {};
  return pages[n].title;
}

Page* CQKTab::GetCurrentPage() {
  return currentPage >= 0 && currentPage < GetPageCount() ? &pages[currentPage] : nullptr;
}
const Page* CQKTab::GetCurrentPage() const { return const_cast<CQKTab*>(this)->GetCurrentPage(); }

WindowFrameGeometry LayoutWindowFrame(const WindowRecord& window) {
  const int frame = GetSysMetric(SysMetric::Frame);
  const int caption = GetSysMetric(SysMetric::Caption);
  WindowFrameGeometry g;
  g.outer = Rect{0, 0, window.clientWidth + 2 * frame, window.clientHeight + caption + 2 * frame};
  g.caption = Rect{frame, frame, frame + window.clientWidth, frame + caption};
  g.clientLeft = frame;
  g.clientTop = frame + caption;
  return g;
}

namespace {

// Each further row of tab items lies this much above the one below it.
int TabRowStep() { return GetSysMetric(SysMetric::TabHeader) - 2; }

// The row each item falls in when the titles wrap within `width` (all in
// row 0 for a single line), and the number of rows.
struct TabRows {
  std::vector<int> widths, rows;
  int count = 0;
};
TabRows LayOutTabRows(const CQKTab& tab, int width) {
  TabRows out;
  const IMetrics& metrics = GetFormContext().Metrics();
  const LOGFONTW font = DefaultControlFont();
  const int right = width - 2;
  int x = 2, row = 0;
  for (const Page& page : tab.pages) {
    const int w = metrics.TextWidth(page.title, font) + 12;
    if (tab.multiLine && x > 2 && x + w > right) {
      ++row;
      x = 2;
    }
    out.widths.push_back(w);
    out.rows.push_back(row);
    x += w - 1;
  }
  out.count = tab.pages.empty() ? 1 : row + 1;
  return out;
}

}  // namespace

int CQKTab::HeaderRows(int width) const { return LayOutTabRows(*this, width).count; }

std::vector<Rect> CQKTab::HeaderItems(const Rect& box) const {
  const TabRows layout = LayOutTabRows(*this, box.Width());
  const int header = GetSysMetric(SysMetric::TabHeader), step = TabRowStep();
  const int n = layout.count;
  // The selected item's row goes next to the pages, the rows after it
  // above the others, as a multi-line tab control turns its rows.
  const int selectedRow = currentPage >= 0 && currentPage < GetPageCount() ? layout.rows[size_t(currentPage)] : 0;
  std::vector<Rect> items;
  int x = box.left + 2, row = 0;
  for (int i = 0; i < GetPageCount(); ++i) {
    if (layout.rows[size_t(i)] != row) {
      row = layout.rows[size_t(i)];
      x = box.left + 2;
    }
    const int place = (row + n - 1 - selectedRow) % n;  // n - 1 is the row next to the pages
    const bool selected = i == currentPage;
    const int top = box.top + place * step + (selected ? 0 : 2);
    const int w = layout.widths[size_t(i)];
    items.push_back(Rect{x, top, x + w, top + header - (selected ? 0 : 2) + 1});
    x += w - 1;
  }
  return items;
}

Rect CQKTab::DisplayRect(const Rect& tab, int headerRows) {
  const int header = GetSysMetric(SysMetric::TabHeader) + std::max(0, headerRows - 1) * TabRowStep();
  const int inset = GetSysMetric(SysMetric::TabInset);
  Rect r{tab.left + inset, tab.top + header + inset, tab.right - inset, tab.bottom - inset};
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// Nodes and the model.

namespace {
template <size_t I>
ControlRecord RecordOf() {
  return ControlRecord(std::in_place_index<I>);
}
// Builds the kind's record in place: no other record is made and dropped.
template <size_t... I>
ControlRecord RecordOfKind(int kind, std::index_sequence<I...>) {
  static constexpr ControlRecord (*const kMakers[])() = {&RecordOf<I>...};
  return kMakers[kind]();
}
}  // namespace

ControlRecord CreateControlObject(int kind) {
  if (!IsCtrlKind(kind)) kind = CTRL_STATIC;
  return RecordOfKind(kind, std::make_index_sequence<kCtrlKindCount>());
}

namespace {
// The node from its fields, each given as an argument. Kept out of line on
// purpose: seeing a constant among the fields (the lock), the compiler
// clears the whole node before filling it, which costs as much as making
// a small record.
[[gnu::noinline]] ControlNode NodeOf(ControlId id, CTRL_KIND kind, const Rect& rect, bool locked,
                                     std::u16string name) {
  return ControlNode{id, CreateControlObject(kind), rect, locked, std::move(name)};
}
}  // namespace

ControlNode MakeNode(CTRL_KIND kind, const Rect& rect, std::u16string name) {
  // The id is drawn first, as a default node draws it before its record.
  const ControlId id = NewControlId();
  return NodeOf(id, kind, rect, false, std::move(name));
}

namespace {
template <typename R, typename = void>
struct HasText : std::false_type {};
template <typename R>
struct HasText<R, std::void_t<decltype(std::declval<R&>().text)>> : std::true_type {};

// The member that holds a kind's window text, or null.
template <typename Node, typename Text>
Text* TextOf(Node& node) {
  return std::visit(
      [](auto& r) -> Text* {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, CQKGroupBox>)
          return &r.title;
        else if constexpr (HasText<R>::value)
          return &r.text;
        else
          return nullptr;
      },
      node.record);
}
}  // namespace

std::u16string GetCtrlText(const ControlNode& node) {
  const std::u16string* text = TextOf<const ControlNode, const std::u16string>(node);
  return text ? *text : std::u16string();
}

bool SetCtrlText(ControlNode& node, std::u16string text) {
  std::u16string* field = TextOf<ControlNode, std::u16string>(node);
  return field && SetValue(*field, std::move(text));
}

namespace {
template <typename Nodes>
auto FindIn(Nodes& nodes, ControlId id) -> decltype(&nodes[0]) {
  for (auto& node : nodes) {
    if (node.id == id) return &node;
    if (auto* tab = node.template As<CQKTab>())
      for (auto& page : tab->pages)
        if (auto* found = FindIn(page.nodes, id)) return found;
  }
  return nullptr;
}
}  // namespace

ControlNode* DesignModel::Find(ControlId id) { return FindIn(nodes, id); }
const ControlNode* DesignModel::Find(ControlId id) const { return FindIn(nodes, id); }

namespace {
template <typename Nodes, typename Out>
void FindAllIn(Nodes& nodes, const std::unordered_map<ControlId, size_t>& wanted, Out& out) {
  for (auto& node : nodes) {
    if (auto it = wanted.find(node.id); it != wanted.end() && !out[it->second]) out[it->second] = &node;
    if (auto* tab = node.template As<CQKTab>())
      for (auto& page : tab->pages) FindAllIn(page.nodes, wanted, out);
  }
}
template <typename Model, typename Node>
std::vector<Node*> FindAllOf(Model& model, const std::vector<ControlId>& ids) {
  std::unordered_map<ControlId, size_t> wanted;
  wanted.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) wanted.emplace(ids[i], i);
  std::vector<Node*> out(ids.size(), nullptr);
  FindAllIn(model.nodes, wanted, out);
  // A repeated id: each place gets the node.
  for (size_t i = 0; i < ids.size(); ++i)
    if (!out[i]) out[i] = out[wanted.at(ids[i])];
  return out;
}
}  // namespace

std::vector<ControlNode*> DesignModel::FindAll(const std::vector<ControlId>& ids) {
  return FindAllOf<DesignModel, ControlNode>(*this, ids);
}
std::vector<const ControlNode*> DesignModel::FindAll(const std::vector<ControlId>& ids) const {
  return FindAllOf<const DesignModel, const ControlNode>(*this, ids);
}
