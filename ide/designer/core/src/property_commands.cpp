#include "designcore/property_commands.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "designcore/names.h"
#include "designcore/surface.h"
#include "formtext/line_reader.h"
#include "qlib/qlib.h"

namespace {

CTRL_KIND KindOf(int kind) { return kind >= 0 && kind < kCtrlKindCount ? CTRL_KIND(kind) : CTRL_STATIC; }

// Case-insensitive for ASCII letters, as the URL row is compared.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
    if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

template <typename R, typename = void>
struct HasTip : std::false_type {};
template <typename R>
struct HasTip<R, std::void_t<decltype(std::declval<R&>().tip)>> : std::true_type {};

// A table's client area inside its one-pixel border.
Rect TableClient(const Rect& r) { return {0, 0, std::max(0, r.Width() - 2), std::max(0, r.Height() - 2)}; }

// The space around a cell's text that the column auto-size adds.
constexpr int kCellMargin = 4;

// Widens the cells of one direction so that they fill `space`: the shortfall
// is shared out evenly, the rest going to the last one widened.
template <typename Get, typename Set>
void ExpandToFit(int count, int fixed, bool includeFixed, int space, Get get, Set set) {
  long long total = 0;
  for (int i = 0; i < count; ++i) total += get(i);
  const int first = includeFixed ? 0 : std::min(fixed, count);
  const int n = count - first;
  if (n <= 0 || total >= space) return;
  const long long gap = space - total;
  for (int i = first; i < count; ++i) set(i, int(get(i) + gap / n + (i == count - 1 ? gap % n : 0)));
}

void SetCheckState(ControlNode& node, bool on) {
  if (CQKRadio* r = node.As<CQKRadio>()) r->SetCheck(on);
  if (CQKCheck* c = node.As<CQKCheck>()) c->SetCheck(on);
}

// Every button of the design, on the surface and on tab pages.
template <typename F>
void ForEachButton(DesignModel& model, F f) {
  auto visit = [&](ControlList& nodes) {
    for (ControlNode& n : nodes)
      if (CQKButton* b = n.As<CQKButton>()) f(n, *b);
  };
  visit(model.nodes);
  for (ControlNode& n : model.nodes)
    if (CQKTab* tab = n.As<CQKTab>())
      for (Page& page : tab->pages) visit(page.nodes);
}

}  // namespace

// --- table steps -----------------------------------------------------------

void AutoSizeTableColumns(CGridCtrl& grid) {
  TableModel& t = grid.table;
  const IMetrics& metrics = GetFormContext().Metrics();
  for (int c = 0; c < t.Cols(); ++c) {
    int width = 0;
    for (int r = 0; r < t.Rows(); ++r) width = std::max(width, metrics.TextWidth(t.Cell(r, c)->text, grid.font));
    t.SetColumnWidth(c, width + 2 * kCellMargin);
  }
}

void FillTable(CGridCtrl& grid, const Rect& rect, bool on) {
  TableModel& t = grid.table;
  const Rect client = TableClient(rect);
  auto columns = [&] {
    ExpandToFit(t.Cols(), t.FixedCols(), on, client.Width(), [&](int i) { return t.ColumnWidth(i); },
                [&](int i, int w) { t.SetColumnWidth(i, w); });
  };
  columns();
  ExpandToFit(t.Rows(), t.FixedRows(), on, client.Height(), [&](int i) { return t.RowHeight(i); },
              [&](int i, int h) { t.SetRowHeight(i, h); });
  columns();
  grid.SetFill(on);
}

// --- the common part -------------------------------------------------------

CtrlPropertyCommandBase::CtrlPropertyCommandBase(DesignSurface& surface, ControlId id, int kind,
                                                 std::u16string controlName)
    : surface_(&surface), id_(id), kind_(KindOf(kind)), controlName_(std::move(controlName)) {}

