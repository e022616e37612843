#include "designcore/clipboard.h"

#include <algorithm>

#include "designcore/commands.h"
#include "designcore/names.h"
#include "designcore/surface.h"
#include "designcore/tab_page.h"

namespace {

constexpr int kPasteOffset = 10;

Rect Shifted(const Rect& r) { return TrackerGeometry::Offset(r, kPasteOffset, kPasteOffset); }

// A control's rectangle spread from the design view onto a page by the two
// size ratios, its size kept. A view of no size spreads nothing.
Rect Spread(const Rect& r, int viewWidth, int viewHeight, int pageWidth, int pageHeight) {
  const int left = viewWidth > 0 ? int(float(r.left) / float(viewWidth) * float(pageWidth)) : r.left;
  const int top = viewHeight > 0 ? int(float(r.top) / float(viewHeight) * float(pageHeight)) : r.top;
  return {left, top, left + r.Width(), top + r.Height()};
}

// Takes the selected controls out of the selection one by one, first
// selected first, handing each to `each` while it is still in its list.
template <typename F>
void TakeSelection(Tracker& tracker, F each) {
  while (!tracker.Selection().empty()) {
    const ControlId id = tracker.Selection().front();
    const ControlNode* node = tracker.FindRectOfControl(id);
    if (!tracker.Deselect(id) || !node) continue;
    each(id, *node);
  }
}

// Deletes one control of the surface as its own step: a tab control with
// its pages.
void DeleteSurfaceControl(DesignSurface& surface, ControlId id, const ControlNode& node) {
  if (node.Kind() == CTRL_TAB) {
    const Rect r = node.rect;
    surface.RecordDeleteTab(id, r.left, r.top, r.right, r.bottom);
    surface.Repaint(OwnerRef{});
  } else {
    surface.RecordDeleteControl(id, node.Kind());
  }
}

}  // namespace

// Finds the controls of a design by id, page controls too. Copy lists come
// in selection order, which mostly follows the list: each lookup first tries
// the places next to the one found before.
class NodeFinder {
 public:
  explicit NodeFinder(const DesignModel& model) : nodes_(model.nodes) {}
  const ControlNode* Find(ControlId id) {
    const size_t n = nodes_.size();
    if (n > 0) {
      // The one found before, the next one, the one before.
      const size_t here = last_ < n ? last_ : 0;
      for (size_t i : {here, here + 1 < n ? here + 1 : 0, here > 0 ? here - 1 : n - 1})
        if (nodes_[i].id == id) return &nodes_[last_ = i];
    }
    for (size_t i = 0; i < n; ++i) {
      if (nodes_[i].id == id) return &nodes_[last_ = i];
      if (const CQKTab* tab = nodes_[i].As<CQKTab>())
        for (const Page& page : tab->pages)
          for (const ControlNode& c : page.nodes)
            if (c.id == id) return &c;
    }
    return nullptr;
  }

 private:
  const ControlList& nodes_;
  size_t last_ = 0;
};

const QKCTRL_PRO* FindCutRecord(ControlId cut, const CutClipboard& clipboard) {
  for (const QKCTRL_PRO& pro : clipboard)
    if (IsCtrlKind(pro.kind) && pro.source == cut) return &pro;
  return nullptr;
}

std::optional<OwnerRef> FindPasteTarget(DesignSurface& surface) {
  Tracker& tracker = surface.GetTracker();
  const std::vector<ControlId>& selection = tracker.Selection();
  const auto currentPage = [](const ControlNode& node) -> std::optional<OwnerRef> {
    const CQKTab* tab = node.As<CQKTab>();
    const Page* page = tab ? tab->GetCurrentPage() : nullptr;
    if (!page) return std::nullopt;
    return OwnerRef{node.id, page->id};
  };
  if (selection.empty()) {
    for (const ControlNode& node : surface.Model().nodes)
      if (std::optional<OwnerRef> page = currentPage(node))
        if (Tracker* t = surface.TrackerOf(*page); t && !t->Selection().empty()) return page;
    // Nothing selected anywhere (a cut just emptied the selection): the
    // paste stays where the view sent it, so a page's controls go back to
    // their page rather than onto the window at page coordinates.
    return std::nullopt;
  }
  if (selection.size() > 1) return std::nullopt;
  const int i = tracker.IndexOfId(selection[0]);
  if (i < 0) return std::nullopt;
  const ControlNode& node = tracker.List()[size_t(i)];
  if (node.Kind() != CTRL_TAB) return OwnerRef{};
  return currentPage(node);
}

