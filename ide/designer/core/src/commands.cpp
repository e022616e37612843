#include "designcore/commands.h"

#include "designcore/names.h"
#include "designcore/surface.h"

namespace {

// After an undone add on a page the pane shows the tab control holding it.
void ShowOwnerAfterRemoval(const DesignSurface& surface, const OwnerRef& owner) {
  if (owner.IsSurface()) {
    surface.ShowWindowProperties(false);
    return;
  }
  for (const ControlNode& n : surface.Model().nodes)
    if (n.id == owner.tab) GetDesignHost().ShowControlProperties(CTRL_TAB, n.name, n.id, false);
}

}  // namespace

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

SortCtrlCommand::SortCtrlCommand(DesignSurface& surface, const OwnerRef& owner, std::vector<Entry> entries)
    : surface_(&surface), owner_(owner), entries_(std::move(entries)) {}

bool SortCtrlCommand::Apply(bool forward) {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  // On the surface a group that is still selected exactly as this command
  // (or the one before it, over the same controls) left it needs no
  // clearing and reselecting: that would give the same selection again.
  const size_t n = entries_.size();
  const std::vector<int>* group = owner_.IsSurface() && n > 1 ? tracker->GroupIndices() : nullptr;
  const std::vector<ControlId>& selection = tracker->Selection();
  bool same = group && group->size() == n;
  // Every control must still be there, or nothing moves: where it was last
  // found, else anywhere in the list.
  const auto& nodes = tracker->List();
  for (size_t k = 0; k < n; ++k) {
    Entry& e = entries_[k];
    if (e.hint < 0 || size_t(e.hint) >= nodes.size() || nodes[size_t(e.hint)].id != e.id)
      e.hint = tracker->IndexOfId(e.id, e.hint);
    if (e.hint < 0) return false;
    same = same && selection[k] == e.id && (*group)[k] == e.hint;
  }
  if (owner_.IsSurface()) {
    surface_->ClearPageSelections();
    if (!same) tracker->ClearSelection();
  } else {
    if (forward) tracker->FindPrimaryIndex();
    surface_->ClearAllSelections(owner_);
    tracker->ClearSelection();
  }
  auto& list = tracker->List();
  if (same) {
    for (const Entry& e : entries_) list[size_t(e.hint)].rect = forward ? e.newRect : e.oldRect;
  } else {
    for (const Entry& e : entries_) {
      list[size_t(e.hint)].rect = forward ? e.newRect : e.oldRect;
      tracker->AddAt(e.hint);
    }
  }
  if (n == 1) {
    if (!tracker->Selection().empty()) tracker->ShowProperties(tracker->IndexOfId(tracker->Selection()[0], entries_[0].hint));
  } else if (same) {
    tracker->UpdatePrimary(group);
    tracker->MarkGroupSelection(*group);  // the same positions, seen anew
  } else {
    std::vector<int> positions;
    for (const Entry& e : entries_) positions.push_back(e.hint);
    tracker->UpdatePrimary(&positions);
    if (owner_.IsSurface()) tracker->MarkGroupSelection(positions);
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