ControlNode* CtrlPropertyCommandBase::Node() const { return surface_->Model().Find(id_); }

void CtrlPropertyCommandBase::Select(const ControlNode& node) const {
  GetDesignHost().SelectControl(node.name, node.id);
}

void CtrlPropertyCommandBase::Show(const ControlNode& node) const {
  GetDesignHost().ShowControlProperties(kind_, node.name, node.id, true);
}

// --- colour ----------------------------------------------------------------

CtrlProptyColorCommand::CtrlProptyColorCommand(DesignSurface& surface, int kind, ControlId id,
                                               std::u16string controlName, COLORREF oldColour, COLORREF newColour,
                                               std::u16string property)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      oldColour_(oldColour),
      newColour_(newColour),
      property_(std::move(property)) {}

bool CtrlProptyColorCommand::Apply(COLORREF colour) {
  ControlNode* node = Node();
  if (!node) return false;
  const std::u16string& p = property_;
  DesignHost& host = GetDesignHost();
  switch (kind_) {
    case CTRL_STATIC:
      if (CQKStatic* s = node->As<CQKStatic>()) {
        if (p == u"标签背景颜色") {
          s->SetBackColor(colour);
          host.RepaintControl(id_);
        } else if (p == u"标签文本颜色" || p == u"字体颜色") {
          s->textColour = colour;
        }
      }
      break;
    case CTRL_EDIT:
      if (CQKEdit* e = node->As<CQKEdit>()) {
        if (p == u"文本颜色") {
          e->textColour = colour;
          host.RepaintControl(id_);
        } else if (p == u"背景颜色") {
          e->backColour = colour;
          host.RepaintControl(id_);
        }
      }
      break;
    case CTRL_GROUP:
      if (CQKGroupBox* g = node->As<CQKGroupBox>()) {
        bool known = true;
        if (p == u"标题背景颜色") g->SetTitleBackColor(colour);
        else if (p == u"背景颜色") g->SetBackColor(colour);
        else if (p == u"边框颜色") g->SetBorderColor(colour);
        else if (p == u"字体颜色") g->SetTextColor(colour);
        else known = false;
        if (known) host.RepaintControl(id_);
      }
      break;
    case CTRL_GRIDCTRL:
      if (CGridCtrl* grid = node->As<CGridCtrl>()) {
        if (p == u"普通项背景颜色") grid->table.cellBackColour = colour;
        else if (p == u"普通项文本颜色") grid->table.cellTextColour = colour;
        else if (p == u"固定项背景颜色") SetGridFixedBkColour(*grid, colour);
        else if (p == u"固定项文本颜色") SetGridFixedTextColour(*grid, colour);
        host.RepaintControl(id_);  // the whole table, whatever the property
      }
      break;
    default: break;
  }
  Select(*node);
  return true;
}

// --- font ------------------------------------------------------------------

CtrlProptyFontCommand::CtrlProptyFontCommand(DesignSurface& surface, int kind, ControlId id,
                                             std::u16string controlName, const LOGFONTW& oldFont,
                                             const LOGFONTW& newFont)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)), oldFont_(oldFont), newFont_(newFont) {}

bool CtrlProptyFontCommand::Apply(const LOGFONTW& font) {
  ControlNode* node = Node();
  if (!node) return false;
  bool changed = true;
  switch (kind_) {
    case CTRL_STATIC:
      if (CQKStatic* s = node->As<CQKStatic>()) s->SetLogFont(font);
      break;
    case CTRL_BUTTON:
      if (CQKButton* b = node->As<CQKButton>()) b->SetLogFont(font);
      break;
    case CTRL_EDIT:
      if (CQKEdit* e = node->As<CQKEdit>()) e->SetLogFont(font);
      break;
    case CTRL_GROUP:
      if (CQKGroupBox* g = node->As<CQKGroupBox>()) {
        ApplyLogFontToCtrl(*g, font);
        g->SetLogFontFields(font);
      }
      break;
    case CTRL_GRIDCTRL:
      if (CGridCtrl* grid = node->As<CGridCtrl>()) {
        grid->SetLogFont(font);
        AutoSizeTableColumns(*grid);
        if (grid->table.fill) FillTable(*grid, node->rect, true);
      }
      break;
    default: changed = false; break;
  }
  if (changed) GetDesignHost().RepaintControl(id_);
  return true;
}