// --- the paste commands -----------------------------------------------------

bool PasteCommand::Execute() {
  if (runs_ == 0)
    if (std::optional<OwnerRef> target = FindPasteTarget(*surface_)) owner_ = *target;
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  if (IsCopy()) tracker->FindPrimaryIndex();
  tracker->ClearSelection();
  const std::u16string& window = surface_->Model().window.name;
  const bool onPage = !owner_.IsSurface();
  DesignNamer namer;
  // Every item is made in its place in front of the owner's list, as its
  // owner's Place would place it, the first pasted ending up behind the
  // others. The room in front is made first, so neither the controls there
  // nor the sources (found once it is made) move while the items are made.
  ControlList& list = tracker->List();
  list.reserve_front(pasted_.size());
  if (runs_ == 0) FindSources();
  size_t placed = 0;
  std::vector<ControlId> redraw;  // edit boxes redrawn in their page
  for (size_t i = 0; i < pasted_.size(); ++i) {
    Pasted& p = pasted_[i];
    std::u16string name;
    if (runs_ == 0) {
      if (!MakeItem(i, name, namer, list)) continue;
    } else {
      if (!p.detached || !StillPastable(i)) continue;
      list.emplace_front_with([&p] { return std::move(*p.detached); });
      p.detached.reset();
      name = p.name;
    }
    ControlNode& node = list.front();
    // Tab controls and timers never stand on a page.
    if (onPage && !PagePlaceRuleOf(node.Kind())) {
      p.detached = std::make_shared<ControlNode>(std::move(node));
      list.pop_front();
      continue;
    }
    ++placed;
    // A name taken meanwhile, its own or one of its page controls', gives
    // way to a default one.
    // Names this paste gave already count as taken: the namer holds them.
    // The node stands in the list already: its own names are out of it
    // while they are checked (the name is given again below).
    node.name.clear();
    const auto keeps = [&](const std::u16string& n) { return !IsControlNameTaken(n, window) && namer.Claim(n); };
    if (!name.empty() && !keeps(name)) name.clear();
    if (name.empty()) name = namer.DefaultControlName(node.Kind());
    if (CQKTab* tab = node.As<CQKTab>(); tab && (runs_ > 0 || !IsCopy())) {
      std::vector<Page> pages = std::move(tab->pages);
      tab->pages.clear();
      for (Page& page : pages)
        for (ControlNode& c : page.nodes) {
          if (keeps(c.name)) continue;
          c.name = namer.DefaultControlName(c.Kind());
          if (CQKButton* b = c.As<CQKButton>()) b->name = c.name;
        }
      tab->pages = std::move(pages);
    }
    if (onPage) {
      ApplyPagePlaceRule(node, PageFont());
      if (PagePlaceRuleOf(node.Kind())->redrawInParent) redraw.push_back(node.id);
    }
    PrepareForPlace(node, std::move(name), ItemRect(i));
    p.id = node.id;
    p.name = node.name;
  }
  EndFirstRun();
  tracker = surface_->TrackerOf(owner_);
  tracker->InsertedFirst(placed);
  // In the order pasted.
  for (size_t k = placed; k-- > 0;) tracker->AddAt(int(k));
  for (ControlId id : redraw) GetDesignHost().RepaintControl(id);
  // A cut pasted back on a page shows its rows as it comes.
  if (onPage && placed > 0 && !IsCopy()) tracker->ShowProperties(0);
  tracker->UpdatePrimary();
  surface_->Repaint(owner_);
  // A first paste that made nothing is no step.
  if (runs_ == 0 && placed == 0) return false;
  ++runs_;
  return true;
}

bool PasteCommand::Undo() {
  Tracker* tracker = surface_->TrackerOf(owner_);
  if (!tracker) return false;
  // The last pasted stands in front: taken first, each goes from the front.
  for (auto it = pasted_.rbegin(); it != pasted_.rend(); ++it) {
    Pasted& p = *it;
    if (!p.id || p.detached) continue;
    ControlNode node;
    if (tracker->Remove(p.id, &node)) p.detached = std::make_shared<ControlNode>(std::move(node));
  }
  surface_->Repaint(owner_);
  ShowOwnerAfterRemoval(*surface_, owner_);
  return true;
}

