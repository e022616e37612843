#include "designcore/commands.h"

#include <algorithm>

#include "designcore/names.h"
#include "designcore/surface.h"

// After an undone add on a page the pane shows the tab control holding it.
void ShowOwnerAfterRemoval(const DesignSurface& surface, const OwnerRef& owner) {
  if (owner.IsSurface()) {
    surface.ShowWindowProperties(false);
    return;
  }
  for (const ControlNode& n : surface.Model().nodes)
    if (n.id == owner.tab) GetDesignHost().ShowControlProperties(CTRL_TAB, n.name, n.id, false);
}

// --- add -------------------------------------------------------------------

AddCtrlCommand::AddCtrlCommand(DesignSurface& surface, const OwnerRef& owner, int kind, int left, int top,
                               int right, int bottom)
    : surface_(&surface),
      owner_(owner),
      kind_(kind >= 0 && kind < kCtrlKindCount ? CTRL_KIND(kind) : CTRL_STATIC),
      rect_{left, top, right, bottom},
      detached_(std::make_shared<ControlNode>(CreateNewControl(kind_, owner))) {
  id_ = detached_->id;
}

AddCtrlCommand::AddCtrlCommand(DesignSurface& surface, const OwnerRef& owner, ControlNode node, const Rect& rect)
    : surface_(&surface),
      owner_(owner),
      kind_(node.Kind()),
      rect_(rect),
      id_(node.id),
      detached_(std::make_shared<ControlNode>(std::move(node))) {}

bool AddCtrlCommand::Execute() {
  if (!detached_ || !surface_->TrackerOf(owner_)) return false;
  if (owner_.IsSurface())
    surface_->ClearAllSelections();
  else
    surface_->ClearAllSelections(owner_);
  // A redone add keeps its first name while nobody else took it.
  std::u16string name;
  if (!firstName_.empty() && !IsControlNameTaken(firstName_, surface_->Model().window.name)) name = firstName_;
  if (!surface_->Place(owner_, std::move(*detached_), name, false, rect_)) return false;
  detached_.reset();
  if (firstName_.empty())
    if (const ControlNode* node = surface_->TrackerOf(owner_)->FindRectOfControl(id_)) firstName_ = node->name;
  surface_->Repaint(owner_);
  return true;
}

bool AddCtrlCommand::Undo() {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker || detached_) return false;
  tracker->ClearSelection();
  ControlNode node;
  if (!tracker->Remove(id_, &node)) return false;
  detached_ = std::make_shared<ControlNode>(std::move(node));
  surface_->Repaint(owner_);
  ShowOwnerAfterRemoval(*surface_, owner_);
  return true;
}

// --- delete ----------------------------------------------------------------

ClearCtrlCommand::ClearCtrlCommand(DesignSurface& surface, ControlId id, int kind, const OwnerRef& owner)
    : surface_(&surface),
      id_(id),
      kind_(kind >= 0 && kind < kCtrlKindCount ? CTRL_KIND(kind) : CTRL_STATIC),
      owner_(owner) {
  if (Tracker* tracker = surface.TrackerOf(owner)) {
    const int i = tracker->IndexOfId(id);
    if (i >= 0) {
      const ControlNode& node = tracker->List()[size_t(i)];
      rect_ = node.rect;
      name_ = node.name;
    }
  }
}

bool ClearCtrlCommand::Execute() {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker || detached_) return false;
  ControlNode node;
  if (!tracker->Remove(id_, &node)) return false;
  detached_ = std::make_shared<ControlNode>(std::move(node));
  if (owner_.IsSurface()) surface_->ShowWindowProperties(false);
  surface_->Repaint(owner_);
  return true;
}

bool ClearCtrlCommand::Undo() {
  if (!detached_ || !surface_->TrackerOf(owner_)) return false;
  if (owner_.IsSurface())
    surface_->ClearAllSelections();
  else
    surface_->ClearAllSelections(owner_);
  // A name another control took meanwhile gives way to the next default one.
  std::u16string name = name_;
  if (!name.empty() && IsControlNameTaken(name, surface_->Model().window.name)) name.clear();
  if (!surface_->Place(owner_, std::move(*detached_), name, false, rect_)) return false;
  detached_.reset();
  return true;
}

// --- move ------------------------------------------------------------------