// --- hot key ---------------------------------------------------------------

CtrlProptyInfoCommand::CtrlProptyInfoCommand(DesignSurface& surface, ControlId id, uint16_t virtualKey,
                                             uint16_t modifiers)
    : CtrlPropertyCommandBase(surface, id, CTRL_HOTKEY, {}), newKey_(virtualKey), newModifiers_(modifiers) {
  if (ControlNode* node = Node()) {
    controlName_ = node->name;
    if (const CQKHotKeyCtrl* h = node->As<CQKHotKeyCtrl>()) h->GetHotKey(oldKey_, oldModifiers_);
  }
}

bool CtrlProptyInfoCommand::Apply(uint16_t key, uint16_t modifiers) {
  ControlNode* node = Node();
  if (!node) return false;
  if (CQKHotKeyCtrl* h = node->As<CQKHotKeyCtrl>()) {
    h->SetHotKey(key, modifiers);
    GetDesignHost().RepaintControl(id_);
  }
  return true;
}

// --- integers --------------------------------------------------------------

CCtrlProptyIntCommand::CCtrlProptyIntCommand(DesignSurface& surface, int kind, ControlId id,
                                             std::u16string controlName, int oldValue, int newValue,
                                             std::u16string property)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      oldValue_(oldValue),
      newValue_(newValue),
      property_(std::move(property)) {
  // Each value within what its property allows.
  if (property_ == u"对齐") newValue_ = std::clamp(newValue_, 0, 2);
  if (property_ == u"模式" && kind_ == CTRL_HOTKEY) newValue_ = std::clamp(newValue_, 0, 2);
  if (property_ == u"频率") newValue_ = std::max(newValue_, 0);
}

bool CCtrlProptyIntCommand::Apply(int value, bool forward) {
  ControlNode* node = Node();
  if (!node) return false;
  const std::u16string& p = property_;
  bool known = true;
  switch (kind_) {
    case CTRL_STATIC:
      if (CQKStatic* s = node->As<CQKStatic>(); s && p == u"对齐") s->SetAlignment(value);
      break;
    case CTRL_EDIT:
      if (CQKEdit* e = node->As<CQKEdit>(); e && p == u"对齐") e->SetAlignment(uint32_t(std::max(value, 0)));
      break;
    case CTRL_COMBOBOX:
      if (CQKComboBox* c = node->As<CQKComboBox>(); c && p == u"初始选项") c->SetInitialSel(value);
      break;
    case CTRL_GROUP:
      if (CQKGroupBox* g = node->As<CQKGroupBox>()) {
        if (p == u"窗口风格") g->SetWindowStyle(value);
        else if (p == u"对齐") g->SetAlignment(value);
      }
      break;
    case CTRL_TIMER:
      if (CQKTimer* t = node->As<CQKTimer>(); t && p == u"频率") t->frequency = uint32_t(std::max(value, 0));
      break;
    case CTRL_HOTKEY:
      if (CQKHotKeyCtrl* h = node->As<CQKHotKeyCtrl>(); h && p == u"模式") h->SetMode(std::clamp(value, 0, 2));
      break;
    case CTRL_GRIDCTRL:
      if (CGridCtrl* grid = node->As<CGridCtrl>()) {
        TableModel& t = grid->table;
        const bool rows = p == u"行数", cols = p == u"列数";
        if (rows || cols || p == u"固定行数" || p == u"固定列数") {
          if (value < 0 || value > kMaxTableCount) return false;
          if (rows || cols) {
            const long long cells = rows ? (long long)value * t.Cols() : (long long)t.Rows() * value;
            if (cells > TableModel::kMaxCells) return false;
          }
        }
        if (rows || cols) {
          if (forward) {
            // A count that cuts cells off keeps the table as it was, with the
            // cut cells, for the undo.
            const bool cuts = rows ? value < t.Rows() : value < t.Cols();
            before_.reset();
            if (cuts) before_ = t.CutTo(rows ? value : t.Rows(), rows ? t.Cols() : value);
            else if (!(rows ? t.SetRowCount(value) : t.SetColumnCount(value))) return false;
          } else if (before_) {
            // Handed back: the redo cuts them off again.
            t = std::move(*before_);
            before_.reset();
          } else if (!(rows ? t.SetRowCount(value) : t.SetColumnCount(value))) {
            return false;
          }
        } else if (p == u"固定行数") {
          t.SetFixedRowCount(value);
        } else if (p == u"固定列数") {
          t.SetFixedColumnCount(value);
        } else {
          known = false;
        }
        if (known) GetDesignHost().RepaintControl(id_);
      }
      break;
    default: break;
  }
  Select(*node);
  Show(*node);
  return true;
}

