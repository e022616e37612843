#include "designcore/controller.h"

#include <algorithm>
#include <array>

#include "designcore/commands.h"
#include "designcore/tab_page.h"

namespace {
constexpr std::array<int, kCtrlKindCount> kToolCursors = {407, 390, 394, 404, 391, 392, 397, 400, 403,
                                                          393, 402, 405, 401, 406, 408, 399, 398, 396};

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, std::max(lo, hi))); }
}  // namespace

int ToolCursorId(int tool) { return tool >= 0 && tool < kCtrlKindCount ? kToolCursors[size_t(tool)] : 0; }

Region SurfaceController::RegionAt(Point p) const {
  const Tracker& tracker = surface_->GetTracker();
  const int hit = tracker.HitTestAny(p);
  if (hit >= 0) {
    const ControlNode& node = tracker.List()[size_t(hit)];
    const CQKTab* tab = node.As<CQKTab>();
    if (tab && tab->shownPage >= 0 && tab->shownPage < tab->GetPageCount() &&
        TrackerGeometry::HitTest(node.rect, p) == TrackerGeometry::kMiddle) {
      const Rect d = tab->PageRect(TrackerGeometry::Normalized(node.rect));
      if (p.x >= d.left && p.x < d.right && p.y >= d.top && p.y < d.bottom)
        return Region{OwnerRef{node.id, tab->pages[size_t(tab->shownPage)].id}, Point{d.left, d.top},
                      Rect{0, 0, d.Width(), d.Height()}};
    }
  }
  return Region{OwnerRef{}, Point{}, surface_->ClientRect()};
}

Tracker* SurfaceController::DragTracker() const { return surface_->TrackerOf(region_.owner); }

void SurfaceController::MouseDown(Tracker& tracker, Point p, Modifiers mods, int hit) {
  const bool adding = mods.ctrl || mods.shift;
  if (hit < 0) {
    if (!adding) {
      tracker.ClearSelection();
      drag_ = Drag::Band;
      start_ = p;
      band_ = {p.x, p.y, p.x, p.y};
    }
    return;
  }
  if (adding) {
    tracker.AddOrMakePrimary(tracker.List()[size_t(hit)].id);
    tracker.Repaint();
    return;
  }
  const ControlNode& node = tracker.List()[size_t(hit)];
  const ControlId id = node.id;
  const int code = TrackerGeometry::HitTest(node.rect, p);
  if (!tracker.Flags(hit).selected) tracker.ClearSelection();
  tracker.AddAt(hit);
  if (code == TrackerGeometry::kMiddle) {
    bool blocked = false;
    if (tracker.Selection().size() >= 2) {
      for (ControlId s : tracker.Selection()) {
        const int i = tracker.IndexOfId(s);
        if (i >= 0 && tracker.List()[size_t(i)].locked && tracker.Flags(i).primary) {
          tracker.ShowProperties(i);
          blocked = true;
          break;
        }
      }
    } else {
      tracker.ShowProperties(hit);
      blocked = node.locked;
    }
    tracker.Repaint();
    if (!blocked) StartGroupDrag(tracker, p);
  } else if (node.locked) {
    tracker.ShowProperties(hit);
  } else {
    drag_ = Drag::Handle;
    start_ = p;
    handleId_ = id;
    handle_ = code;
    ghosts_ = {node.rect};
  }
}

ControllerReply SurfaceController::Press(Point p, Modifiers mods) {
  ControllerReply reply;
  reply.handled = true;
  EndDrag();
  const Region region = RegionAt(p);
  if (!region.owner.IsSurface()) return PagePress(region, p, mods);
  region_ = region;
  Tracker& tracker = surface_->GetTracker();
  const int hit = tracker.HitTestAny(p);
  if (tool_ == kNoTool) {
    surface_->ClearPageSelections();
    MouseDown(tracker, p, mods, hit);
    GetDesignHost().ReloadSelection();
    if (tracker.Selection().empty()) surface_->ShowWindowProperties(true);
    reply.repaint = true;
  }
  // The tab control still gets a press on its item strip, so its tabs
  // switch pages.
  if (hit >= 0) {
    const ControlNode& node = tracker.List()[size_t(hit)];
    if (node.Kind() == CTRL_TAB && TrackerGeometry::HitTest(node.rect, p) == TrackerGeometry::kMiddle)
      reply.handled = false;
  }
  return reply;
}