namespace {
uint64_t NewGroupSerial() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

SortCtrlCommand::SortCtrlCommand(DesignSurface& surface, const OwnerRef& owner, std::vector<Entry> entries)
    : surface_(&surface), owner_(owner) {
  const size_t n = entries.size();
  rects_.resize(2 * n);
  for (size_t k = 0; k < n; ++k) {
    rects_[k] = entries[k].oldRect;
    rects_[n + k] = entries[k].newRect;
  }
  // Successive moves of one group (a drag after a drag, every arrow key
  // press) name the same controls at the same places: they share one copy
  // of the ids and hints. The hints are only where to look first, each is
  // checked against its id before use, so a hint one of them corrects
  // serves the others as well.
  static std::weak_ptr<Group> last;
  std::shared_ptr<Group> shared = last.lock();
  const auto sameGroup = [&entries, n](const Group& g) {
    if (g.ids.size() != n) return false;
    for (size_t k = 0; k < n; ++k)
      if (g.ids[k] != entries[k].id || g.hints[k] != entries[k].hint) return false;
    return true;
  };
  if (!shared || !sameGroup(*shared)) {
    shared = std::make_shared<Group>();
    shared->ids.reserve(n);
    shared->hints.reserve(n);
    for (const Entry& e : entries) {
      shared->ids.push_back(e.id);
      shared->hints.push_back(e.hint);
    }
    shared->serial = NewGroupSerial();
    last = shared;
  }
  group_ = std::move(shared);
}

bool SortCtrlCommand::Apply(bool forward) {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  const size_t n = group_->ids.size();
  // On the surface a group that is still selected exactly as this command
  // (or the one before it, over the same controls) left it needs no
  // clearing and reselecting: that would give the same selection again.
  uint64_t markedBy = 0;
  const std::vector<int>* group = owner_.IsSurface() && n > 1 ? tracker->GroupIndices(&markedBy) : nullptr;
  // Every control must still be there, or nothing moves: where it was last
  // found, else anywhere in the list. The usual case, every hint right, is
  // one pass that checks each entry and moves its control, keeping the
  // rectangle it had; at the first stale hint the moves are taken back and
  // the rest of the hints are searched for before anything moves.
  ControlList& nodes = tracker->List();
  ControlNode* const data = nodes.data();
  const size_t count = nodes.size();
  const ControlId* const ids = group_->ids.data();
  std::vector<int>& hintList = group_->hints;
  int* const hints = hintList.data();
  const Rect* const rects = rects_.data() + (forward ? n : 0);
  static std::vector<Rect> kept;
  if (kept.size() < n) kept.resize(n);
  Rect* const before = kept.data();
  size_t k = 0;
  for (; k < n; ++k) {
    const size_t h = size_t(unsigned(hints[k]));
    if (h >= count || data[h].id != ids[k]) break;
    before[k] = data[h].rect;
    data[h].rect = rects[k];
  }
  const bool moved = k == n;
  if (!moved) {
    for (size_t i = k; i-- > 0;) data[size_t(hints[i])].rect = before[i];
    for (; k < n; ++k) {
      if (hints[k] < 0 || size_t(hints[k]) >= count || data[size_t(hints[k])].id != ids[k]) {
        hints[k] = tracker->IndexOfId(ids[k], hints[k]);
        group_->serial = NewGroupSerial();
      }
      if (hints[k] < 0) return false;
    }
  }
  // The group is that selection when it holds these controls at these
  // places: certainly when a step over these ids and hints recorded it.
  const std::vector<ControlId>& selection = tracker->Selection();
  const bool same = group && group->size() == n && selection.size() == n &&
                    (markedBy == group_->serial || (std::equal(ids, ids + n, selection.data()) &&
                                                    std::equal(hints, hints + n, group->data())));
  if (owner_.IsSurface()) {
    surface_->ClearPageSelections();
    if (!same) tracker->ClearSelection();
  } else {
    if (forward) tracker->FindPrimaryIndex();
    surface_->ClearAllSelections(owner_);
    tracker->ClearSelection();
  }
  if (!moved)
    for (size_t i = 0; i < n; ++i) data[size_t(hints[i])].rect = rects[i];
  if (!same)
    for (size_t i = 0; i < n; ++i) tracker->AddAt(hints[i]);
  if (n == 1) {
    if (!tracker->Selection().empty()) tracker->ShowProperties(tracker->IndexOfId(tracker->Selection()[0], hints[0]));
  } else if (same) {
    tracker->UpdatePrimary(group);
    tracker->MarkGroupSelection(*group, group_->serial);  // the same positions, seen anew
  } else {
    tracker->UpdatePrimary(&hintList);
    if (owner_.IsSurface()) tracker->MarkGroupSelection(hintList, group_->serial);
  }
  surface_->Repaint(OwnerRef{});
  return true;
}

// --- even spacing ------------------------------------------------------------

UniformCtrlCommand::UniformCtrlCommand(DesignSurface& surface, const OwnerRef& owner, bool vertical,
                                       std::vector<Move> moves)
    : surface_(&surface), owner_(owner), vertical_(vertical), moves_(std::move(moves)) {}

bool UniformCtrlCommand::Apply(bool forward) {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  ControlList& list = tracker->List();
  // Every control must still be there, or nothing moves.
  for (Move& m : moves_) {
    m.hint = tracker->IndexOfId(m.id, m.hint);
    if (m.hint < 0) return false;
  }
  for (const Move& m : moves_) {
    Rect& r = list[size_t(m.hint)].rect;
    const int d = (forward ? m.to : m.from) - (vertical_ ? r.top : r.left);
    r = TrackerGeometry::Offset(r, vertical_ ? 0 : d, vertical_ ? d : 0);
  }
  surface_->Repaint(OwnerRef{});
  return true;
}

// --- resize ----------------------------------------------------------------

OnSizeCtrlCommand::OnSizeCtrlCommand(DesignSurface& surface, const OwnerRef& owner, ControlId id, const Rect& rect,
                                     int kind)
    : surface_(&surface),
      owner_(owner),
      id_(id),
      oldRect_(rect),
      newRect_(rect),
      kind_(kind >= 0 && kind < kCtrlKindCount ? CTRL_KIND(kind) : CTRL_STATIC) {
  if (Tracker* tracker = surface.TrackerOf(owner)) {
    const int i = tracker->IndexOfId(id);
    if (i >= 0) oldRect_ = tracker->List()[size_t(i)].rect;
  }
}

bool OnSizeCtrlCommand::Apply(const Rect& rect, bool undo) {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  const int i = tracker->IndexOfId(id_);
  if (i < 0) return false;
  ControlNode& node = tracker->List()[size_t(i)];
  node.rect = rect;
  GetDesignHost().ShowControlProperties(kind_, node.name, id_, true);
  if (!owner_.IsSurface()) {
    surface_->ClearAllSelections();
    tracker->AddAt(i);
  } else if (undo) {
    surface_->ClearAllSelections();
    tracker->AddAt(i);
  }
  surface_->Repaint(OwnerRef{});
  return true;
}