// --- switches --------------------------------------------------------------

bool ReadLogicProperty(const ControlNode& node, int kindValue, const std::u16string& p) {
  const CTRL_KIND kind = KindOf(kindValue);
  if (node.Kind() != kind) return false;
  switch (kind) {
    case CTRL_STATIC: return p == u"背景透明" && node.As<CQKStatic>()->transparent;
    case CTRL_BUTTON: {
      const CQKButton& b = *node.As<CQKButton>();
      if (p == u"多行") return b.multiLine;
      if (p == u"默认按钮") return b.defaultButton;
      if (p == u"有效") return b.enabled;
      return false;
    }
    case CTRL_EDIT: {
      const CQKEdit& e = *node.As<CQKEdit>();
      if (p == u"有效") return e.enabled;
      if (p == u"多行") return e.multiLine;
      if (p == u"密文") return e.password;
      if (p == u"只读") return e.readOnly;
      if (p == u"数字") return e.number;
      if (p == u"垂直滚动条") return e.vScroll;
      if (p == u"水平滚动条") return e.hScroll;
      return false;
    }
    case CTRL_RADIO:
    case CTRL_CHECK: {
      const bool radio = kind == CTRL_RADIO;
      const CQKRadio* r = node.As<CQKRadio>();
      const CQKCheck* c = node.As<CQKCheck>();
      if (p.empty()) return radio ? r->checked : c->checked;
      if (p == u"有效") return radio ? r->enabled : c->enabled;
      if (p == u"标题居左") return radio ? r->leftText : c->leftText;
      if (p == u"分组" && radio) return r->group;
      return false;
    }
    case CTRL_COMBOBOX: {
      const CQKComboBox& c = *node.As<CQKComboBox>();
      if (p == u"有效") return c.enabled;
      if (p == u"下拉模式") return c.dropDown != 0;
      return false;
    }
    case CTRL_LIST: {
      const CQKListBox& l = *node.As<CQKListBox>();
      if (p == u"有效") return l.enabled;
      if (p == u"默认滚动") return l.defaultScroll;
      return false;
    }
    case CTRL_PROGRESS: return p == u"垂直" && node.As<CQKProgress>()->vertical;
    case CTRL_DATE: return p == u"有效" && node.As<CQKDate>()->enabled;
    case CTRL_PICTURE: return p == u"自适应大小" && node.As<CQKPicture>()->autoSize;
    case CTRL_SLIDER: {
      const CQKSlider& s = *node.As<CQKSlider>();
      if (p == u"垂直") return s.vertical;
      if (p == u"有效") return s.enabled;
      return false;
    }
    case CTRL_PATH: {
      const CQKBrowse& b = *node.As<CQKBrowse>();
      if (p == u"浏览模式") return b.browseMode == BROWSE_MODE_FILE;  // true: file browsing
      if (p == u"有效") return b.enabled;
      return false;
    }
    case CTRL_TAB: {
      const CQKTab& t = *node.As<CQKTab>();
      if (p == u"有效") return t.enabled;
      if (p == u"多行") return t.multiLine;
      return false;
    }
    case CTRL_HOTKEY: return p == u"有效" && node.As<CQKHotKeyCtrl>()->enabled;
    case CTRL_GRIDCTRL: {
      const TableModel& t = node.As<CGridCtrl>()->table;
      if (p == u"可编辑") return t.editable;
      if (p == u"排序") return t.sortOnClick;
      if (p == u"填充") return t.fill;
      if (p == u"垂直网格") return t.gridLines == GVL_VERT || t.gridLines == GVL_BOTH;
      if (p == u"水平网格") return t.gridLines == GVL_HORZ || t.gridLines == GVL_BOTH;
      if (p == u"选中") return t.selectionEnabled;
      if (p == u"固定行选中") return t.fixedRowSelection;
      if (p == u"固定列选中") return t.fixedColSelection;
      if (p == u"列表模式") return t.listMode;
      return false;
    }
    default: return false;
  }
}

