#include "designcore/tracker.h"

#include <algorithm>

#include "designcore/commands.h"
#include "designcore/names.h"
#include "designcore/surface.h"
#include "formtext/line_reader.h"
#include "qlib/qlib.h"

Rect TrackerGeometry::Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

Rect TrackerGeometry::HandleRect(const Rect& in, int handle) {
  const Rect r = Normalized(in);
  const int s = kHandleSize;
  const int cx = (r.left + r.right) / 2 - s / 2, cy = (r.top + r.bottom) / 2 - s / 2;
  int x = 0, y = 0;
  switch (handle) {
    case kTopLeft: x = r.left - s; y = r.top - s; break;
    case kTopRight: x = r.right; y = r.top - s; break;
    case kBottomRight: x = r.right; y = r.bottom; break;
    case kBottomLeft: x = r.left - s; y = r.bottom; break;
    case kTop: x = cx; y = r.top - s; break;
    case kRight: x = r.right; y = cy; break;
    case kBottom: x = cx; y = r.bottom; break;
    case kLeft: x = r.left - s; y = cy; break;
    default: return {};
  }
  return {x, y, x + s, y + s};
}

namespace {
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

int TrackerGeometry::HitTest(const Rect& in, Point p) {
  const Rect r = Normalized(in);
  // Nothing is near: skip the handles.
  if (p.x < r.left - kHandleSize || p.x >= r.right + kHandleSize || p.y < r.top - kHandleSize ||
      p.y >= r.bottom + kHandleSize)
    return kNothing;
  for (int h = kTopLeft; h <= kLeft; ++h)
    if (Inside(HandleRect(r, h), p)) return h;
  return Inside(r, p) ? kMiddle : kNothing;
}

Rect TrackerGeometry::ResizeByHandle(const Rect& in, int handle, int dx, int dy) {
  Rect r = Normalized(in);
  const bool left = handle == kTopLeft || handle == kBottomLeft || handle == kLeft;
  const bool right = handle == kTopRight || handle == kBottomRight || handle == kRight;
  const bool top = handle == kTopLeft || handle == kTopRight || handle == kTop;
  const bool bottom = handle == kBottomLeft || handle == kBottomRight || handle == kBottom;
  if (left) r.left = std::min(r.left + dx, r.right - kMinSize);
  if (right) r.right = std::max(r.right + dx, r.left + kMinSize);
  if (top) r.top = std::min(r.top + dy, r.bottom - kMinSize);
  if (bottom) r.bottom = std::max(r.bottom + dy, r.top + kMinSize);
  return r;
}

bool TrackerGeometry::Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// ---------------------------------------------------------------------------

namespace {
ControlList g_noList;
}  // namespace

Tracker::Tracker(DesignSurface& surface, OwnerRef owner) : surface_(&surface), owner_(owner) {
  if (owner.IsSurface()) surfaceList_ = &surface.Model().nodes;
}

ControlList& Tracker::PageList() {
  ControlList* list = surface_->ListOf(owner_);
  if (!list) {
    g_noList.clear();
    return g_noList;
  }
  return *list;
}

void Tracker::Reset() {
  Touch();
  flags_.assign(List().size(), EntryFlags{});
  selection_.clear();
  primary_ = 0;
  primaryIndex_ = 0;
}

EntryFlags& Tracker::Flags(int index) {
  Sync();
  // The caller may change any flag.
  Touch();
  maybeDestroyed_ = true;
  return flags_.at(size_t(index));
}
const EntryFlags& Tracker::Flags(int index) const {
  Sync();
  return flags_.at(size_t(index));
}

void Tracker::AppendControl(ControlNode node) {
  Sync();
  Touch();
  List().push_back(std::move(node));
  flags_.push_back({});
}

void Tracker::InsertControlFirst(ControlNode node) {
  Sync();
  Touch();
  auto& list = List();
  list.insert(list.begin(), std::move(node));
  flags_.insert(flags_.begin(), EntryFlags{});
}

void Tracker::InsertedFirst(size_t n) {
  Touch();
  if (flags_.size() + n != List().size()) return Sync();
  flags_.insert(flags_.begin(), n, EntryFlags{});
}

bool Tracker::Remove(ControlId id, ControlNode* out) {
  const int i = IndexOfId(id);
  if (i < 0) return false;
  Deselect(id);
  Touch();
  auto& list = List();
  surface_->ForgetPageTrackers(list[size_t(i)]);
  if (out) *out = std::move(list[size_t(i)]);
  list.erase(list.begin() + i);
  flags_.erase(flags_.begin() + i);
  return true;
}

namespace {
template <typename T>
void MoveWithin(T& v, int from, int to) {
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else if (from > to)
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}
}  // namespace

bool Tracker::MoveInOrder(int n, ControlId id) {
  Sync();
  Touch();
  auto& list = List();
  const int i = IndexOfId(id);
  if (i >= 0) {
    const int count = int(list.size());
    if (n < 1 || n > count) return false;
    MoveWithin(list, i, count - n);
    MoveWithin(flags_, i, count - n);
    return true;
  }
  OwnerRef owner;
  if (!FindOwner(id, owner) || owner.IsSurface()) return false;
  Tracker* page = surface_->TrackerOf(owner);
  return page && page->MoveInOrder(n, id);
}

int Tracker::OwnerListCount(ControlId id) const {
  if (IndexOfId(id) >= 0) return int(List().size());
  OwnerRef owner;
  if (!FindOwner(id, owner) || owner.IsSurface()) return 0;
  const auto* list = surface_->ListOf(owner);
  return list ? int(list->size()) : 0;
}

void Tracker::MarkWindowDestroyed(ControlId id) {
  Sync();
  const int i = IndexOfId(id);
  if (i >= 0) {
    Touch();
    flags_[size_t(i)].windowDestroyed = true;
    maybeDestroyed_ = true;
  }
}

int Tracker::RemoveDestroyedTabs() {
  Sync();
  if (!maybeDestroyed_) return 0;
  if (std::none_of(flags_.begin(), flags_.end(), [](const EntryFlags& f) { return f.windowDestroyed; })) {
    maybeDestroyed_ = false;
    return 0;
  }
  Touch();
  auto& list = List();
  int removed = 0;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].Kind() != CTRL_TAB || !flags_[i].windowDestroyed) continue;
    Deselect(list[i].id);
    surface_->ForgetPageTrackers(list[i]);
    list.erase(list.begin() + long(i));
    flags_.erase(flags_.begin() + long(i));
    ++removed;
  }
  return removed;
}

