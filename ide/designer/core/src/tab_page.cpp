#include "designcore/tab_page.h"

#include <array>
#include <memory>

#include "designcore/commands.h"
#include "designcore/surface.h"

namespace {

using R = PageFontRule;
// By kind; tab controls (13) and timers (14) are not placed on a page.
constexpr std::array<PagePlaceRule, kCtrlKindCount> kRules = {{
    {R::Page, false, false},     // label
    {R::Own, false, false},      // button
    {R::Own, true, false},       // edit box
    {R::Page, false, false},     // radio button
    {R::Page, false, false},     // check box
    {R::Page, false, true},      // combo box
    {R::GroupBox, false, false}, // group box
    {R::Page, false, false},     // list box
    {R::Page, false, false},     // progress bar
    {R::Page, false, false},     // date box
    {R::Page, false, false},     // picture box
    {R::Page, false, false},     // slider
    {R::Page, false, false},     // path box
    {},                          // tab control
    {},                          // timer
    {R::Page, false, false},     // hot-key box
    {R::Page, false, false},     // web browser
    {R::Own, false, false},      // table
}};

}  // namespace

LOGFONTW PageFont() {
  static const LOGFONTW kFont = [] {
    LOGFONTW font;
    font.lfHeight = -12;  // 9 points at 96 dots per inch
    font.lfWeight = 400;
    font.lfCharSet = 134;
    font.SetFaceName(u"宋体");
    return font;
  }();
  return kFont;
}

const PagePlaceRule* PagePlaceRuleOf(int kind) {
  if (!IsCtrlKind(kind) || kind == CTRL_TAB || kind == CTRL_TIMER) return nullptr;
  return &kRules[size_t(kind)];
}

void ApplyPagePlaceRule(ControlNode& node, const LOGFONTW& pageFont) {
  const PagePlaceRule* rule = PagePlaceRuleOf(node.Kind());
  if (!rule) return;
  if (rule->font == PageFontRule::GroupBox) {
    CQKGroupBox* box = node.As<CQKGroupBox>();
    if (box->font.lfFaceName[0] == 0) {
      box->SetLogFontFields(pageFont);
      box->SetTextColor(kPageGroupTitleColour);
    }
  }
  // The other records either keep a font of their own or paint with their
  // own face: a font the page hands them has nothing to be stored in.
  if (rule->clampInitialSel) {
    node.As<CQKComboBox>()->ApplyInitialSel();
  }
}

int StepTabPage(const CQKTab& tab, bool forward) {
  const int last = tab.GetPageCount() - 1;
  const int current = tab.currentPage;
  if (forward) return current < last ? current + 1 : current;
  return current > 0 ? current - 1 : current;
}

Tracker* CQKTabPage::GetTracker() const { return surface_->TrackerOf(page_); }

CQKTab* CQKTabPage::Tab() const {
  for (ControlNode& node : surface_->Model().nodes)
    if (node.id == page_.tab) return node.As<CQKTab>();
  return nullptr;
}

ControlId CQKTabPage::Place(ControlNode node, bool showProperties, std::u16string name, bool add, const Rect& rect) {
  if (page_.IsSurface() || !PagePlaceRuleOf(node.Kind()) || !GetTracker()) return 0;
  ApplyPagePlaceRule(node, PageFont());
  const bool redraw = PagePlaceRuleOf(node.Kind())->redrawInParent;
  const ControlId id = surface_->Insert(page_, std::move(node), std::move(name), add, showProperties, rect);
  if (redraw && id) GetDesignHost().RepaintControl(id);
  return id;
}

bool CQKTabPage::RecordAddCtrl(int kind, int left, int top, int right, int bottom) {
  if (!PagePlaceRuleOf(kind) || !GetTracker()) return false;
  return surface_->Stack().RecordCommand(std::make_unique<AddCtrlCommand>(*surface_, page_, kind, left, top, right, bottom));
}

bool CQKTabPage::RecordCtrlDelete(ControlId id, int kind) {
  if (!PagePlaceRuleOf(kind)) return false;
  return surface_->Stack().RecordCommand(std::make_unique<ClearCtrlCommand>(*surface_, id, kind, page_));
}

void CQKTabPage::Undo() { surface_->Stack().Undo(); }
void CQKTabPage::Redo() { surface_->Stack().Redo(); }