CtrlProptyLogicCommand::CtrlProptyLogicCommand(DesignSurface& surface, int kind, ControlId id,
                                               std::u16string controlName, bool newValue, std::u16string property)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      newValue_(newValue),
      property_(std::move(property)) {
  if (const ControlNode* node = Node()) oldValue_ = ReadLogicProperty(*node, kind_, property_);
}

bool CtrlProptyLogicCommand::Apply(bool v, bool forward) {
  ControlNode* node = Node();
  if (!node) return false;
  const std::u16string& p = property_;
  bool known = node->Kind() == kind_;
  if (known) {
    switch (kind_) {
      case CTRL_STATIC:
        if (p == u"背景透明") node->As<CQKStatic>()->SetTransparent(v);
        else known = false;
        break;
      case CTRL_BUTTON: {
        CQKButton& b = *node->As<CQKButton>();
        if (p == u"多行") {
          b.SetMultiLine(v);
        } else if (p == u"默认按钮") {
          // At most one default button: the others give it up; the undo gives
          // it back to the buttons that held it.
          DesignModel& model = surface_->Model();
          if (forward) {
            defaultHolders_.clear();
            ForEachButton(model, [&](ControlNode& n, CQKButton& other) {
              if (other.defaultButton) defaultHolders_.push_back(n.id);
            });
            surface_->ResetDefaultButtons();
            b.defaultButton = v;
          } else {
            surface_->ResetDefaultButtons();
            ForEachButton(model, [&](ControlNode& n, CQKButton& other) {
              if (std::find(defaultHolders_.begin(), defaultHolders_.end(), n.id) != defaultHolders_.end())
                other.defaultButton = true;
            });
          }
        } else if (p == u"有效") {
          b.SetEnabled(v);
        } else {
          known = false;
        }
        break;
      }
      case CTRL_EDIT: {
        CQKEdit& e = *node->As<CQKEdit>();
        if (p == u"有效") e.SetEnabled(v);
        else if (p == u"多行") e.SetMultiLine(v);
        else if (p == u"密文") e.SetPassword(v);
        else if (p == u"只读") e.SetReadOnly(v);
        else if (p == u"数字") e.SetNumber(v);
        else if (p == u"垂直滚动条") e.SetVScroll(v);
        else if (p == u"水平滚动条") e.SetHScroll(v);
        else known = false;
        break;
      }
      case CTRL_RADIO:
      case CTRL_CHECK: {
        CQKRadio* r = node->As<CQKRadio>();
        CQKCheck* c = node->As<CQKCheck>();
        if (p.empty()) SetCheckState(*node, v);
        else if (p == u"有效") r ? r->SetEnabled(v) : c->SetEnabled(v);
        else if (p == u"标题居左") r ? r->SetLeftText(v) : c->SetLeftText(v);
        else if (p == u"分组" && r) r->SetGroup(v);
        else known = false;
        break;
      }
      case CTRL_COMBOBOX: {
        CQKComboBox& c = *node->As<CQKComboBox>();
        if (p == u"有效") c.SetEnabled(v);
        else if (p == u"下拉模式") c.dropDown = v ? 1 : 0;
        else known = false;
        break;
      }
      case CTRL_LIST: {
        CQKListBox& l = *node->As<CQKListBox>();
        if (p == u"有效") l.SetEnabled(v);
        else if (p == u"默认滚动") l.defaultScroll = v;
        else known = false;
        break;
      }
      case CTRL_PROGRESS:
        if (p == u"垂直") node->As<CQKProgress>()->SetVertical(v);
        else known = false;
        break;
      case CTRL_DATE:
        if (p == u"有效") node->As<CQKDate>()->SetEnabled(v);
        else known = false;
        break;
      case CTRL_PICTURE:
        if (p == u"自适应大小") node->As<CQKPicture>()->autoSize = v;
        else known = false;
        break;
      case CTRL_SLIDER: {
        CQKSlider& s = *node->As<CQKSlider>();
        if (p == u"垂直") s.SetVertical(v);
        else if (p == u"有效") s.SetEnabled(v);
        else known = false;
        break;
      }
      case CTRL_PATH: {
        CQKBrowse& b = *node->As<CQKBrowse>();
        if (p == u"浏览模式") b.SetBrowseMode(v ? BROWSE_MODE_FILE : BROWSE_MODE_FOLDER);
        else if (p == u"有效") b.SetEnabled(v);
        else known = false;
        break;
      }
      case CTRL_TAB: {
        CQKTab& t = *node->As<CQKTab>();
        if (p == u"有效") t.SetEnabled(v);
        else if (p == u"多行") t.SetMultiLine(v);
        else known = false;
        break;
      }
      case CTRL_HOTKEY:
        if (p == u"有效") node->As<CQKHotKeyCtrl>()->SetEnabled(v);
        else known = false;
        break;
      case CTRL_GRIDCTRL: {
        CGridCtrl& grid = *node->As<CGridCtrl>();
        TableModel& t = grid.table;
        if (p == u"排序") {
          t.sortOnClick = v;
        } else if (p == u"填充") {
          // Switched on, the columns first fit their texts; an undo only fills.
          if (v) {
            if (forward) AutoSizeTableColumns(grid);
            FillTable(grid, node->rect, true);
          } else {
            FillTable(grid, node->rect, false);
            if (forward) AutoSizeTableColumns(grid);
          }
        } else if (p == u"垂直网格") {
          grid.ShowVertGridLines(v);
        } else if (p == u"水平网格") {
          grid.ShowHorzGridLines(v);
        } else if (p == u"选中") {
          GridSetSelectionEnabled(grid, v);
        } else if (p == u"固定行选中") {
          t.fixedRowSelection = v;
        } else if (p == u"固定列选中") {
          t.fixedColSelection = v;
        } else if (p == u"列表模式") {
          t.SetListMode(v);
        } else {
          known = false;
        }
        break;
      }
      default: known = false; break;
    }
  }
  if (known) GetDesignHost().RepaintControl(id_);
  Select(*node);
  Show(*node);
  return true;
}