// --- selection -------------------------------------------------------------

void Tracker::SelectOnly(ControlId id) {
  ClearSelection();
  Add(id);
  Repaint();
}

bool Tracker::Add(ControlId id) { return AddAt(IndexOfId(id)); }

bool Tracker::AddAt(int index) {
  Sync();
  if (index < 0 || size_t(index) >= flags_.size() || flags_[size_t(index)].selected) return false;
  Touch();
  flags_[size_t(index)].selected = true;
  selection_.push_back(List()[size_t(index)].id);
  return true;
}

bool Tracker::Deselect(ControlId id) {
  Sync();
  auto it = std::find(selection_.begin(), selection_.end(), id);
  if (it == selection_.end()) return false;
  Touch();
  selection_.erase(it);
  const int i = IndexOfId(id);
  if (i >= 0) flags_[size_t(i)] = {false, false, flags_[size_t(i)].windowDestroyed};
  if (primary_ == id) primary_ = 0;
  return true;
}

int Tracker::ClearSelection() {
  Sync();
  Touch();
  for (EntryFlags& f : flags_) f.selected = f.primary = false;
  const int n = int(selection_.size());
  selection_.clear();
  primary_ = 0;
  return n;
}

bool Tracker::HasPrimary() const {
  Sync();
  for (size_t i = 0; i < flags_.size(); ++i)
    if (flags_[i].selected && flags_[i].primary) return true;
  return false;
}

