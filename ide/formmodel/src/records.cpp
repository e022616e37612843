// Captures, value sets and pastes of control records.
#include "formmodel/records.h"

#include <algorithm>

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// The values a record may hold that a live control would have refused.
void Normalise(ControlRecord& record) {
  if (auto* combo = std::get_if<CQKComboBox>(&record)) combo->ApplyInitialSel();
  if (auto* edit = std::get_if<CQKEdit>(&record)) edit->SetAlignment(uint32_t(edit->alignment));
  if (auto* label = std::get_if<CQKStatic>(&record)) label->SetAlignment(label->alignment);
}

}  // namespace

void MakeCtrlPro(int kind, QKCTRL_PRO& out, const ControlNode& control) {
  out = QKCTRL_PRO();
  out.kind = kind;
  out.source = control.id;
  out.rect = control.rect;
  out.locked = control.locked;
  if (!IsCtrlKind(kind)) return;
  out.record = kind == control.Kind() ? control.record : CreateControlObject(kind);
  Normalise(*out.record);
}

QKCTRL_PRO MakeCtrlPro(const ControlNode& control) {
  QKCTRL_PRO pro;
  MakeCtrlPro(control.Kind(), pro, control);
  return pro;
}

namespace {

void FillPosition(const ControlNode* control, MultiSelValues& v) {
  if (!control) return;
  v[PROP_X] = control->rect.left;
  v[PROP_Y] = control->rect.top;
  v[PROP_WIDTH] = control->rect.Width();
  v[PROP_HEIGHT] = control->rect.Height();
}

// The values a record supplies, as a capture of it would supply them: the
// values a capture normalises are normalised here too.
void FillFromRecord(const ControlRecord& record, MultiSelValues& v) {
  std::visit(
      Overload{
          [&](const CQKStatic& r) {
            v.text = r.text, v.tip = r.tip, v.font = r.GetLogFont();
            v[PROP_TEXT_COLOR] = r.textColour, v[PROP_BACK_COLOR] = r.backColour;
            v[PROP_ALIGN] = r.alignment, v[PROP_TRANSPARENT] = r.transparent;
          },
          [&](const CQKButton& r) {
            v.text = r.text, v.tip = r.tip, v.font = r.font;
            v[PROP_DEFAULT_CTRL] = r.defaultButton, v[PROP_MULTILINE] = r.multiLine, v[PROP_ENABLED] = r.enabled;
          },
          [&](const CQKEdit& r) {
            v.text = r.text, v.tip = r.tip, v.font = r.font;
            v[PROP_ENABLED] = r.enabled, v[PROP_TEXT_COLOR] = r.textColour, v[PROP_BACK_COLOR] = r.backColour;
            v[PROP_PASSWORD] = r.password, v[PROP_NUMBER] = r.number, v[PROP_READONLY] = r.readOnly;
            v[PROP_MULTILINE] = r.multiLine, v[PROP_ALIGN] = r.alignment;
            v[PROP_HSCROLL] = r.hScroll, v[PROP_VSCROLL] = r.vScroll;
          },
          [&](const CQKRadio& r) {
            v.title = r.text, v.tip = r.tip;
            v[PROP_ENABLED] = r.enabled, v[PROP_GROUP] = r.group, v[PROP_CHECKED] = r.checked;
            v[PROP_LEFT_TEXT] = r.leftText;
          },
          [&](const CQKCheck& r) {
            v.title = r.text, v.tip = r.tip;
            v[PROP_ENABLED] = r.enabled, v[PROP_CHECKED] = r.checked, v[PROP_LEFT_TEXT] = r.leftText;
          },
          [&](const CQKComboBox& r) {
            v.tip = r.tip;
            v[PROP_ENABLED] = r.enabled, v[PROP_DROPDOWN] = r.dropDown, v[PROP_INIT_SEL] = r.initialSel;
          },
          [&](const CQKGroupBox& r) {
            v.title = r.title, v.tip = r.tip, v.font = r.font;
            v[PROP_WINDOW_STYLE] = r.windowStyle, v[PROP_TITLE_BACK_COLOR] = r.titleBackColour;
            v[PROP_BORDER_COLOR] = r.borderColour, v[PROP_BACK_COLOR] = r.backColour;
            v[PROP_TEXT_COLOR] = r.textColour, v[PROP_ALIGN] = r.alignment;
          },
          [&](const CQKListBox& r) {
            v.title = r.text, v.tip = r.tip;
            v[PROP_ENABLED] = r.enabled, v[PROP_DEFAULT_SCROLL] = r.defaultScroll;
          },
          [&](const CQKProgress& r) { v.tip = r.tip, v[PROP_VERTICAL] = r.vertical; },
          [&](const CQKDate& r) { v.tip = r.tip, v[PROP_ENABLED] = r.enabled; },
          [&](const CQKPicture& r) { v.tip = r.tip, v.imageName = r.imageName, v[PROP_AUTO_SIZE] = r.autoSize; },
          [&](const CQKSlider& r) { v.tip = r.tip, v[PROP_VERTICAL] = r.vertical, v[PROP_ENABLED] = r.enabled; },
          [&](const CQKBrowse& r) { v.tip = r.tip, v[PROP_BROWSE_MODE] = r.browseMode, v[PROP_ENABLED] = r.enabled; },
          [&](const CQKTab& r) { v[PROP_ENABLED] = r.enabled, v[PROP_MULTILINE] = r.multiLine; },
          [&](const CQKTimer& r) { v[PROP_FREQUENCY] = r.frequency; },
          [&](const CQKHotKeyCtrl& r) {
            v.tip = r.tip, v.hotKeyVirtualKey = r.virtualKey, v.hotKeyModifiers = r.modifiers;
            v[PROP_HOTKEY] = r.HotKeyValue(), v[PROP_ENABLED] = r.enabled, v[PROP_MODE] = r.mode;
          },
          [&](const CQKExplorer& r) { v.url = r.url; },
          [&](const CGridCtrl& r) {
            const TableModel& t = r.table;
            v.tip = r.tip, v.font = r.font;
            v[PROP_CELL_BACK_COLOR] = t.cellBackColour, v[PROP_CELL_TEXT_COLOR] = t.cellTextColour;
            v[PROP_FIXED_BACK_COLOR] = t.fixedBackColour, v[PROP_FIXED_TEXT_COLOR] = t.fixedTextColour;
            v[PROP_VGRID] = (t.gridLines & GVL_VERT) != 0, v[PROP_HGRID] = (t.gridLines & GVL_HORZ) != 0;
            v[PROP_SORT] = t.sortOnClick, v[PROP_FILL] = t.fill;
            v[PROP_ROWS] = t.Rows(), v[PROP_COLS] = t.Cols();
            v[PROP_FIXED_ROWS] = t.FixedRows(), v[PROP_FIXED_COLS] = t.FixedCols();
            v[PROP_CHECKED] = t.selectionEnabled, v[PROP_FIXED_ROW_SELECT] = t.fixedRowSelection;
            v[PROP_FIXED_COL_SELECT] = t.fixedColSelection, v[PROP_LIST_MODE] = t.listMode;
          },
      },
      record);
  if (const auto* edit = std::get_if<CQKEdit>(&record)) v[PROP_ALIGN] = std::min<uint32_t>(uint32_t(edit->alignment), 2);
  if (const auto* combo = std::get_if<CQKComboBox>(&record)) v[PROP_INIT_SEL] = combo->NormalInitialSel();
}

}  // namespace