// --- names -----------------------------------------------------------------

CtrlProptyNameCommand::CtrlProptyNameCommand(DesignSurface& surface, int kind, ControlId id, std::u16string oldName,
                                             std::u16string newName)
    : CtrlPropertyCommandBase(surface, id, kind, oldName), oldName_(std::move(oldName)), newName_(std::move(newName)) {}

bool CtrlProptyNameCommand::Rename(const std::u16string& from, const std::u16string& to) {
  Tracker& tracker = surface_->GetTracker();
  if (!tracker.RenameControl(from, to)) return false;
  surface_->ClearAllSelections();
  ControlNode* node = tracker.FindControlByName(to);
  if (!node) return true;
  if (CQKButton* b = node->As<CQKButton>()) b->name = node->name;  // the button's copy of its name
  OwnerRef owner;
  if (tracker.FindOwner(node->id, owner))
    if (Tracker* t = surface_->TrackerOf(owner)) t->Add(node->id);
  DesignHost& host = GetDesignHost();
  host.ShowControlProperties(kind_, node->name, node->id, true);
  host.SetShownObjectName(node->name);
  host.RepaintOwner(OwnerRef{});
  return true;
}

bool CtrlProptyNameCommand::Execute() {
  if (Rename(oldName_, newName_)) return true;
  if (!MyValidator::validateNameNoException(newName_.c_str()))
    GetDesignHost().ShowMessage(u"' " + newName_ + u" ' 此名称包含非法字符");
  GetDesignHost().SetNameRowValue(oldName_);
  return false;
}