ControllerReply SurfaceController::PagePress(const Region& region, Point p, Modifiers mods) {
  ControllerReply reply;
  reply.handled = true;
  // With a tool armed the control is placed on the release.
  if (tool_ != kNoTool) return reply;
  Tracker* page = surface_->TrackerOf(region.owner);
  if (!page) return reply;
  region_ = region;
  const Point local{p.x - region.offset.x, p.y - region.offset.y};
  const int hit = page->HitTestAny(local);
  // The surface's selection and those of the other tab controls' pages go;
  // the other pages of this tab control keep theirs.
  surface_->ClearAllSelections(region.owner);
  surface_->Repaint(OwnerRef{});
  if (hit >= 0 && page->Selection().empty()) {
    const ControlNode& node = page->List()[size_t(hit)];
    GetDesignHost().ShowControlProperties(node.Kind(), node.name, node.id, false);
  }
  MouseDown(*page, local, mods, hit);
  GetDesignHost().ReloadSelection();
  // A press that leaves nothing selected on the page selects its tab control.
  if (page->Selection().empty()) {
    Tracker& tracker = surface_->GetTracker();
    tracker.Add(region.owner.tab);
    const int i = tracker.IndexOfId(region.owner.tab);
    if (i >= 0) GetDesignHost().ShowControlProperties(CTRL_TAB, tracker.List()[size_t(i)].name, region.owner.tab, false);
    surface_->Repaint(OwnerRef{});
  }
  reply.repaint = true;
  return reply;
}

void SurfaceController::StartGroupDrag(Tracker& tracker, Point p) {
  drag_ = Drag::Group;
  start_ = p;
  bounds_ = tracker.GetSelectionBounds();
  dragged_ = tracker.Selection();
  from_.clear();
  for (ControlId id : dragged_) from_.push_back(tracker.List()[size_t(tracker.IndexOfId(id))].rect);
  ghosts_ = from_;
}

Point SurfaceController::LimitedDelta(Point p) const {
  Point d{p.x - start_.x, p.y - start_.y};
  if (d.x == 0 && d.y == 0) return d;
  const Rect client = region_.client;
  // An unknown client size sets no limit.
  if (client.Width() > 0)
    d.x = Clamp(bounds_.left + d.x, client.left, client.right - bounds_.Width()) - bounds_.left;
  if (client.Height() > 0)
    d.y = Clamp(bounds_.top + d.y, client.top, client.bottom - bounds_.Height()) - bounds_.top;
  return d;
}

ControllerReply SurfaceController::Move(Point at, Modifiers) {
  ControllerReply reply;
  reply.handled = true;
  if (drag_ == Drag::None) {
    const Region region = RegionAt(at);
    const Point p{at.x - region.offset.x, at.y - region.offset.y};
    const Tracker* tracker = surface_->TrackerOf(region.owner);
    const int hit = tracker ? tracker->HitTestAny(p) : -1;
    if (hit >= 0)
      reply.hitCursor = TrackerGeometry::HitTest(tracker->List()[size_t(hit)].rect, p);
    else if (region.owner.IsSurface() || PagePlaceRuleOf(tool_))
      reply.toolCursor = ToolCursorId(tool_);
    reply.handled = false;
    return reply;
  }
  Tracker* tracker = DragTracker();
  if (!tracker) {
    EndDrag();
    reply.repaint = true;
    return reply;
  }
  const Point p{at.x - region_.offset.x, at.y - region_.offset.y};
  switch (drag_) {
    case Drag::None: break;
    case Drag::Band:
      band_ = TrackerGeometry::Normalized({start_.x, start_.y, p.x, p.y});
      break;
    case Drag::Group: {
      const Point d = LimitedDelta(p);
      for (size_t i = 0; i < from_.size(); ++i) ghosts_[i] = TrackerGeometry::Offset(from_[i], d.x, d.y);
      break;
    }
    case Drag::Handle: {
      const int i = tracker->IndexOfId(handleId_);
      if (i < 0) {
        EndDrag();
        break;
      }
      ghosts_ = {TrackerGeometry::ResizeByHandle(tracker->List()[size_t(i)].rect, handle_, p.x - start_.x,
                                                 p.y - start_.y)};
      reply.hitCursor = handle_;
      break;
    }
  }
  reply.repaint = true;
  return reply;
}

ControllerReply SurfaceController::PlaceTool(int tool, Point at) {
  ControllerReply reply;
  reply.handled = reply.repaint = true;
  EndDrag();
  const Region region = RegionAt(at);
  if (!region.owner.IsSurface()) {
    surface_->ClearAllSelections(region.owner);
    surface_->Repaint(OwnerRef{});
    // Tab controls and timers are not placed on a page.
    if (!PagePlaceRuleOf(tool)) return reply;
    const Point p{at.x - region.offset.x, at.y - region.offset.y};
    const ControlSize size = DefaultControlSize(tool);
    CQKTabPage(*surface_, region.owner).RecordAddCtrl(tool, p.x, p.y, p.x + size.width, p.y + size.height);
    return reply;
  }
  const ControlSize size = DefaultControlSize(tool);
  if (tool == CTRL_TAB)
    surface_->RecordAddTab(at.x, at.y, at.x + size.width, at.y + size.height);
  else
    surface_->RecordAddControl(tool, at.x, at.y, at.x + size.width, at.y + size.height);
  return reply;
}