void GetCtrlProValues(const QKCTRL_PRO& pro, const ControlNode* control, MultiSelValues& v) {
  FillPosition(control, v);
  if (pro.record) FillFromRecord(*pro.record, v);
}

namespace {
// The values whose difference clears their same-for-all flag.
constexpr PROP_ID kComparedValues[] = {
    PROP_X, PROP_Y, PROP_WIDTH, PROP_HEIGHT, PROP_DEFAULT_CTRL, PROP_DEFAULT_SCROLL, PROP_ENABLED,
    PROP_MULTILINE, PROP_GROUP, PROP_CHECKED, PROP_LEFT_TEXT, PROP_PASSWORD, PROP_READONLY, PROP_NUMBER,
    PROP_VSCROLL, PROP_HSCROLL, PROP_DROPDOWN, PROP_AUTO_SIZE, PROP_VERTICAL, PROP_VGRID, PROP_HGRID,
    PROP_SORT, PROP_FILL, PROP_FIXED_ROW_SELECT, PROP_FIXED_COL_SELECT, PROP_LIST_MODE, PROP_TRANSPARENT,
    PROP_BACK_COLOR, PROP_TITLE_BACK_COLOR, PROP_BORDER_COLOR, PROP_TEXT_COLOR, PROP_CELL_BACK_COLOR,
    PROP_CELL_TEXT_COLOR, PROP_FIXED_BACK_COLOR, PROP_FIXED_TEXT_COLOR, PROP_WINDOW_STYLE, PROP_ALIGN,
    PROP_BROWSE_MODE, PROP_FREQUENCY, PROP_MODE,
};
constexpr std::u16string MultiSelValues::*kComparedTexts[] = {
    &MultiSelValues::tip, &MultiSelValues::text, &MultiSelValues::title, &MultiSelValues::imageName,
    &MultiSelValues::url,
};
}  // namespace