// The old name taken meanwhile: the tracker said so, and no undo took place.
bool CtrlProptyNameCommand::Undo() { return Rename(newName_, oldName_); }

// --- texts -----------------------------------------------------------------

CCtrlProptyStringCommand::CCtrlProptyStringCommand(DesignSurface& surface, int kind, ControlId id,
                                                   std::u16string controlName, std::u16string oldText,
                                                   std::u16string newText, std::u16string property)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      oldText_(std::move(oldText)),
      newText_(std::move(newText)),
      property_(std::move(property)) {}

bool CCtrlProptyStringCommand::Apply(const std::u16string& text) {
  ControlNode* node = Node();
  if (!node) return false;
  if (kind_ == CTRL_EXPLORER && EqualsNoCase(property_, u"URL"))
    if (CQKExplorer* e = node->As<CQKExplorer>()) e->url = text;
  Select(*node);
  Show(*node);
  return true;
}

CtrlProptyTipInfoCommand::CtrlProptyTipInfoCommand(DesignSurface& surface, int kind, ControlId id,
                                                   std::u16string controlName, std::u16string oldText,
                                                   std::u16string newText)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      oldText_(std::move(oldText)),
      newText_(std::move(newText)) {}

bool CtrlProptyTipInfoCommand::Apply(const std::u16string& text) {
  ControlNode* node = Node();
  if (!node) return false;
  // Tab controls, timers and browsers keep no tip.
  if (node->Kind() == kind_)
    std::visit(
        [&](auto& r) {
          if constexpr (HasTip<std::decay_t<decltype(r)>>::value) r.tip = text;
        },
        node->record);
  Select(*node);
  Show(*node);
  return true;
}

CtrlProptyTitleCommand::CtrlProptyTitleCommand(DesignSurface& surface, int kind, ControlId id,
                                               std::u16string controlName, std::u16string oldText,
                                               std::u16string newText)
    : CtrlPropertyCommandBase(surface, id, kind, std::move(controlName)),
      oldText_(std::move(oldText)),
      newText_(std::move(newText)) {}

