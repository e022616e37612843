#include "designcore/surface.h"

#include <algorithm>

#include "designcore/commands.h"
#include "designcore/names.h"
#include "designcore/tab_commands.h"
#include "designcore/tab_page.h"
#include "formtext/line_reader.h"

namespace {

std::vector<const DesignSurface*>& Live() {
  static std::vector<const DesignSurface*> live;
  return live;
}

constexpr std::array<ControlSize, kCtrlKindCount> kSizes = {{
    {30, 15}, {65, 28}, {60, 20}, {60, 20}, {60, 20}, {100, 20}, {100, 100}, {95, 50}, {120, 20},
    {95, 22}, {100, 70}, {100, 22}, {120, 25}, {200, 180}, {20, 20}, {60, 20}, {200, 100}, {200, 100},
}};

constexpr COLORREF kWhite = 0x00FFFFFF;

void InitialTableLayout(TableModel& table) {
  table.cellBackColour = kWhite;
  table.SetRowCount(0);
  table.SetColumnCount(0);
  table.SetRowCount(5);
  table.SetColumnCount(5);
  table.SetFixedColumnCount(0);
  table.SetFixedRowCount(1);
  for (int r = 0; r < 5; ++r) table.SetRowHeight(r, TableModel::kDefaultRowHeight);
  for (int c = 0; c < 5; ++c) {
    GridCell* cell = table.Cell(0, c);
    if (!cell) continue;
    cell->text = ColumnTitle(c);
    cell->data = GRIDCELL_TEXT;
  }
  table.fixedBackColour = GetSysColour(SysColour::ButtonFace);
}

}  // namespace

const std::vector<const DesignSurface*>& LiveDesignSurfaces() { return Live(); }

ControlSize DefaultControlSize(int tool) {
  if (tool < 0 || tool >= kCtrlKindCount) return {};
  return kSizes[size_t(tool)];
}

ControlNode CreateNewControl(CTRL_KIND kind, const OwnerRef& owner) {
  ControlNode node = MakeNode(kind);
  switch (kind) {
    case CTRL_STATIC: SetCtrlText(node, u"标签"); break;
    case CTRL_BUTTON: SetCtrlText(node, u"按钮"); break;
    case CTRL_RADIO: SetCtrlText(node, u"单选框"); break;
    case CTRL_CHECK: SetCtrlText(node, u"复选框"); break;
    case CTRL_GROUP:
      node.As<CQKGroupBox>()->SetTitle(u"分组框");
      // On a page it has no font of its own: the page gives it its font
      // and this title colour when it is placed.
      if (owner.IsSurface())
        node.As<CQKGroupBox>()->SetTextColor(kPageGroupTitleColour);
      else
        node.As<CQKGroupBox>()->font = LOGFONTW();
      break;
    case CTRL_LIST: node.As<CQKListBox>()->text = u"列表框"; break;
    case CTRL_GRIDCTRL: InitialTableLayout(node.As<CGridCtrl>()->table); break;
    default: break;
  }
  return node;
}

DesignSurface::DesignSurface() : tracker_(*this, OwnerRef{}) { Live().push_back(this); }