void MergeCommonCtrlValues(MultiSelValues& values, ControlId primary, const std::vector<const ControlNode*>& selection) {
  for (const ControlNode* node : selection) {
    if (!node || node->id == primary) continue;
    // The values a capture of the node would give, read from the node itself.
    MultiSelValues other;
    FillPosition(node, other);
    FillFromRecord(node->record, other);
    for (auto text : kComparedTexts)
      if (values.*text != other.*text) (values.*text).clear();
    for (PROP_ID id : kComparedValues)
      if (values[id] != other[id]) values.same[id] = false;
  }
}

ModelNamer::ModelNamer(const DesignModel& model) {
  auto add = [this](const ControlList& nodes, auto& self) -> void {
    for (const ControlNode& node : nodes) {
      used_.insert(node.name);
      if (const auto* tab = node.As<CQKTab>())
        for (const Page& page : tab->pages) self(page.nodes, self);
    }
  };
  add(model.nodes, add);
}

std::u16string ModelNamer::DefaultControlName(CTRL_KIND kind) {
  const std::u16string prefix(KindPrefix(kind, GetFormContext().Language()));
  int& n = next_[prefix];
  for (; n < 1024; ++n) {
    const std::string digits = std::to_string(n);
    std::u16string name = prefix + std::u16string(digits.begin(), digits.end());
    if (used_.insert(name).second) return name;
  }
  return {};
}

namespace {

// The page controls of a pasted tab control made anew: fresh page and
// control ids, fresh names, no locks.
void RenewPages(CQKTab& tab, IControlNamer& namer) {
  for (Page& page : tab.pages) {
    page.id = NewPageId();
    // Tab controls and timers never stand on a page.
    page.nodes.erase(std::remove_if(page.nodes.begin(), page.nodes.end(),
                                    [](const ControlNode& n) { return n.Kind() == CTRL_TAB || n.Kind() == CTRL_TIMER; }),
                     page.nodes.end());
    for (ControlNode& child : page.nodes) {
      child.id = NewControlId();
      child.locked = false;
      child.name = namer.DefaultControlName(child.Kind());
      if (auto* button = child.As<CQKButton>()) button->name = child.name;
    }
  }
}

// What a paste does to the record it gave the node.
void FinishPastedRecord(ControlNode& target) {
  Normalise(target.record);
  if (auto* button = target.As<CQKButton>()) button->name = target.name;
  if (auto* tab = target.As<CQKTab>()) tab->ShowPage(0);
}

void PasteRecord(const ControlRecord& record, ControlNode& target) {
  target.record = record;
  FinishPastedRecord(target);
}

}  // namespace

ControlNode PastedCopy(const ControlNode& source, IControlNamer& namer) {
  ControlNode target{NewControlId(), source.record};
  FinishPastedRecord(target);
  if (auto* tab = target.As<CQKTab>()) RenewPages(*tab, namer);
  return target;
}

void PasteCopy(const ControlNode& source, ControlNode& target, IControlNamer& namer) {
  PasteRecord(source.record, target);
  if (auto* tab = target.As<CQKTab>()) RenewPages(*tab, namer);
}

void PasteCut(const QKCTRL_PRO& pro, ControlNode& target, bool newObjects, IControlNamer& namer) {
  if (!pro.record) return;
  PasteRecord(*pro.record, target);
  if (auto* tab = target.As<CQKTab>(); tab && newObjects) RenewPages(*tab, namer);
}