CtrlPasteForCopyCommand::CtrlPasteForCopyCommand(DesignSurface& surface, const OwnerRef& owner, std::vector<Item> items)
    : PasteCommand(surface, owner), items_(std::move(items)) {
  pasted_.resize(items_.size());
}

bool CtrlPasteForCopyCommand::StillPastable(size_t i) const { return surface_->Model().Find(items_[i].source); }

void CtrlPasteForCopyCommand::FindSources() {
  NodeFinder finder(surface_->Model());
  sources_.clear();
  sources_.reserve(items_.size());
  for (const Item& item : items_) sources_.push_back(finder.Find(item.source));
}

bool CtrlPasteForCopyCommand::MakeItem(size_t i, std::u16string& name, IControlNamer& namer, ControlList& front) {
  const ControlNode* source = sources_[i];
  if (!source) return false;
  name.clear();
  front.emplace_front_with([&] { return PastedCopy(*source, namer); });
  return true;
}

CtrlPasteForCutCommand::CtrlPasteForCutCommand(DesignSurface& surface, const OwnerRef& owner,
                                               std::shared_ptr<const CutClipboard> clipboard, int pasteCount)
    : PasteCommand(surface, owner), clipboard_(std::move(clipboard)), pasteCount_(pasteCount) {}

void CtrlPasteForCutCommand::AddItem(int kind, ControlId cut, const Rect& rect) {
  Item item;
  item.cut = cut;
  item.kind = IsCtrlKind(kind) ? CTRL_KIND(kind) : CTRL_STATIC;
  item.rect = rect;
  item.usesCut = pasteCount_ == 0 && !surface_->Model().Find(cut);
  items_.push_back(item);
  pasted_.emplace_back();
}

bool CtrlPasteForCutCommand::MakeItem(size_t i, std::u16string& name, IControlNamer& namer, ControlList& front) {
  const Item& item = items_[i];
  const QKCTRL_PRO* record = clipboard_ ? FindCutRecord(item.cut, *clipboard_) : nullptr;
  if (!record || !record->record) return false;
  ControlNode& node = front.emplace_front_with([&] { return MakeNode(CTRL_KIND(record->kind)); });
  if (item.usesCut) node.id = item.cut;
  PasteCut(*record, node, !item.usesCut, namer);
  name = item.usesCut ? record->name : std::u16string();
  return true;
}

// --- the view's clipboard ---------------------------------------------------

bool DesignClipboard::CanCopy(DesignSurface& surface) {
  if (!surface.GetTracker().Selection().empty()) return true;
  for (Tracker* page : surface.PageTrackers())
    if (!page->Selection().empty()) return true;
  return false;
}

bool DesignClipboard::CanPaste(DesignSurface& surface) {
  if (!surface.GetTracker().CopyList().empty()) return true;
  for (Tracker* page : surface.PageTrackers())
    if (!page->CopyList().empty()) return true;
  return false;
}

void DesignClipboard::ClearCopyLists(DesignSurface& surface) {
  if (surface.Model().nodes.empty()) return;
  surface.GetTracker().CopyList().clear();
  for (Tracker* page : surface.PageTrackers()) page->CopyList().clear();
}

int DesignClipboard::CleanCopyList(DesignSurface& surface) { return surface.GetTracker().CleanCopyList(); }

void DesignClipboard::CaptureCopyList(DesignSurface& surface) {
  Tracker& tracker = surface.GetTracker();
  if (!tracker.Selection().empty()) {
    ClearCopyLists(surface);
    // A selected control is always in its tracker's list.
    tracker.CopyList() = tracker.Selection();
    return;
  }
  // Every page keeps its own selection: a paste makes one step per page.
  bool cleared = false;
  for (Tracker* page : surface.PageTrackers()) {
    if (page->Selection().empty()) continue;
    if (!cleared) ClearCopyLists(surface);
    cleared = true;
    page->CopyList() = page->Selection();
  }
}

void DesignClipboard::Copy(DesignSurface& surface) {
  CaptureCopyList(surface);
  pasteFromCopy_ = true;
}