bool Tracker::AddOrMakePrimary(ControlId id) {
  Sync();
  const int i = IndexOfId(id);
  if (i < 0) return false;
  Touch();
  EntryFlags& f = flags_[size_t(i)];
  if (f.selected) {
    const bool hadPrimary = HasPrimary();
    for (EntryFlags& g : flags_)
      if (g.selected) g.primary = false;
    f.primary = true;
    primary_ = id;
    if (!hadPrimary) ShowProperties(i);
    return true;
  }
  const bool hadPrimary = HasPrimary();
  AddAt(i);
  if (!hadPrimary) {
    f.primary = true;
    primary_ = id;
  }
  return true;
}

void Tracker::FindPrimaryIndex() {
  Sync();
  Touch();
  primaryIndex_ = 0;
  // One pass over the list finds the primary entry; then its place in the
  // selection.
  const auto& list = List();
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (!flags_[i].selected || !flags_[i].primary) continue;
    const int k = IndexOfSelected(list[i].id);
    if (k >= 0) {
      primaryIndex_ = k;
      return;
    }
  }
}

bool Tracker::UpdatePrimary(const std::vector<int>* positions) {
  Sync();
  Touch();
  if (selection_.empty()) return false;
  if (selection_.size() == 1) {
    ShowProperties(IndexOfId(selection_[0]));
    return true;
  }
  const size_t k = primaryIndex_ > 0 && size_t(primaryIndex_) < selection_.size() ? size_t(primaryIndex_) : 0;
  const int i = IndexOfId(selection_[k], positions && k < positions->size() ? (*positions)[k] : -1);
  if (i >= 0) {
    flags_[size_t(i)].primary = true;
    primary_ = selection_[k];
  }
  Repaint();
  return true;
}

const std::vector<int>* Tracker::GroupIndices(uint64_t* key) const {
  Sync();
  const bool valid = groupVersion_ == version_ && groupIndices_.size() == selection_.size();
  if (key) *key = valid ? groupKey_ : 0;
  return valid ? &groupIndices_ : nullptr;
}

void Tracker::MarkGroupSelection(const std::vector<int>& indices, uint64_t key) {
  Sync();
  groupIndices_ = indices;
  groupVersion_ = version_;
  groupKey_ = key;
}

Rect Tracker::GetSelectionBounds() const {
  Rect b{};
  bool first = true;
  const auto& list = List();
  for (ControlId id : selection_) {
    const int i = IndexOfId(id);
    if (i < 0) continue;
    const Rect r = TrackerGeometry::Normalized(list[size_t(i)].rect);
    if (first) {
      b = r;
      first = false;
    } else {
      b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
           std::max(b.bottom, r.bottom)};
    }
  }
  return b;
}

int Tracker::CollectPageSelection(std::vector<ControlId>& out) const {
  for (const ControlNode& node : List()) {
    const CQKTab* tab = node.As<CQKTab>();
    if (!tab) continue;
    for (const Page& page : tab->pages) {
      Tracker* t = surface_->TrackerOf({node.id, page.id});
      if (t && !t->Selection().empty()) {
        out.insert(out.end(), t->Selection().begin(), t->Selection().end());
        return int(t->Selection().size());
      }
    }
  }
  return 0;
}

Tracker::Mark Tracker::MarkOf(int index) const {
  const EntryFlags& f = Flags(index);
  if (!f.selected) return Mark::None;
  const bool locked = List()[size_t(index)].locked;
  if (f.primary) return locked ? Mark::LockedPrimaryFrame : Mark::PrimaryFrame;
  return locked ? Mark::LockedHandles : Mark::Handles;
}

int Tracker::CleanCopyList() {
  const auto& list = List();
  const size_t before = copyList_.size();
  copyList_.erase(std::remove_if(copyList_.begin(), copyList_.end(),
                                 [&](ControlId id) {
                                   return std::none_of(list.begin(), list.end(),
                                                       [id](const ControlNode& n) { return n.id == id; });
                                 }),
                  copyList_.end());
  return int(before - copyList_.size());
}

