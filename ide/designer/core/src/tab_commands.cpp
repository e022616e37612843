#include "designcore/tab_commands.h"

#include "designcore/names.h"
#include "designcore/surface.h"

namespace {

ControlNode NewTabControl() {
  ControlNode node = CreateNewControl(CTRL_TAB, OwnerRef{});
  CQKTab* tab = node.As<CQKTab>();
  for (const std::u16string& title : AddTabCommand::InitialTitles()) tab->AddPage(title);
  tab->SelectPage(0);
  return node;
}

}  // namespace

AddTabCommand::AddTabCommand(DesignSurface& surface, int left, int top, int right, int bottom)
    : AddCtrlCommand(surface, OwnerRef{}, NewTabControl(), Rect{left, top, right, bottom}) {}

ClearTabCommand::ClearTabCommand(ControlId tab, DesignSurface& surface, int left, int top, int right, int bottom)
    : surface_(&surface), id_(tab), rect_{left, top, right, bottom} {
  const Tracker& tracker = surface.GetTracker();
  const int i = tracker.IndexOfId(tab);
  if (i >= 0) name_ = tracker.List()[size_t(i)].name;
}

bool ClearTabCommand::Execute() {
  if (detached_) return false;
  Tracker& tracker = surface_->GetTracker();
  const int i = tracker.IndexOfId(id_);
  if (i < 0 || tracker.List()[size_t(i)].Kind() != CTRL_TAB) return false;
  ControlNode node;
  tracker.Remove(id_, &node);
  detached_ = std::make_shared<ControlNode>(std::move(node));
  surface_->Repaint(OwnerRef{});
  return true;
}

bool ClearTabCommand::Undo() {
  if (!detached_) return false;
  ControlNode node = std::move(*detached_);
  detached_.reset();
  // A re-made tab control starts on its first item.
  CQKTab* tab = node.As<CQKTab>();
  if (tab->GetPageCount() > 0) tab->SelectPage(0);
  if (!surface_->PlaceReturning(OwnerRef{}, std::move(node), name_, false, true, rect_)) return false;
  surface_->Repaint(OwnerRef{});
  return true;
}