void DesignClipboard::Cut(DesignSurface& surface) {
  // The pastes of the former cut keep the records they use.
  cut_ = std::make_shared<CutClipboard>();
  pasteFromCopy_ = false;
  cutPasteCount_ = 0;
  const auto capture = [this](const ControlNode& node) {
    QKCTRL_PRO pro = MakeCtrlPro(node);
    pro.name = node.name;
    cut_->push_back(std::move(pro));
  };
  Tracker& tracker = surface.GetTracker();
  if (tracker.Selection().empty()) {
    bool cleared = false;
    for (Tracker* page : surface.PageTrackers()) {
      if (page->Selection().empty()) continue;
      if (!cleared) ClearCopyLists(surface);
      cleared = true;
      const OwnerRef owner = page->Owner();
      TakeSelection(*page, [&](ControlId id, const ControlNode& node) {
        const CTRL_KIND kind = node.Kind();
        if (!PagePlaceRuleOf(kind)) return;
        page->CopyList().push_back(id);
        capture(node);
        CQKTabPage(surface, owner).RecordCtrlDelete(id, kind);
      });
    }
  } else {
    ClearCopyLists(surface);
    TakeSelection(tracker, [&](ControlId id, const ControlNode& node) {
      tracker.CopyList().push_back(id);
      capture(node);
      DeleteSurfaceControl(surface, id, node);
    });
  }
  surface.Repaint(OwnerRef{});
  surface.ShowWindowProperties(false);
}

void DesignClipboard::Paste(DesignSurface& surface, int viewWidth, int viewHeight) {
  // An entry's kind and rectangle: the live control's, else its cut record's.
  struct Entry {
    ControlId id;
    CTRL_KIND kind;
    Rect rect;
  };
  NodeFinder finder(surface.Model());
  const auto entryOf = [&](ControlId id) {
    if (const ControlNode* node = finder.Find(id)) return Entry{id, node->Kind(), node->rect};
    if (const QKCTRL_PRO* pro = FindCutRecord(id, *cut_)) return Entry{id, CTRL_KIND(pro->kind), pro->rect};
    return Entry{id, CTRL_STATIC, Rect{}};
  };
  const auto record = [&](const OwnerRef& owner, const std::vector<ControlId>& list, auto rectOf) {
    if (pasteFromCopy_) {
      std::vector<CtrlPasteForCopyCommand::Item> items;
      items.reserve(list.size());
      for (ControlId id : list) {
        const Entry e = entryOf(id);
        items.push_back({id, rectOf(e.rect), e.kind});
      }
      surface.Stack().RecordCommand(std::make_unique<CtrlPasteForCopyCommand>(surface, owner, std::move(items)));
      return;
    }
    auto command = std::make_unique<CtrlPasteForCutCommand>(surface, owner, cut_, cutPasteCount_);
    for (ControlId id : list) {
      const Entry e = entryOf(id);
      command->AddItem(e.kind, id, rectOf(e.rect));
    }
    surface.Stack().RecordCommand(std::move(command));
  };
  Tracker& tracker = surface.GetTracker();
  if (tracker.CopyList().empty()) {
    for (Tracker* page : surface.PageTrackers())
      if (!page->CopyList().empty()) {
        // Recording may rebuild the page trackers: the list is taken first.
        const std::vector<ControlId> list = page->CopyList();
        record(page->Owner(), list, Shifted);
      }
  } else {
    const std::vector<ControlId> list = tracker.CopyList();
    std::optional<OwnerRef> page;
    Rect display;
    if (tracker.Selection().size() == 1) {
      const int i = tracker.IndexOfId(tracker.Selection()[0]);
      const ControlNode& node = tracker.List()[size_t(i)];
      if (const CQKTab* tab = node.As<CQKTab>())
        if (const Page* current = tab->GetCurrentPage()) {
          page = OwnerRef{node.id, current->id};
          display = tab->PageRect(node.rect);
        }
    }
    if (page)
      record(*page, list, [&](const Rect& r) { return Spread(r, viewWidth, viewHeight, display.Width(), display.Height()); });
    else
      record(OwnerRef{}, list, Shifted);
  }
  if (!pasteFromCopy_) ++cutPasteCount_;
}

void DeleteSelection(DesignSurface& surface) {
  Tracker& tracker = surface.GetTracker();
  if (tracker.Selection().empty()) {
    for (Tracker* page : surface.PageTrackers()) {
      const OwnerRef owner = page->Owner();
      TakeSelection(*page, [&](ControlId id, const ControlNode& node) {
        CQKTabPage(surface, owner).RecordCtrlDelete(id, node.Kind());
      });
    }
  } else {
    TakeSelection(tracker, [&](ControlId id, const ControlNode& node) { DeleteSurfaceControl(surface, id, node); });
  }
  surface.Repaint(OwnerRef{});
  surface.ShowWindowProperties(false);
}