void Tracker::Revalidate() {
  Sync();
  for (ControlId id : selection_)
    if (IndexOfId(id) < 0) return Reset();
}

// --- lookups ---------------------------------------------------------------

int Tracker::HitTestAny(Point p) const {
  const auto& list = List();
  for (size_t i = 0; i < list.size(); ++i)
    if (TrackerGeometry::HitTest(list[i].rect, p) != TrackerGeometry::kNothing) return int(i);
  return -1;
}

int Tracker::IndexOfId(ControlId id, int hint) const {
  const auto& list = List();
  if (hint >= 0 && size_t(hint) < list.size() && list[size_t(hint)].id == id) return hint;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return int(i);
  return -1;
}

int Tracker::IndexOfWindow(ControlId id) const {
  if (id == 0) return -1;
  const int i = IndexOfId(id);
  if (i >= 0) return i;
  for (const ControlNode& node : List()) {
    const CQKTab* tab = node.As<CQKTab>();
    if (!tab) continue;
    for (const Page& page : tab->pages)
      for (size_t k = 0; k < page.nodes.size(); ++k)
        if (page.nodes[k].id == id) return int(k);
  }
  return -1;
}

int Tracker::IndexOfSelected(ControlId id) const {
  if (id == 0) return -1;
  auto it = std::find(selection_.begin(), selection_.end(), id);
  return it == selection_.end() ? -1 : int(it - selection_.begin());
}

ControlNode* Tracker::FindWindowByName(std::u16string_view name) {
  const std::u16string n = TrimWhiteSpace(name);
  for (ControlNode& node : List()) {
    if (CQKTab* tab = node.As<CQKTab>()) {
      for (Page& page : tab->pages)
        for (ControlNode& c : page.nodes)
          if (c.name == n) return &c;
      continue;
    }
    if (node.name == n) return &node;
  }
  return nullptr;
}

ControlNode* Tracker::FindControlByName(std::u16string_view name) {
  const std::u16string n = TrimWhiteSpace(name);
  for (ControlNode& node : List()) {
    if (node.name == n) return &node;
    if (CQKTab* tab = node.As<CQKTab>())
      for (Page& page : tab->pages)
        for (ControlNode& c : page.nodes)
          if (c.name == n) return &c;
  }
  return nullptr;
}

ControlNode* Tracker::FindRectOfControl(ControlId id) {
  if (id == 0) return nullptr;
  for (ControlNode& node : List()) {
    if (node.id == id) return &node;
    if (CQKTab* tab = node.As<CQKTab>())
      for (Page& page : tab->pages)
        for (ControlNode& c : page.nodes)
          if (c.id == id) return &c;
  }
  return nullptr;
}

bool Tracker::FindOwner(ControlId id, OwnerRef& owner) const {
  for (const ControlNode& node : List()) {
    if (node.id == id) {
      owner = owner_;
      return true;
    }
    if (const CQKTab* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages)
        for (const ControlNode& c : page.nodes)
          if (c.id == id) {
            owner = {node.id, page.id};
            return true;
          }
  }
  return false;
}

bool Tracker::RenameControl(std::u16string_view oldName, std::u16string_view newName) {
  const std::u16string wanted(newName);
  if (!MyValidator::validateNameNoException(wanted.c_str())) return false;
  const std::u16string old = TrimWhiteSpace(oldName);
  if (old == TrimWhiteSpace(wanted) && FindControlByName(old)) return true;  // its own name: nothing to do
  if (IsControlNameUsed(wanted)) {
    GetDesignHost().ShowMessage(NameUsedMessage(wanted));
    return false;
  }
  for (ControlNode& node : List()) {
    if (node.name == old) {
      node.name = TrimWhiteSpace(wanted);
      return true;
    }
    if (CQKTab* tab = node.As<CQKTab>())
      for (Page& page : tab->pages)
        for (ControlNode& c : page.nodes)
          if (c.name == old) {
            c.name = TrimWhiteSpace(wanted);
            return true;
          }
  }
  return false;
}