DesignSurface::~DesignSurface() {
  stack_.Clear();
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void DesignSurface::Load(DesignModel model) {
  stack_.Clear();
  model_ = std::move(model);
  pageTrackers_.clear();
  tracker_.Reset();
}

ControlList* DesignSurface::ListOf(const OwnerRef& owner) {
  if (owner.IsSurface()) return &model_.nodes;
  for (ControlNode& node : model_.nodes) {
    if (node.id != owner.tab) continue;
    CQKTab* tab = node.As<CQKTab>();
    if (!tab) return nullptr;
    for (Page& page : tab->pages)
      if (page.id == owner.page) return &page.nodes;
    return nullptr;
  }
  return nullptr;
}
const ControlList* DesignSurface::ListOf(const OwnerRef& owner) const {
  return const_cast<DesignSurface*>(this)->ListOf(owner);
}

Tracker* DesignSurface::TrackerOf(const OwnerRef& owner) {
  if (owner.IsSurface()) return &tracker_;
  if (!ListOf(owner)) return nullptr;
  std::unique_ptr<Tracker>& t = pageTrackers_[owner.page];
  if (!t || t->Owner() != owner)
    t = std::make_unique<Tracker>(*this, owner);
  else
    t->Revalidate();
  return t.get();
}

std::vector<Tracker*> DesignSurface::PageTrackers() {
  std::vector<Tracker*> trackers;
  for (const ControlNode& node : model_.nodes)
    if (const CQKTab* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages)
        if (Tracker* t = TrackerOf(OwnerRef{node.id, page.id})) trackers.push_back(t);
  return trackers;
}

void DesignSurface::ForgetPageTrackers(const ControlNode& node) {
  if (const CQKTab* tab = node.As<CQKTab>())
    for (const Page& page : tab->pages) pageTrackers_.erase(page.id);
}

void DesignSurface::ResetWindowProperties() {
  WindowRecord& w = model_.window;
  w.backColour = GetSysColour(SysColour::ButtonFace);
  w.backImage.clear();
  w.iconPath.clear();
  w.name.clear();
  w.minimizeBox = true;
  w.maximizeBox = false;
  extras_ = {};
}

void DesignSurface::SetWindowStringProp(std::u16string_view text) { model_.window.iconPath = TrimWhiteSpace(text); }

void DesignSurface::OnUndo() {
  stack_.Undo();
  tracker_.RemoveDestroyedTabs();
}

void DesignSurface::OnRedo() {
  stack_.Redo();
  tracker_.RemoveDestroyedTabs();
}

void DesignSurface::ClearPageSelections() {
  for (auto it = pageTrackers_.begin(); it != pageTrackers_.end();) {
    if (!ListOf(it->second->Owner())) {
      it = pageTrackers_.erase(it);  // its page is gone
      continue;
    }
    it->second->ClearSelection();
    ++it;
  }
}

void DesignSurface::ClearAllSelections() {
  ClearPageSelections();
  tracker_.ClearSelection();
}

void DesignSurface::ClearAllSelections(const OwnerRef& page) {
  if (page.IsSurface()) return ClearAllSelections();
  for (auto& [id, t] : pageTrackers_)
    if (t->Owner().tab != page.tab && ListOf(t->Owner())) t->ClearSelection();
  tracker_.ClearSelection();
}

void DesignSurface::ResetDefaultButtons() {
  auto reset = [](ControlList& nodes) {
    for (ControlNode& n : nodes)
      if (CQKButton* b = n.As<CQKButton>()) b->defaultButton = false;
  };
  reset(model_.nodes);
  for (ControlNode& n : model_.nodes)
    if (CQKTab* tab = n.As<CQKTab>())
      for (Page& page : tab->pages) reset(page.nodes);
}

bool DesignSurface::RecordAddControl(int kind, int left, int top, int right, int bottom) {
  if (kind < 0 || kind >= kCtrlKindCount || kind == CTRL_TAB) return false;
  return stack_.RecordCommand(std::make_unique<AddCtrlCommand>(*this, OwnerRef{}, kind, left, top, right, bottom));
}

bool DesignSurface::RecordResizeControl(ControlId id, const Rect& rect, int kind) {
  return stack_.RecordCommand(std::make_unique<OnSizeCtrlCommand>(*this, OwnerRef{}, id, rect, kind));
}

bool DesignSurface::RecordCtrlResize(const OwnerRef& owner, ControlId id, const Rect& rect, int kind) {
  if (!owner.IsSurface() && (kind == CTRL_TAB || kind == CTRL_TIMER)) {
    // Cannot lie on a page: only moved.
    if (ControlList* list = ListOf(owner))
      for (ControlNode& n : *list)
        if (n.id == id) n.rect = rect;
    return false;
  }
  return stack_.RecordCommand(std::make_unique<OnSizeCtrlCommand>(*this, owner, id, rect, kind));
}

bool DesignSurface::RecordDeleteControl(ControlId id, int kind) {
  return stack_.RecordCommand(std::make_unique<ClearCtrlCommand>(*this, id, kind, OwnerRef{}));
}

bool DesignSurface::RecordAddTab(int left, int top, int right, int bottom) {
  return stack_.RecordCommand(std::make_unique<AddTabCommand>(*this, left, top, right, bottom));
}

bool DesignSurface::RecordDeleteTab(ControlId id, int left, int top, int right, int bottom) {
  return stack_.RecordCommand(std::make_unique<ClearTabCommand>(id, *this, left, top, right, bottom));
}

ControlId DesignSurface::Place(const OwnerRef& owner, ControlNode node, std::u16string name, bool add,
                               const Rect& rect) {
  if (!owner.IsSurface()) return CQKTabPage(*this, owner).Place(std::move(node), !add, std::move(name), add, rect);
  return Insert(owner, std::move(node), std::move(name), add, !add, rect);
}

void PrepareForPlace(ControlNode& node, std::u16string name, const Rect& rect) {
  std::u16string_view trimmed = name;
  TrimLineSpace(trimmed);
  node.name = trimmed.size() == name.size() ? std::move(name) : std::u16string(trimmed);
  node.rect = rect;
  if (CQKButton* button = node.As<CQKButton>()) button->name = node.name;
  if (CQKTab* tab = node.As<CQKTab>()) tab->ShowPage(0);
}

ControlId DesignSurface::PlaceReturning(const OwnerRef& owner, ControlNode node, std::u16string name, bool add,
                                        bool show, const Rect& rect) {
  const std::u16string& window = model_.window.name;
  if (!name.empty() && IsControlNameTaken(name, window)) name.clear();
  std::vector<std::pair<size_t, size_t>> renamed;
  if (const CQKTab* tab = node.As<CQKTab>()) renamed = PageNamesTaken(tab->pages, nullptr, window);
  const ControlId id = owner.IsSurface() ? Place(owner, std::move(node), std::move(name), add, rect)
                                         : CQKTabPage(*this, owner).Place(std::move(node), show, std::move(name), add, rect);
  if (id && !renamed.empty())
    if (ControlNode* back = model_.Find(id)) RenamePageControls(back->As<CQKTab>()->pages, renamed);
  return id;
}

ControlId DesignSurface::Insert(const OwnerRef& owner, ControlNode node, std::u16string name, bool add, bool show,
                                const Rect& rect) {
  Tracker* tracker = TrackerOf(owner);
  if (!tracker) return 0;
  if (name.empty()) name = DefaultControlName(node.Kind());
  PrepareForPlace(node, std::move(name), rect);
  const ControlId id = node.id;
  const CTRL_KIND kind = node.Kind();
  const std::u16string shown = node.name;
  tracker->InsertControlFirst(std::move(node));
  tracker->ApplyZOrder();
  if (!add) tracker->ClearSelection();
  tracker->AddAt(0);
  if (!add) Repaint(owner);
  if (show) GetDesignHost().ShowControlProperties(kind, shown, id, false);
  return id;
}

void DesignSurface::ShowSelectionOnActivation() {
  bool seen = false;
  if (tracker_.Selection().empty()) {
    for (Tracker* page : PageTrackers()) {
      if (page->Selection().empty()) continue;
      seen = true;
      if (page->Selection().size() == 1) {
        const int i = page->IndexOfId(page->Selection()[0]);
        const ControlNode& node = page->List()[size_t(i)];
        GetDesignHost().ShowControlProperties(node.Kind(), node.name, node.id, false);
      }
    }
  } else if (tracker_.Selection().size() == 1) {
    const int i = tracker_.IndexOfId(tracker_.Selection()[0]);
    if (i >= 0) {
      const ControlNode& node = tracker_.List()[size_t(i)];
      GetDesignHost().ShowControlProperties(node.Kind(), node.name, node.id, false);
    }
    seen = true;
  }
  size_t selected = tracker_.Selection().size();
  for (Tracker* page : PageTrackers()) selected += page->Selection().size();
  if (selected < 2 && !seen) ShowWindowProperties(false);
}

void DesignSurface::Repaint(const OwnerRef& owner) const { GetDesignHost().RepaintOwner(owner); }

void DesignSurface::ShowWindowProperties(bool force) const {
  GetDesignHost().ShowWindowProperties(model_.window.name, force);
}