bool CtrlProptyTitleCommand::Apply(const std::u16string& text, bool forward) {
  ControlNode* node = Node();
  if (!node) return false;
  DesignHost& host = GetDesignHost();
  if (node->Kind() == kind_) {
    switch (kind_) {
      case CTRL_STATIC:
      case CTRL_BUTTON:
      case CTRL_EDIT:
      case CTRL_LIST:
      case CTRL_GROUP:
        SetCtrlText(*node, text);
        host.RepaintControl(id_);
        break;
      case CTRL_RADIO:
      case CTRL_CHECK:
        SetCtrlText(*node, text);
        if (forward) host.RepaintControl(id_);
        break;
      case CTRL_PICTURE: {
        CQKPicture& picture = *node->As<CQKPicture>();
        if (forward) {
          rectBefore_ = node->rect;
          picture.SetImage(text, &node->rect);
        } else {
          // Back to the picture it had, or to none; sized as it was.
          if (!picture.SetImage(text, &node->rect)) picture.imageName = text;
          node->rect = rectBefore_;
        }
        host.RepaintControl(id_);
        break;
      }
      case CTRL_HOTKEY:
        node->As<CQKHotKeyCtrl>()->SetKeyText(text);
        host.RepaintControl(id_);
        break;
      default: break;
    }
  }
  Select(*node);
  Show(*node);
  return true;
}

// --- tab pages -------------------------------------------------------------

std::vector<TabPageRecord> TabPageRecords(const CQKTab& tab) {
  std::vector<TabPageRecord> out;
  for (const Page& page : tab.pages) out.push_back({page.id, page.backColour, page.backImage, page.title});
  return out;
}

TabPropertyCommand::TabPropertyCommand(DesignSurface& surface, ControlId tab, std::vector<TabPageRecord> oldList,
                                       std::vector<TabPageRecord> newList)
    : surface_(&surface), tab_(tab), oldList_(std::move(oldList)), newList_(std::move(newList)) {
  // A record names a page of this tab control at most once; any other record
  // is a page still to be made, which gets its id now so that a redo makes
  // the same page again.
  std::set<PageId> own;
  if (const ControlNode* node = surface.Model().Find(tab))
    if (const CQKTab* t = node->As<CQKTab>())
      for (const Page& page : t->pages) own.insert(page.id);
  for (std::vector<TabPageRecord>* list : {&oldList_, &newList_}) {
    std::set<PageId> seen;
    for (TabPageRecord& r : *list) {
      if (r.page != 0 && own.count(r.page) && seen.insert(r.page).second) continue;
      r.page = NewPageId();
      seen.insert(r.page);
    }
  }
}

bool TabPropertyCommand::Apply(const std::vector<TabPageRecord>& list) {
  ControlNode* node = surface_->Model().Find(tab_);
  CQKTab* tab = node ? node->As<CQKTab>() : nullptr;
  if (!tab) return false;
  // Pages that leave take no selection with them.
  for (const Page& page : tab->pages)
    if (Tracker* t = surface_->TrackerOf({tab_, page.id})) t->ClearSelection();
  std::vector<Page> current = std::move(tab->pages);
  tab->pages.clear();
  std::vector<Page> next;
  std::vector<size_t> returned;  // pages this command held until now
  for (const TabPageRecord& r : list) {
    auto here = std::find_if(current.begin(), current.end(), [&](const Page& p) { return p.id == r.page; });
    if (here != current.end()) {
      next.push_back(std::move(*here));
      current.erase(here);
    } else if (auto held = held_.find(r.page); held != held_.end()) {
      returned.push_back(next.size());
      next.push_back(std::move(held->second));
      held_.erase(held);
    } else {
      Page page;
      page.id = r.page;
      next.push_back(std::move(page));
    }
    Page& page = next.back();
    page.title = r.title.substr(0, CQKTab::kMaxTitle);
    page.backColour = r.backColour;
    page.backImage = r.backImage;
  }
  for (Page& page : current) {
    const PageId id = page.id;
    held_[id] = std::move(page);
  }
  // Controls of a page that comes back whose names were taken meanwhile
  // take the next free default names.
  const auto renamed = PageNamesTaken(next, &returned, surface_->Model().window.name);
  tab->pages = std::move(next);
  RenamePageControls(tab->pages, renamed);
  // The new items: the first one selected, page 0 shown.
  tab->currentPage = tab->pages.empty() ? -1 : 0;
  tab->ShowPage(0);
  GetDesignHost().RepaintControl(tab_);
  return true;
}