// --- edits -----------------------------------------------------------------

Rect Tracker::OwnerClient() const {
  if (owner_.IsSurface()) return surface_->ClientRect();
  if (const auto* list = surface_->ListOf({0, 0}))
    for (const ControlNode& n : *list)
      if (n.id == owner_.tab) {
        const CQKTab* tab = n.As<CQKTab>();
        const Rect c = tab ? tab->PageRect(n.rect) : CQKTab::DisplayRect(n.rect);
        return {0, 0, c.Width(), c.Height()};
      }
  return {};
}

bool Tracker::MoveSelection(const std::function<Rect(const Rect&)>& place) {
  std::vector<SortCtrlCommand::Entry> entries;
  bool moves = false;
  const auto& list = List();
  for (ControlId id : selection_) {
    const int i = IndexOfId(id);
    if (i < 0) continue;
    const ControlNode& node = list[size_t(i)];
    const Rect r = node.rect;
    const Rect n = place(r);
    if (n != r) moves = true;
    entries.push_back({id, r, n, node.Kind(), i});
  }
  if (!moves) return false;
  return surface_->Stack().RecordCommand(std::make_unique<SortCtrlCommand>(*surface_, owner_, std::move(entries)));
}

bool Tracker::Nudge(int dx, int dy) {
  if (selection_.empty()) return false;
  const Rect client = OwnerClient();
  return MoveSelection([&](const Rect& r) {
    Rect n = r;
    if (dx < 0) {
      if (r.left - 1 < client.left) n.left = client.left;
      else n = TrackerGeometry::Offset(r, -1, 0);
    } else if (dx > 0) {
      if (r.right + 1 > client.right) {
        n.left = r.left + client.right - r.right;
        n.right = client.right;
      } else {
        n = TrackerGeometry::Offset(r, 1, 0);
      }
    } else if (dy < 0) {
      if (r.top - 1 < client.top) n.top = client.top;
      else n = TrackerGeometry::Offset(r, 0, -1);
    } else if (dy > 0) {
      if (r.bottom + 1 > client.bottom) {
        n.top = r.top + client.bottom - r.bottom;
        n.bottom = client.bottom;
      } else {
        n = TrackerGeometry::Offset(r, 0, 1);
      }
    }
    return n;
  });
}

bool Tracker::FinishTrack(int index, Rect rect) {
  const auto& list = List();
  if (index < 0 || size_t(index) >= list.size()) return false;
  const ControlNode& node = list[size_t(index)];
  rect = TrackerGeometry::Normalized(rect);
  if (node.Kind() == CTRL_COMBOBOX) rect.bottom = rect.top + GetSysMetric(SysMetric::ComboHeight);
  if (const CQKPicture* picture = node.As<CQKPicture>(); picture && picture->autoSize) {
    rect.right = rect.left + node.rect.Width();
    rect.bottom = rect.top + node.rect.Height();
  }
  return RecordResize(node.id, rect);
}

bool Tracker::RecordResize(ControlId id, const Rect& rect) {
  const int i = IndexOfId(id);
  if (i < 0) return false;
  const CTRL_KIND kind = List()[size_t(i)].Kind();
  if (owner_.IsSurface()) return surface_->RecordResizeControl(id, rect, kind);
  return surface_->RecordCtrlResize(owner_, id, rect, kind);
}

void Tracker::ShowProperties(int index) const {
  const auto& list = List();
  if (index < 0 || size_t(index) >= list.size()) return;
  const ControlNode& node = list[size_t(index)];
  GetDesignHost().ShowControlProperties(node.Kind(), node.name, node.id, true);
}

void Tracker::Repaint() const { GetDesignHost().RepaintOwner(owner_); }