ControllerReply SurfaceController::Release(Point at, Modifiers) {
  ControllerReply reply;
  reply.handled = true;
  const int tool = tool_;
  tool_ = kNoTool;
  if (tool >= 0 && tool < kCtrlKindCount) return PlaceTool(tool, at);
  if (drag_ == Drag::None) return reply;
  Tracker* found = DragTracker();
  if (!found) {
    EndDrag();
    reply.repaint = true;
    return reply;
  }
  Tracker& tracker = *found;
  const Point p{at.x - region_.offset.x, at.y - region_.offset.y};
  switch (drag_) {
    case Drag::None:
      break;
    case Drag::Band: {
      band_ = TrackerGeometry::Normalized({start_.x, start_.y, p.x, p.y});
      const auto& list = tracker.List();
      for (size_t i = 0; i < list.size(); ++i)
        if (TrackerGeometry::Contains(band_, TrackerGeometry::Normalized(list[i].rect))) tracker.AddAt(int(i));
      tracker.UpdatePrimary();
      tracker.Repaint();
      break;
    }
    case Drag::Group: {
      const Point d = LimitedDelta(p);
      if (d.x == 0 && d.y == 0) {
        if (tracker.Selection().size() == 1) tracker.ShowProperties(tracker.IndexOfId(tracker.Selection()[0]));
        tracker.Repaint();
        break;
      }
      std::vector<SortCtrlCommand::Entry> entries;
      entries.reserve(dragged_.size());
      for (size_t k = 0; k < dragged_.size(); ++k) {
        const int i = tracker.IndexOfId(dragged_[k]);
        if (i < 0) continue;
        const ControlNode& node = tracker.List()[size_t(i)];
        entries.push_back({node.id, node.rect, TrackerGeometry::Offset(from_[k], d.x, d.y), node.Kind(), i});
      }
      const OwnerRef owner = region_.owner;
      if (!entries.empty())
        surface_->Stack().RecordCommand(std::make_unique<SortCtrlCommand>(*surface_, owner, std::move(entries)));
      surface_->Repaint(owner);
      break;
    }
    case Drag::Handle: {
      const int i = tracker.IndexOfId(handleId_);
      if (i >= 0) {
        const Rect r = TrackerGeometry::ResizeByHandle(tracker.List()[size_t(i)].rect, handle_, p.x - start_.x,
                                                       p.y - start_.y);
        const ControlId id = handleId_;
        const OwnerRef owner = region_.owner;
        tracker.FinishTrack(i, r);
        if (Tracker* after = surface_->TrackerOf(owner)) {
          after->ShowProperties(after->IndexOfId(id));
          after->Repaint();
        }
      }
      break;
    }
  }
  EndDrag();
  reply.repaint = true;
  return reply;
}

void SurfaceController::EndDrag() {
  drag_ = Drag::None;
  dragged_.clear();
  from_.clear();
  ghosts_.clear();
  band_ = {};
  region_ = Region{OwnerRef{}, Point{}, surface_->ClientRect()};
  handleId_ = 0;
  handle_ = -1;
}

ControllerReply SurfaceController::Key(int key, Modifiers mods) {
  ControllerReply reply;
  Tracker& tracker = surface_->GetTracker();
  if (mods.ctrl && (key == kKeyZ || key == kKeyY)) {
    EndDrag();
    if (key == kKeyZ)
      surface_->OnUndo();
    else
      surface_->OnRedo();
    reply.handled = reply.repaint = true;
    return reply;
  }
  if (drag_ != Drag::None) return reply;
  switch (key) {
    case kKeyLeft: tracker.MoveLeft(); break;
    case kKeyRight: tracker.MoveRight(); break;
    case kKeyUp: tracker.MoveUp(); break;
    case kKeyDown: tracker.MoveDown(); break;
    default: return reply;
  }
  reply.handled = reply.repaint = true;
  return reply;
}

ControllerReply SurfaceController::Char(char32_t) {
  ControllerReply reply;
  reply.handled = true;  // typing never reaches the designed controls
  return reply;
}

ControllerReply SurfaceController::Wheel(int, Modifiers) { return {}; }

ControllerReply SurfaceController::RightPress(Point, Modifiers) { return {}; }
